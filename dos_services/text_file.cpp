#include "dos_services/text_file.h"

#include "dos_services/byte_scan.h"
#include "dos_services/program.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace dossvc {
namespace {

// The writer's buffer for lines that need their line end changed or added: it stays in
// the processor cache while it fills.
constexpr std::size_t kBufferSize = 128 << 10;

int OpenOrThrow(const std::string& path, int flags, unsigned mode, const char* action) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) ThrowFileError(action, path);
    return fd;
}

void CloseOrThrow(int& fd, const std::string& path) {
    if (fd < 0) return;
    int result = ::close(fd);
    fd = -1;
    if (result != 0 && errno != EINTR) ThrowFileError("closing", path);
}

} // namespace

// ---- TextReader ----

TextReader::TextReader(std::string path)
    : path_(std::move(path)), fd_(OpenOrThrow(path_, O_RDONLY, 0, "opening")), bytes_(fd_, path_) {}

TextReader::~TextReader() {
    if (fd_ >= 0) ::close(fd_);
}

bool TextReader::Fill() {
    if (fileEnded_) return false;
    window_ = bytes_.Next(std::numeric_limits<std::size_t>::max());
    pos_ = 0;
    if (window_.empty()) fileEnded_ = true;
    return !window_.empty();
}

bool TextReader::AtEnd() {
    if (textEnded_) return true;
    for (;;) {
        if (pos_ == window_.size() && !Fill()) return textEnded_ = true;
        if (skipLf_) {
            skipLf_ = false;
            if (window_[pos_] == kLF) {
                ++pos_;
                continue;
            }
        }
        if (window_[pos_] == kCtrlZ) return textEnded_ = true;
        return false;
    }
}

bool TextReader::ReadLine(std::string& line) {
    std::string_view view;
    bool got = ReadLine(view);
    line.assign(view);
    return got;
}

bool TextReader::ReadLine(std::string_view& line) {
    line = {};
    if (AtEnd()) return false;
    bool carried = false; // the line began in an earlier buffer
    longLine_.clear();
    for (;;) {
        const char* start = window_.data() + pos_;
        const char* stop = window_.data() + window_.size();
        const char* p = FindLineByte(start, stop);
        pos_ = static_cast<std::size_t>(p - window_.data());
        if (p != stop) {
            if (carried) {
                longLine_.append(start, p);
                line = longLine_;
            } else {
                line = std::string_view(start, static_cast<std::size_t>(p - start));
            }
            if (*p == kCtrlZ) {
                textEnded_ = true; // the line before the Ctrl-Z is the last one
            } else {
                ++pos_;
                skipLf_ = *p == kCR;
            }
            return true;
        }
        longLine_.append(start, p);
        carried = true;
        if (!Fill()) { // a last line without a line end
            line = longLine_;
            return true;
        }
    }
}

std::uint64_t TextReader::CopyLines(std::uint64_t count, TextWriter& out) {
    std::uint64_t copied = 0;
    // AtEnd also takes the LF of a CR LF that ended the line before.
    while (copied < count && !AtEnd()) {
        // A run of lines ended by CR LF within the window needs no change.
        const char* run = window_.data() + pos_;
        const char* stop = window_.data() + window_.size();
        std::uint64_t lines = 0;
        const char* p = SkipCrLfLines(run, stop, count - copied, lines);
        copied += lines;
        if (p != run) {
            out.WriteEndedLines(std::string_view(run, static_cast<std::size_t>(p - run)));
            pos_ += static_cast<std::size_t>(p - run);
        }
        if (copied == count) break;
        // Any other line end, a Ctrl-Z, or the end of the window: one line by the rules.
        std::string_view line;
        if (!ReadLine(line)) break;
        out.WriteLine(line);
        ++copied;
    }
    return copied;
}

void TextReader::Close() {
    CloseOrThrow(fd_, path_);
}

// ---- TextWriter ----

