// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/text_file.h"

#include "dos_services/byte_scan.h"
#include "dos_services/program.h"
#include "safe_replace/interrupted_rewrite.h"

#include <cerrno>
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

// Opens without waiting (a pipe with no one at its other end would hold the run), refuses
// what is no regular file or folder, and goes back to waiting reads and writes.
int OpenFileOrThrow(const std::string& path, int flags, unsigned mode, const char* action) {
    const int fd = OpenOrThrow(path, flags | O_NONBLOCK, mode, action);
    struct stat st {};
    const int statError = ::fstat(fd, &st) == 0 ? 0 : errno;
    const bool file = statError == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode));
    if (!file || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        const int error = statError != 0 ? statError : !file ? EINVAL : errno;
        ::close(fd);
        throw FileError(error, action, path);
    }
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

TextReader::TextReader(std::string path, std::size_t windowBytes)
    : path_(std::move(path)), fd_(OpenFileOrThrow(path_, O_RDONLY, 0, "opening")),
      bytes_(fd_, path_, windowBytes) {}

TextReader::TextReader(int fd, std::string name)
    : path_(std::move(name)), fd_(fd), owned_(false), bytes_(fd_, path_) {}

TextReader::~TextReader() {
    if (fd_ >= 0 && owned_) ::close(fd_);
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
    bool carried = false; // the line began in an earlier window
    TakeLine([&](std::string_view part, bool last) {
        if (last && !carried) {
            line = part;
            return;
        }
        if (!carried) longLine_.clear();
        carried = true;
        longLine_.append(part);
        if (last) line = longLine_;
    });
    return true;
}

template <class Part> void TextReader::TakeLine(Part&& part) {
    for (;;) {
        const char* start = window_.data() + pos_;
        const char* stop = window_.data() + window_.size();
        const char* p = FindLineByte(start, stop);
        pos_ = static_cast<std::size_t>(p - window_.data());
        const std::string_view piece(start, static_cast<std::size_t>(p - start));
        if (p != stop) {
            part(piece, true);
            if (*p == kCtrlZ) {
                textEnded_ = true; // the line before the Ctrl-Z is the last one
            } else {
                ++pos_;
                skipLf_ = *p == kCR;
            }
            return;
        }
        part(piece, false); // the window moves on: the view goes
        if (!Fill()) {      // a last line without a line end
            part({}, true);
            return;
        }
    }
}

std::uint64_t TextReader::CopyLines(std::uint64_t count, TextWriter& out) {
    try {
        return CopyLinesOf(count, out);
    } catch (const FileError& error) {
        // A write straight from a mapped page that the file lost behind it.
        if (error.ErrorNumber() == EFAULT) throw FileChanged(path_);
        throw;
    }
}

std::uint64_t TextReader::CopyLinesOf(std::uint64_t count, TextWriter& out) {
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
        // Any other line end, a Ctrl-Z, or the end of the window: one line by the rules,
        // written as it comes, so a line of any length passes in window-sized parts.
        if (AtEnd()) break;
        TakeLine([&](std::string_view part, bool last) {
            if (last)
                out.WriteLine(part);
            else
                out.WritePart(part);
        });
        ++copied;
    }
    return copied;
}

void TextReader::Close() {
    if (!owned_) {
        fd_ = -1;
        return;
    }
    CloseOrThrow(fd_, path_);
}

// ---- TextWriter ----

TextWriter::TextWriter(std::string path, Mode mode) {
    int flags = O_WRONLY | O_CREAT | (mode == Mode::Create ? O_TRUNC | O_NOFOLLOW : O_APPEND);
    Open(std::move(path), flags, 0666);
}

void TextWriter::Open(std::string path, int flags, unsigned mode) {
    path_ = std::move(path);
    try {
        fd_ = OpenFileOrThrow(path_, flags, mode, "creating");
    } catch (const FileError& error) {
        // A pipe with no reader refuses a writer that does not wait: no regular file.
        if (error.ErrorNumber() != ENXIO) throw;
        throw FileError(EINVAL, "creating", path_);
    }
    buffer_.reserve(kBufferSize);
}

