#include "editor/document/document_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace quillbox {

namespace {

// Closes a descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { Close(); }
    int get() const { return fd_; }
    bool Close() {
        if (fd_ < 0) return true;
        int rc = ::close(fd_);
        fd_ = -1;
        return rc == 0;
    }

private:
    int fd_;
};

[[noreturn]] void Fail(const std::string& path, int err) {
    throw SaveError("Unable to write to " + path + ": " + std::strerror(err));
}

std::string DirectoryOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The file a save writes to: the end of a chain of symbolic links, or the path itself.
std::string FollowLinks(const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        std::vector<char> buf(PATH_MAX + 1);
        ssize_t n = ::readlink(current.c_str(), buf.data(), PATH_MAX);
        if (n < 0) return current;
        std::string target(buf.data(), static_cast<std::size_t>(n));
        current =
            (!target.empty() && target[0] == '/') ? target : DirectoryOf(current) + "/" + target;
    }
    return current;
}

void SyncDirectory(const std::string& dir) {
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY));
    if (fd.get() >= 0) ::fsync(fd.get());
}

mode_t DefaultMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A new file beside target holding data, flushed to disk; its name, or a SaveError.
std::string WriteTemporary(const std::string& target, std::string_view data, mode_t mode,
                           FileWriter& writer, const std::string& shownName) {
    std::string name = DirectoryOf(target) + "/." + BaseName(target) + ".XXXXXX";
    std::vector<char> buf(name.begin(), name.end());
    buf.push_back('\0');
    Fd fd(::mkstemp(buf.data()));
    if (fd.get() < 0) Fail(shownName, errno);
    name.assign(buf.data());
    if (::fchmod(fd.get(), mode) != 0 || !writer.WriteAll(fd.get(), data) ||
        ::fsync(fd.get()) != 0 || !fd.Close()) {
        int err = errno;
        ::unlink(name.c_str());
        Fail(shownName, err);
    }
    return name;
}

bool ReadAll(const std::string& path, std::string& out) {
    Fd fd(::open(path.c_str(), O_RDONLY));
    if (fd.get() < 0) return false;
    out.clear();
    char buf[8192];
    for (;;) {
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        out.append(buf, static_cast<std::size_t>(n));
    }
}

// Rewrites an existing file's content in place; false with errno set on failure.
bool Overwrite(const std::string& path, std::string_view data, FileWriter& writer) {
    Fd fd(::open(path.c_str(), O_WRONLY | O_TRUNC));
    if (fd.get() < 0) return false;
    return writer.WriteAll(fd.get(), data) && ::fsync(fd.get()) == 0 && fd.Close();
}

// A file with several names, or one whose owner a rename would change, is rewritten in
// place; its old content is kept in a copy (the backup, or a temporary one) meanwhile.
void SaveInPlace(const std::string& target, std::string_view text, bool autoBackup,
                 const struct stat& st, FileWriter& writer, const std::string& shownName) {
    std::string old;
    if (!ReadAll(target, old)) Fail(shownName, errno);
    std::string copy;
    if (autoBackup) {
        copy = BackupName(target);
        ::unlink(copy.c_str());
        std::string tmp = WriteTemporary(target, old, st.st_mode & 07777, writer, shownName);
        if (::rename(tmp.c_str(), copy.c_str()) != 0) {
            int err = errno;
            ::unlink(tmp.c_str());
            Fail(shownName, err);
        }
    } else {
        copy = WriteTemporary(target, old, st.st_mode & 07777, writer, shownName);
    }
    if (!Overwrite(target, text, writer)) {
        int err = errno;
        Overwrite(target, old, writer);
        if (!autoBackup) ::unlink(copy.c_str());
        Fail(shownName, err);
    }
    if (!autoBackup) ::unlink(copy.c_str());
    SyncDirectory(DirectoryOf(target));
}

} // namespace

std::string NormaliseLineEnds(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 16);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

LoadResult DecodeDocument(std::string_view raw) {
    LoadResult result;
    // Normalising never shrinks a text: a file past the limit is refused unread.
    if (raw.size() > kMaxDocumentSize) {
        result.status = LoadStatus::TooLarge;
        return result;
    }
    result.text = NormaliseLineEnds(raw);
    if (result.text.size() > kMaxDocumentSize) {
        result.status = LoadStatus::TooLarge;
        result.text.clear();
        return result;
    }
    result.status = LoadStatus::Loaded;
    return result;
}

LoadResult LoadDocument(const std::string& path) {
    LoadResult result;
    Fd fd(::open(path.c_str(), O_RDONLY));
    struct stat st;
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || S_ISDIR(st.st_mode)) return result;
    // Normalising never shrinks a text, so reading one byte past the limit is enough.
    std::string raw;
    char buf[8192];
    while (raw.size() <= kMaxDocumentSize) {
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return result;
        }
        if (n == 0) break;
        raw.append(buf, static_cast<std::size_t>(n));
    }
    return DecodeDocument(raw);
}

std::string LoadFailureText(LoadStatus status, const std::string& fileName) {
    if (status == LoadStatus::TooLarge) return fileName + "\r\n" + kExceedsText;
    return kCantOpenText + fileName;
}

std::string BaseName(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string BackupName(const std::string& name) {
    // A dot that starts the name (".profile") begins no extension.
    auto slash = name.rfind('/');
    std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    auto dot = name.rfind('.');
    if (dot == std::string::npos || dot <= base) return name + kBackupExtension;
    return name.substr(0, dot) + kBackupExtension;
}

void MakeBackup(const std::string& name) {
    std::string backup = BackupName(name);
    ::unlink(backup.c_str());
    ::rename(name.c_str(), backup.c_str());
}

bool IsReadOnly(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

bool FileWriter::WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void SaveDocument(const std::string& path, std::string_view text, bool autoBackup,
                  FileWriter& writer) {
    const std::string target = FollowLinks(path);
    struct stat st;
    bool exists = ::stat(target.c_str(), &st) == 0;
    // A device, pipe or directory is never replaced by a rename: that would swap the
    // node itself for a plain file.
    if (exists && !S_ISREG(st.st_mode))
        throw SaveError("Unable to write to " + path + ": not a regular file");
    if (exists && (st.st_nlink > 1 || st.st_uid != ::geteuid())) {
        SaveInPlace(target, text, autoBackup, st, writer, path);
        return;
    }
    mode_t mode = exists ? (st.st_mode & 07777) : DefaultMode();
    std::string tmp = WriteTemporary(target, text, mode, writer, path);
    if (exists) {
        // Keep the old file's group where the system lets us; its owner is ours already.
        if (::chown(tmp.c_str(), static_cast<uid_t>(-1), st.st_gid) != 0) {
        }
    }
    if (exists && autoBackup) MakeBackup(target);
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        Fail(path, err);
    }
    SyncDirectory(DirectoryOf(target));
}

void SaveDocument(const std::string& path, std::string_view text, bool autoBackup) {
    FileWriter writer;
    SaveDocument(path, text, autoBackup, writer);
}

} // namespace quillbox