TextWriter::TextWriter(std::string path, Mode mode) {
    int flags = O_WRONLY | O_CREAT | (mode == Mode::Create ? O_TRUNC : O_APPEND);
    Open(std::move(path), flags, 0666);
}

void TextWriter::Open(std::string path, int flags, unsigned mode) {
    path_ = std::move(path);
    fd_ = OpenOrThrow(path_, flags, mode, "creating");
    buffer_.reserve(kBufferSize);
}

TextWriter::~TextWriter() {
    if (fd_ >= 0) ::close(fd_);
}

void TextWriter::FlushBuffer() {
    WriteAll(buffer_);
    buffer_.clear();
}

void TextWriter::WriteAll(std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t put = ::write(fd_, p, left);
        if (put < 0) {
            if (errno == EINTR) continue;
            ThrowFileError("writing", path_);
        }
        p += put;
        left -= static_cast<std::size_t>(put);
    }
}

void TextWriter::WriteLine(std::string_view line) {
    if (buffer_.size() + line.size() + 2 > kBufferSize) {
        FlushBuffer();
        if (line.size() + 2 > kBufferSize) { // a very long line goes out at once
            buffer_.append(line);
            buffer_.append(kLineEnd);
            FlushBuffer();
            return;
        }
    }
    buffer_.append(line);
    buffer_.append(kLineEnd);
}

void TextWriter::WriteEndedLines(std::string_view lines) {
    if (buffer_.size() + lines.size() > kBufferSize) {
        FlushBuffer();
        if (lines.size() > kBufferSize) return WriteAll(lines); // straight from the source
    }
    buffer_.append(lines);
}

void TextWriter::Close() {
    if (fd_ < 0) return;
    FlushBuffer();
    CloseOrThrow(fd_, path_);
}

// ---- ReplacementTextFile ----

ReplacementTextFile::ReplacementTextFile(const std::string& target) : target_(target) {
    // Follow a symbolic link so that the link keeps pointing at the file.
    struct stat st {};
    if (::lstat(target_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(target_.c_str(), resolved)) target_ = resolved;
    }
    mode_t mask = ::umask(0);
    ::umask(mask);
    unsigned mode = 0666 & ~mask;
    if (::stat(target_.c_str(), &st) == 0) mode = st.st_mode & 07777;

    std::string directory = ".";
    std::string name = target_;
    if (auto slash = target_.rfind('/'); slash != std::string::npos) {
        directory = slash == 0 ? "/" : target_.substr(0, slash);
        name = target_.substr(slash + 1);
    }
    std::string prefix = (directory == "/" ? "" : directory) + "/." + name + ".";
    for (int attempt = 0;; ++attempt) {
        std::string candidate =
            prefix + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
        int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            temporary_ = candidate;
            break;
        }
        if (errno != EEXIST || attempt > 100) ThrowFileError("creating", candidate);
    }
    Open(temporary_, O_WRONLY | O_TRUNC, 0);
    if (::chmod(temporary_.c_str(), mode) != 0) { // keep the target's permissions
        int error = errno;
        ::unlink(temporary_.c_str());
        throw FileError(error, "creating", temporary_);
    }
}

ReplacementTextFile::~ReplacementTextFile() {
    if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

void ReplacementTextFile::Commit() {
    Close();
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) ThrowFileError("renaming", target_);
    committed_ = true;
}

// ---- RawReader ----

RawReader::RawReader(std::string path)
    : path_(std::move(path)), fd_(OpenOrThrow(path_, O_RDONLY, 0, "opening")), bytes_(fd_, path_) {}

RawReader::~RawReader() {
    if (fd_ >= 0) ::close(fd_);
}

std::size_t RawReader::Read(char* buffer, std::size_t n) {
    std::size_t total = 0;
    while (total < n) {
        std::string_view got = bytes_.Next(n - total);
        if (got.empty()) break;
        std::memcpy(buffer + total, got.data(), got.size());
        total += got.size();
    }
    return total;
}

void RawReader::Close() {
    CloseOrThrow(fd_, path_);
}

} // namespace dossvc
