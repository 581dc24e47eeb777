// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/document_file.h"

#include "safe_replace/open_regular.h"
#include "win_services/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
    // A second call returns true without another ::close, so the destructor may follow an explicit
    // Close. fd_ is reset even when ::close fails, because the number may by then belong to
    // another open file.
    bool Close() {
        if (fd_ < 0) return true;
        int rc = ::close(fd_);
        fd_ = -1;
        return rc == 0;
    }

private:
    int fd_;
};

} // namespace

std::string NormaliseLineEnds(std::string_view bytes) {
    std::string out;
    // Room for one added byte in every 16, so 1600 bytes reserve 1700. It is an estimate, not a
    // limit: a text of short lone-LF lines makes the string grow further.
    out.reserve(bytes.size() + bytes.size() / 16);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\r') {
            out += "\r\n";
            // Skips the LF of a pair that is already written; otherwise "a\r\nb" would gain an
            // empty line. "\r\r\n" still counts as two line ends, a lone CR and a pair.
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

LineEnds DetectLineEnds(std::string_view bytes) {
    const bool anyCr = bytes.find('\r') != std::string_view::npos;
    const bool anyLf = bytes.find('\n') != std::string_view::npos;
    // A single CR anywhere decides for CrLf: "a\nb\r\n" is CrLf, and FileBytes then leaves its
    // normalised text unchanged.
    return anyLf && !anyCr ? LineEnds::Lf : LineEnds::CrLf;
}

std::string FileBytes(std::string_view text, LineEnds lineEnds) {
    if (lineEnds == LineEnds::CrLf) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops only a CR directly before an LF; the next turn adds the LF. Any other CR stays, so
        // "a\r\r\n" becomes "a\r\n".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

bool LooksLikeText(std::string_view bytes) {
    constexpr std::size_t kLooked = 32 * 1024;
    constexpr int kControlsAllowed = 32;
    int controls = 0;
    for (char c : bytes.substr(0, kLooked)) {
        // Where char is signed, bytes from 80h up would be negative and count as controls below
        // 20h.
        const auto b = static_cast<unsigned char>(c);
        if (b == 0) return false;
        const bool textControl = b == '\t' || b == '\r' || b == '\n' || b == '\f' || b == 0x1A;
        // The counter rises only for a control outside the exempt ones, as && stops at the first
        // false part. The 32nd such byte still passes and the 33rd refuses.
        if ((b < 0x20 || b == 0x7F) && !textControl && ++controls > kControlsAllowed) return false;
    }
    return true;
}

LoadResult DecodeDocument(std::string_view raw) {
    LoadResult result;
    // Normalising never shrinks a text: a file past the limit is refused unread.
    if (raw.size() > kMaxDocumentSize) {
        result.status = LoadStatus::TooLarge;
        return result;
    }
    result.text = NormaliseLineEnds(raw);
    // The raw check alone is not enough: 20000 lone LFs pass it but become 40000 bytes here.
    if (result.text.size() > kMaxDocumentSize) {
        result.status = LoadStatus::TooLarge;
        result.text.clear();
        return result;
    }
    result.status = LoadStatus::Loaded;
    // Both checks need the raw bytes: result.text holds nothing but CR LF line ends by now and
    // would give CrLf for an all-LF file.
    result.lineEnds = DetectLineEnds(raw);
    result.looksLikeText = LooksLikeText(raw);
    return result;
}

LoadResult LoadDocument(const std::string& path) {
    LoadResult result;
    // A folder, a pipe, a socket or a device is no document, and a pipe nobody writes to
    // would hold the open forever.
    Fd fd(safereplace::OpenRegular(safereplace::SystemFiles(), path, O_RDONLY | O_CLOEXEC));
    // The untouched result already says CannotOpen, here and after a failed read.
    if (fd.get() < 0) return result;
    // Normalising never shrinks a text, so reading one byte past the limit is enough.
    std::string raw;
    char buf[8192];
    // The size is tested before each read, so raw ends at 32758 + 8192 = 40950 bytes at most,
    // however large the file. DecodeDocument refuses whatever passed the limit.
    while (raw.size() <= kMaxDocumentSize) {
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            // A signal came before any byte was read, so trying again loses nothing.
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
    // The second test also covers a dot in a directory name: in "/a.d/notes" the dot is at 2 and
    // the name starts at 5, giving "/a.d/notes.BAK". "notes.tar.gz" loses only its last extension
    // and gives "notes.tar.BAK".
    if (dot == std::string::npos || dot <= base) return name + kBackupExtension;
    return name.substr(0, dot) + kBackupExtension;
}

bool IsReadOnly(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

std::string SaveFailureText(const safereplace::Failure& failure) {
    // A device, pipe or other node is refused as what it is.
    const std::string why = failure.step == safereplace::Step::Refusing && failure.error == EINVAL
                                ? std::string(kNotARegularFileText)
                                : std::strerror(failure.error);
    std::string text = winsvc::UnableToWriteText(failure.path) + ": " + why;
    if (!failure.keptCopy.empty()) text += "; its previous text is kept in " + failure.keptCopy;
    return text;
}

SaveOutcome SaveDocument(const std::string& path, std::string_view text, bool autoBackup,
                         safereplace::KeptCopies& keptCopies, safereplace::FileLayer& files) {
    // Line ends are not converted here: a held text must go through FileBytes first if its file is
    // to keep LF.
    safereplace::Options options;
    if (autoBackup) options.backupName = BackupName;
    options.inPlace = safereplace::InPlace::Allowed;
    options.keptCopies = &keptCopies;
    options.files = &files;
    const safereplace::ReplaceResult result = safereplace::ReplaceContents(path, text, options);
    // Failure leaves by exception, so backupMissing reaches the caller only for a text that was
    // saved.
    if (result.failure) throw SaveError(SaveFailureText(*result.failure));
    return SaveOutcome{result.backupMissing};
}

} // namespace quillbox
