// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/file_bytes.h"

#include "dos_services/program.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace dossvc {

bool FileStamp::operator==(const FileStamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

FileChanged::FileChanged(const std::string& path)
    : std::runtime_error(path + " changed while it was read") {}

std::optional<FileStamp> StampOf(int fd) {
    struct stat st {};
    // Files of the /proc kind show a size of 0: they are read as streams.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return std::nullopt;
    return FileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                     static_cast<std::uint64_t>(st.st_size), st.st_mtim};
}

std::size_t ReadSome(int fd, char* buffer, std::size_t n, const std::string& path) {
    for (;;) {
        ssize_t got = ::read(fd, buffer, n);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) ThrowFileError("reading", path);
    }
}

FileBytes::FileBytes(int fd, const std::string& path, std::size_t readBytes, ReadAhead ahead)
    : fd_(fd), path_(path), stamp_(StampOf(fd)) {
    if (readBytes == 0) readBytes = 1;
    if (!stamp_) {
        buffer_.resize(readBytes);
        return;
    }
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    if (ahead == ReadAhead::Helpers && stamp_->size > readBytes) {
        try {
            ahead_ = std::make_unique<BlocksAhead>(fd_, path_, stamp_->size, readBytes);
        } catch (const std::system_error&) {
            // Without helpers the file is read by the reader itself.
        }
    }
    // The buffer of the reader's own reads: the whole file without helpers; with them,
    // only what follows the size opened (nothing, unless the file grew).
    buffer_.resize(ahead_ ? 1 : readBytes);
}

void FileBytes::Refill() {
    pos_ = 0;
    have_ = 0;
    // One read may give less than asked (a pipe); the buffer is filled as far as the
    // bytes at hand go, and an empty read is the end.
    while (have_ < buffer_.size()) {
        const std::size_t got = ReadSome(fd_, buffer_.data() + have_, buffer_.size() - have_, path_);
        if (got == 0) {
            ended_ = true;
            break;
        }
        have_ += got;
        readSoFar_ += got;
        if (!stamp_) break; // a stream gives what it has
    }
    // The whole file was read when it ended at its size, and it still is what was opened.
    if (stamp_ && (readSoFar_ > stamp_->size || (ended_ && readSoFar_ != stamp_->size)))
        throw FileChanged(path_);
    if (ended_) CheckUnchanged();
}

void FileBytes::CheckUnchanged() const {
    if (stamp_ && StampOf(fd_) != stamp_) throw FileChanged(path_);
}

std::string_view FileBytes::Next(std::size_t n) {
    if (ahead_) {
        if (block_.empty() && ahead_->More()) block_ = ahead_->Next();
        if (!block_.empty()) {
            const std::string_view view = block_.substr(0, n);
            block_.remove_prefix(view.size());
            return view;
        }
        // The size opened is read: what follows, if anything, is read here.
        readSoFar_ = stamp_->size;
        ahead_.reset();
        if (::lseek(fd_, static_cast<off_t>(readSoFar_), SEEK_SET) < 0)
            ThrowFileError("reading", path_);
    }
    if (pos_ == have_) {
        if (ended_) return {};
        Refill();
    }
    const std::size_t left = have_ - pos_;
    std::string_view view(buffer_.data() + pos_, n < left ? n : left);
    pos_ += view.size();
    return view;
}

} // namespace dossvc
