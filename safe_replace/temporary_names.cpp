// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_replace/temporary_names.h"

#include "safe_replace/file_layer.h"

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace safereplace {

namespace {

// Builds, creates and parses the hidden names by which one process recognises what another left
// behind. TemporaryPath and TemporaryOwner share Prefix and the random length, so what one writes
// the other can read: process 42 and base a.txt give .a.txt.~42-k3x9qz.tmp. RemoveStaleTemporaries
// passes folder entries through TemporaryOwner and OwnerRuns before it deletes.
constexpr std::string_view kMark = ".~";
constexpr std::size_t kRandomLength = 6;

std::string Prefix(std::string_view base) {
    return "." + std::string(base) + std::string(kMark);
}

std::string RandomLetters() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 generator{std::random_device{}()};
    // sizeof counts the closing NUL: 36 characters give 37, so the highest index, which the
    // distribution includes, is 35.
    std::uniform_int_distribution<int> pick(0, int(sizeof kLetters) - 2);
    std::string letters;
    for (std::size_t i = 0; i < kRandomLength; ++i)
        letters += kLetters[pick(generator)];
    return letters;
}

} // namespace

bool OwnerRuns(pid_t owner) {
    // Signal 0 only tests for existence. EPERM means the process exists under another user, so
    // only ESRCH counts as gone.
    return ::kill(owner, 0) == 0 || errno != ESRCH;
}

std::string TemporaryPath(const std::string& dir, const std::string& base,
                          std::string_view suffix) {
    return (dir == "/" ? "" : dir) + "/" + Prefix(base) + std::to_string(::getpid()) + "-" +
           RandomLetters() + std::string(suffix);
}

std::string CreateTemporary(FileLayer& files, const std::string& dir, const std::string& base,
                            int& fd) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path = TemporaryPath(dir, base);
        // O_EXCL refuses a name that exists, even as a symbolic link; only that error leads to
        // another draw.
        fd = files.Open(path, O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) return path;
        if (errno != EEXIST) return {};
    }
    return {};
}

pid_t TemporaryOwner(std::string_view name, std::string_view base, std::string_view suffix) {
    const std::string prefix = Prefix(base);
    // The extra 1 is the dash, and the strict comparison leaves room for at least one digit.
    if (name.size() <= prefix.size() + kRandomLength + suffix.size() + 1 ||
        name.substr(0, prefix.size()) != prefix ||
        name.substr(name.size() - suffix.size()) != suffix)
        return 0;
    std::string_view rest = name.substr(prefix.size());
    rest.remove_suffix(suffix.size());
    const auto dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || rest.size() - dash - 1 != kRandomLength)
        return 0;
    pid_t pid = 0;
    for (char c : rest.substr(0, dash)) {
        // Testing before the multiplication keeps the largest result at 1000000009, which fits a
        // 32-bit pid_t.
        if (c < '0' || c > '9' || pid > 100000000) return 0;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

void RemoveStaleTemporaries(const std::string& dir, const std::string& base) {
    DIR* folder = ::opendir(dir.c_str());
    if (!folder) return;
    while (const dirent* entry = ::readdir(folder)) {
        const pid_t owner = TemporaryOwner(entry->d_name, base);
        // 0 must not reach kill, where it would mean the caller's own process group.
        if (owner > 0 && !OwnerRuns(owner)) ::unlinkat(::dirfd(folder), entry->d_name, 0);
    }
    ::closedir(folder);
}

} // namespace safereplace