void TextWriter::Borrow(std::string path, int fd) {
    path_ = std::move(path);
    fd_ = fd;
    owned_ = false;
    buffer_.reserve(kBufferSize);
}

TextWriter::~TextWriter() {
    if (fd_ >= 0 && owned_) ::close(fd_);
}

void TextWriter::Flush() {
    FlushBuffer();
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

void TextWriter::WritePart(std::string_view bytes) {
    if (buffer_.size() + bytes.size() > kBufferSize) {
        FlushBuffer();
        if (bytes.size() > kBufferSize) return WriteAll(bytes);
    }
    buffer_.append(bytes);
}

void TextWriter::WriteEndedLines(std::string_view lines) {
    // A large run goes out straight from the reader's buffer, without a copy.
    if (lines.size() >= kBufferSize / 2) {
        FlushBuffer();
        return WriteAll(lines);
    }
    if (buffer_.size() + lines.size() > kBufferSize) FlushBuffer();
    buffer_.append(lines);
}

void TextWriter::Close() {
    if (fd_ < 0) return;
    FlushBuffer();
    if (!owned_) {
        fd_ = -1;
        return;
    }
    CloseOrThrow(fd_, path_);
}

// ---- ReplacementTextFile ----

namespace {

const char* ActionOf(safereplace::Step step) {
    switch (step) {
    case safereplace::Step::Resolving:
        return "opening";
    case safereplace::Step::Creating:
        return "creating";
    case safereplace::Step::Renaming:
        return "renaming";
    default:
        return "writing";
    }
}

[[noreturn]] void Throw(const safereplace::Failure& failure) {
    throw FileError(failure.error, ActionOf(failure.step), failure.path);
}

safereplace::Options JoinOptions() {
    safereplace::Options options;
    // Other names of the file keep seeing it; a file made new needs no flush before its
    // rename, since nothing old is at stake.
    options.inPlace = safereplace::InPlace::Allowed;
    options.flushNewFile = false;
    return options;
}

} // namespace

ReplacementTextFile::ReplacementTextFile(const std::string& target) : target_(target) {
    InterruptsHeld held; // the temporary file is registered as soon as it exists
    replacement_.emplace(target, JoinOptions());
    if (replacement_->StartFailure()) Throw(*replacement_->StartFailure());
    temporaryOnInterrupt_.emplace(replacement_->TemporaryPath());
    Borrow(target_, replacement_->Descriptor());
}

void ReplacementTextFile::Commit() {
    Flush();
    InterruptsHeld held; // a rename or a rewrite in place is not stopped half-way
    const safereplace::ReplaceResult result = replacement_->Commit();
    temporaryOnInterrupt_.reset();
    if (result.failure) Throw(*result.failure);
}

bool PutBackInterruptedRewrite(const std::string& target) {
    InterruptsHeld held; // a put-back is not stopped half-way
    const safereplace::Settled settled = safereplace::SettleInterruptedRewrites(target);
    if (settled.failure && !settled.failure->keptCopy.empty())
        throw FileError(settled.failure->error, "putting the old text back from",
                        settled.failure->keptCopy);
    if (settled.failure) Throw(*settled.failure);
    return settled.found == safereplace::Interrupted::PutBack;
}

// ---- RawReader ----

RawReader::RawReader(std::string path)
    : path_(std::move(path)), fd_(OpenFileOrThrow(path_, O_RDONLY, 0, "opening")),
      bytes_(fd_, path_) {}

RawReader::RawReader(int fd, std::string name)
    : path_(std::move(name)), fd_(fd), owned_(false), bytes_(fd_, path_) {}

RawReader::~RawReader() {
    if (fd_ >= 0 && owned_) ::close(fd_);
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
    if (!owned_) {
        fd_ = -1;
        return;
    }
    CloseOrThrow(fd_, path_);
}

} // namespace dossvc
