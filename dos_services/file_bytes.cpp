// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/file_bytes.h"

#include "dos_services/console.h"
#include "dos_services/program.h"

#include <cerrno>
#include <sys/mman.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace dossvc {

bool FileStamp::operator==(const FileStamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

FileChanged::FileChanged(const std::string& path)
    : std::runtime_error(Printable(path) + " changed while it was read") {}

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

FileBytes::FileBytes(int fd, const std::string& path, std::size_t windowBytes)
    : fd_(fd), path_(path), stamp_(StampOf(fd)), faultsAtStart_(MappingFaults()) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    windowBytes_ = (windowBytes + page - 1) / page * page;
    if (windowBytes_ == 0) windowBytes_ = page;
    if (!stamp_) return; // read, not mapped
    mappableSize_ = stamp_->size;
    if (mappableSize_ > windowBytes_) {
        try {
            ahead_ = std::make_unique<WindowsAhead>(fd_, mappableSize_, windowBytes_);
        } catch (const std::system_error&) {
            // Without helpers each window is mapped when it is reached.
        }
    }
}

FileBytes::~FileBytes() {
    Unmap();
}

void FileBytes::CheckUnchanged() const {
    if (MappingFaults() != faultsAtStart_ || (stamp_ && StampOf(fd_) != stamp_))
        throw FileChanged(path_);
}

void FileBytes::Unmap() {
    if (map_ && !ahead_) {
        UnregisterWindow(map_);
        ::munmap(const_cast<char*>(map_), mapSize_);
    }
    map_ = nullptr;
    mapSize_ = mapPos_ = 0;
}

bool FileBytes::MapNextWindow() {
    if (mappedEnd_ >= mappableSize_) return false;
    Unmap();
    const std::uint64_t start = mappedEnd_;
    const std::uint64_t left = mappableSize_ - start;
    const std::size_t size = left < windowBytes_ ? static_cast<std::size_t>(left) : windowBytes_;
    const char* map = ahead_ ? ahead_->Next().data : MapWindow(start, size);
    if (!map) {
        // The rest is read from here on.
        ahead_.reset();
        // Ends the mapped part here, so later calls do not try to map again.
        mappableSize_ = start;
        if (::lseek(fd_, static_cast<off_t>(start), SEEK_SET) < 0) ThrowFileError("reading", path_);
        return false;
    }
    map_ = map;
    mapSize_ = size;
    mappedEnd_ = start + size;
    return true;
}

const char* FileBytes::MapWindow(std::uint64_t start, std::size_t size) const {
    void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd_, static_cast<off_t>(start));
    if (map == MAP_FAILED) return nullptr;
    if (!RegisterWindow(static_cast<const char*>(map), size)) {
        ::munmap(map, size); // a window no fault handler knows is not read
        return nullptr;
    }
    ::madvise(map, size, MADV_SEQUENTIAL);
    return static_cast<const char*>(map);
}

std::string_view FileBytes::Next(std::size_t n) {
    // A page lost behind the mapping: what was given since may be zeros, not the file.
    if (MappingFaults() != faultsAtStart_) throw FileChanged(path_);
    if (mapPos_ == mapSize_ && !MapNextWindow()) {
        Unmap();
        ahead_.reset(); // the last window goes with the helpers
        return ReadIntoBuffer(n);
    }
    std::size_t left = mapSize_ - mapPos_;
    std::string_view view(map_ + mapPos_, n < left ? n : left);
    mapPos_ += view.size();
    if (mapPos_ == mapSize_ && mappedEnd_ == mappableSize_ &&
        ::lseek(fd_, static_cast<off_t>(mappableSize_), SEEK_SET) < 0)
        ThrowFileError("reading", path_); // what follows is read, after the mapping
    return view;
}

std::string_view FileBytes::ReadIntoBuffer(std::size_t n) {
    constexpr std::size_t kReadSize = 128 << 10; // stays in the processor cache
    if (buffer_.empty()) buffer_.resize(kReadSize);
    if (n > buffer_.size()) n = buffer_.size();
    std::size_t total = 0;
    while (total < n) {
        std::size_t got = ReadSome(fd_, buffer_.data() + total, n - total, path_);
        if (got == 0) break;
        total += got;
    }
    if (stamp_) {
        // Past the size opened there is nothing, or the file grew; at its end the file is
        // still what was opened.
        readAfter_ += total;
        if (readAfter_ > 0 || total == 0) CheckUnchanged();
        if (readAfter_ > 0 && mappableSize_ == stamp_->size) throw FileChanged(path_);
    }
    return {buffer_.data(), total};
}

} // namespace dossvc
