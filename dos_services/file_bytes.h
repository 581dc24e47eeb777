// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes of an open file in consecutive views, read with read(2) into buffers of bounded
// size, so the memory a reader holds stays a few buffers' whatever the file's size. The
// kernel's read-ahead is asked for (POSIX_FADV_SEQUENTIAL); a regular file of several
// buffers may be read ahead by helper threads too (BlocksAhead). A regular file that shrinks or
// grows while it is read ends the reading with FileChanged: no reader goes on with what
// another writer left half-way. Nothing is mapped, so nothing faults when a file is cut.
#pragma once

#include "dos_services/blocks_ahead.h"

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

// A regular file's size and last change, taken when it was opened.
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

// Who reads a regular file of several buffers: helper threads ahead of the reader (for a
// reader that only looks at the bytes: counting), or the reader itself, the kernel's
// read-ahead bringing the blocks in (for a reader that copies them on: the bytes are
// still in its own processor's cache when they are written).
enum class ReadAhead { Helpers, Kernel };

class FileBytes {
public:
    static constexpr std::size_t kReadBytes = 256 << 10;

    // fd and path stay the caller's and must outlive this; path names the file in errors.
    // readBytes is the largest view (the buffer's size).
    FileBytes(int fd, const std::string& path, std::size_t readBytes = kReadBytes,
              ReadAhead ahead = ReadAhead::Kernel);

    // The next bytes, at most n: fewer where the buffer ends (call again for more); empty
    // only at the end of the file. The view holds until the next call.
    std::string_view Next(std::size_t n);

    // The regular file as it was opened (none for a pipe, a device, a /proc file).
    const std::optional<FileStamp>& Stamp() const { return stamp_; }
    // Throws FileChanged unless the regular file is still as it was opened: what was read
    // so far is what the file holds.
    void CheckUnchanged() const;

private:
    void Refill();

    int fd_;
    const std::string& path_;
    std::optional<FileStamp> stamp_;
    std::unique_ptr<BlocksAhead> ahead_; // the blocks of the size opened, read ahead
    std::string_view block_;             // the part of the block at hand not yet given
    std::uint64_t readSoFar_ = 0;
    std::vector<char> buffer_;
    std::size_t have_ = 0; // bytes in the buffer
    std::size_t pos_ = 0;  // the next byte to give
    bool ended_ = false;
};

// The stamp of an open regular file; none for anything else.
std::optional<FileStamp> StampOf(int fd);

// One read(2) of at most n bytes, retried on EINTR; throws FileError("reading", path).
std::size_t ReadSome(int fd, char* buffer, std::size_t n, const std::string& path);

} // namespace dossvc
