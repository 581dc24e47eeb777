// SPDX-License-Identifier: GPL-3.0-or-later
// The system calls a file replace makes, one virtual each, so that a test can fail any of
// them or stop the process at a chosen moment. The real layer calls the system.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace safereplace {

// Moments of a replace at which a test may stop the process.
enum class Point {
    TemporaryWritten, // the new content is complete beside the target
    BackupLinked,     // the backup's temporary name holds the old file, not yet renamed
    CopyKept,         // the old content is in its kept copy, before the marker
    Marked,           // the marker is on disk, the rewrite not begun
    Rewriting,        // the target is being rewritten in place
};

class FileLayer {
public:
    virtual ~FileLayer() = default;
    virtual int Open(const std::string& path, int flags, mode_t mode);
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    virtual int Fsync(int fd);
    virtual int Rename(const std::string& from, const std::string& to);
    virtual int Link(const std::string& from, const std::string& to);
    // Whether the caller may do mode to path, judged with the effective ids.
    virtual int Access(const std::string& path, int mode);
    // Sets an extended attribute (an ACL among them) of an open file.
    virtual int SetAttribute(int fd, const std::string& name, const std::string& value);
    virtual void Reached(Point) {}
};

// The layer that calls the system.
FileLayer& SystemFiles();

} // namespace safereplace
