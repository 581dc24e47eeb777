// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_replace/paths.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace safereplace {

namespace {
// As many links as the system itself follows before it gives up.
constexpr int kMaxLinks = 40;
// In a folder with mode 1777 owned by user 0, user 1000 may follow links owned by 1000 or 0, but
// not one owned by 1001.
bool MayFollow(const std::string& link) {
    struct stat linkStat {
    }, folderStat{};
    // lstat reads the link's own owner; stat would report that of the file behind it.
    if (::lstat(link.c_str(), &linkStat) != 0 ||
        ::stat(DirectoryOf(link).c_str(), &folderStat) != 0)
        return true; // gone meanwhile: the chain ends at the next step
    const bool sharedSticky = (folderStat.st_mode & S_ISVTX) && (folderStat.st_mode & S_IWOTH);
    return !sharedSticky || linkStat.st_uid == ::geteuid() || linkStat.st_uid == folderStat.st_uid;
}

} // namespace

std::string DirectoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A path ending in a slash gives an empty name.
std::string NameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::optional<std::string> FollowLinks(const std::string& path, std::string& refusedLink) {
    std::string current = path;
    // Allows 40 links plus one last look at the end of the chain; a 41st link ends in ELOOP.
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        char target[PATH_MAX];
        const ssize_t n = ::readlink(current.c_str(), target, sizeof target);
        // A missing file also ends here, which is how a target that doesn't exist yet is returned.
        // A completely filled buffer may hold a truncated target, so it isn't used.
        if (n < 0 || n == ssize_t(sizeof target)) return current; // not a link: the end
        if (!MayFollow(current)) {
            refusedLink = current;
            errno = EACCES;
            return std::nullopt;
        }
        std::string next(target, std::size_t(n));
        // A relative target counts from the link's folder: /d/a pointing to b becomes /d/b.
        if (next.front() != '/' && current.find('/') != std::string::npos)
            next = current.substr(0, current.rfind('/') + 1) + next;
        current = std::move(next);
    }
    errno = ELOOP;
    return std::nullopt;
}

} // namespace safereplace
