// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_replace/paths.h"

#include <cerrno>
#include <climits>
#include <unistd.h>

namespace safereplace {

namespace {
// As many links as the system itself follows before it gives up.
constexpr int kMaxLinks = 40;
} // namespace

std::string DirectoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::optional<std::string> FollowLinks(const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        char target[PATH_MAX];
        const ssize_t n = ::readlink(current.c_str(), target, sizeof target);
        if (n < 0 || n == ssize_t(sizeof target)) return current; // not a link: the end
        std::string next(target, std::size_t(n));
        if (next.front() != '/' && current.find('/') != std::string::npos)
            next = current.substr(0, current.rfind('/') + 1) + next;
        current = std::move(next);
    }
    errno = ELOOP;
    return std::nullopt;
}

} // namespace safereplace
