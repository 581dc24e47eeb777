// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes of an open file in consecutive views, without a copy where the file can be
// mapped (a regular file that is not empty). The mapping is a window of bounded size that
// moves along the file, so the memory a reader holds (every touched page of a mapping
// counts in the process's resident size) stays bounded whatever the file's size; a file of
// several windows has the next few mapped ahead (WindowsAhead). Other files, and a window
// that cannot be mapped, are read into a buffer with read(2).
//
// A regular file that shrinks or grows while it is read ends the reading with FileChanged:
// no reader goes on with what another writer left half-way. A page the file lost behind a
// mapping faults into the mapping fault handler (mapping_faults.h), which keeps the run
// alive; the next view, or CheckUnchanged, reports the change.
#pragma once

#include "dos_services/mapping_faults.h"
#include "dos_services/windows_ahead.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dossvc {

// A regular file's identity, size and last change, taken when it was opened.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    struct timespec modified {};

    bool operator==(const FileStamp& other) const;
};

// Thrown when a file changed while it was read: "PATH changed while it was read".
class FileChanged : public std::runtime_error {
public:
    explicit FileChanged(const std::string& path);
};

class FileBytes {
public:
    static constexpr std::size_t kWindowBytes = 4 << 20;

    // fd and path stay the caller's and must outlive this; path names the file in errors.
    // windowBytes is rounded up to whole pages.
    FileBytes(int fd, const std::string& path, std::size_t windowBytes = kWindowBytes);
    ~FileBytes();
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    // The next bytes, at most n: fewer where the mapping or the buffer ends (call again
    // for more); empty only at the end of the file. The view holds until the next call.
    std::string_view Next(std::size_t n);

    // The regular file as it was opened (none for a pipe, a device, a /proc file).
    const std::optional<FileStamp>& Stamp() const { return stamp_; }
    // Throws FileChanged unless the regular file is still as it was opened and no page of
    // it was lost behind the mapping: what was read so far is what the file holds.
    void CheckUnchanged() const;

private:
    bool MapNextWindow(); // false when the file's mapped part is done or cannot be mapped
    const char* MapWindow(std::uint64_t start, std::size_t size) const; // null: cannot be
    void Unmap();
    std::string_view ReadIntoBuffer(std::size_t n);

    int fd_;
    const std::string& path_;
    std::optional<FileStamp> stamp_;
    MappingFaultGuard faultGuard_;
    std::uint64_t faultsAtStart_;
    std::size_t windowBytes_;
    std::uint64_t mappableSize_ = 0; // the file's size when opened: the part read mapped
    std::uint64_t mappedEnd_ = 0;    // where the current window ends in the file
    std::uint64_t readAfter_ = 0;    // bytes read past the size opened
    const char* map_ = nullptr;
    std::size_t mapSize_ = 0;
    std::size_t mapPos_ = 0;
    std::unique_ptr<WindowsAhead> ahead_; // the windows of a file of several, mapped ahead
    std::vector<char> buffer_;
};

// The stamp of an open regular file; none for anything else.
std::optional<FileStamp> StampOf(int fd);

// One read(2) of at most n bytes, retried on EINTR; throws FileError("reading", path).
std::size_t ReadSome(int fd, char* buffer, std::size_t n, const std::string& path);

} // namespace dossvc
