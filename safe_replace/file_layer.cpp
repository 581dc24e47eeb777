// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_replace/file_layer.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace safereplace {

// Passes each operation straight to its system call and leaves errno for the caller. Only opening
// retries after a signal and adds a flag of its own, close-on-exec, so descriptors don't leak into
// programs started later. A write may be short, so callers must check the returned count.
int FileLayer::Open(const std::string& path, int flags, mode_t mode) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

ssize_t FileLayer::Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int FileLayer::Fsync(int fd) {
    return ::fsync(fd);
}

int FileLayer::Rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str());
}

int FileLayer::Link(const std::string& from, const std::string& to) {
    return ::link(from.c_str(), to.c_str());
}

int FileLayer::Access(const std::string& path, int mode) {
    return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS);
}

int FileLayer::SetAttribute(int fd, const std::string& name, const std::string& value) {
    // Flags of 0 create the attribute or replace an existing one.
    return ::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0);
}

FileLayer& SystemFiles() {
    // Built on first use and then shared.
    static FileLayer layer;
    return layer;
}

} // namespace safereplace
