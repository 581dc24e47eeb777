// SPDX-License-Identifier: GPL-3.0-or-later
// The old file's access given to the new content's file: owner, group, extended attributes
// (the ACL is one, system.posix_acl_access) and mode. The new file starts as 0600, the
// writer's own; the ACL goes on before the mode, since a mode alone would give the owning
// group what the ACL's mask allows named users.
#include "safe_replace/replace_steps.h"

#include <cerrno>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace safereplace::steps {

namespace {

constexpr const char* kAccessAcl = "system.posix_acl_access";

// The names of path's extended attributes; false with errno set.
bool AttributeNames(const std::string& path, std::vector<std::string>& names) {
    std::string list;
    for (;;) {
        const ssize_t size = ::listxattr(path.c_str(), nullptr, 0);
        if (size < 0) return errno == ENOTSUP; // a file system without them has none
        list.resize(std::size_t(size));
        const ssize_t got = ::listxattr(path.c_str(), list.data(), list.size());
        if (got >= 0) {
            list.resize(std::size_t(got));
            break;
        }
        if (errno != ERANGE) return false; // ERANGE: it grew meanwhile
    }
    for (std::size_t at = 0; at < list.size();) {
        const std::size_t end = list.find('\0', at);
        names.push_back(list.substr(at, end - at));
        at = end == std::string::npos ? list.size() : end + 1;
    }
    return true;
}

bool ReadAttribute(const std::string& path, const std::string& name, std::string& value) {
    for (;;) {
        const ssize_t size = ::getxattr(path.c_str(), name.c_str(), nullptr, 0);
        if (size < 0) return false;
        value.resize(std::size_t(size));
        const ssize_t got = ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
        if (got >= 0) {
            value.resize(std::size_t(got));
            return true;
        }
        if (errno != ERANGE) return false;
    }
}

// Whether fd already holds the value (a security label the system gave it, say).
bool Holds(int fd, const std::string& name, const std::string& value) {
    std::string now(value.size() + 1, '\0');
    const ssize_t got = ::fgetxattr(fd, name.c_str(), now.data(), now.size());
    return got == ssize_t(value.size()) && now.compare(0, value.size(), value) == 0;
}

} // namespace

bool KeepAccess(FileLayer& files, int fd, const std::string& oldPath, const struct stat& old) {
    // Root gives the file its owner; anyone gives it a group they are in. Where neither
    // takes, the group check below decides.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        [[maybe_unused]] const int groupOnly = ::fchown(fd, uid_t(-1), old.st_gid);
    }
    struct stat now {};
    if (::fstat(fd, &now) != 0) return false;
    // Another group would get the old group's permissions.
    if (now.st_gid != old.st_gid && (old.st_mode & S_IRWXG)) {
        errno = EPERM;
        return false;
    }
    std::vector<std::string> names;
    if (!AttributeNames(oldPath, names)) return false;
    bool acl = false;
    for (const std::string& name : names) {
        std::string value;
        if (!ReadAttribute(oldPath, name, value)) {
            if (errno == ENODATA) continue; // gone meanwhile
            return false;
        }
        acl = acl || name == kAccessAcl;
        if (Holds(fd, name, value)) continue;
        if (files.SetAttribute(fd, name, value) != 0) return false;
    }
    // An ACL the folder's default gave the new file, where the old file had none.
    if (!acl && ::fremovexattr(fd, kAccessAcl) != 0 && errno != ENODATA && errno != ENOTSUP)
        return false;
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

} // namespace safereplace::steps
