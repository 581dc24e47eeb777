// SPDX-License-Identifier: GPL-3.0-or-later
#include "resource_monitor/linux_readings.h"

#include "resource_monitor/gaugit_texts.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <limits>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace gaugit {

namespace {

// Turns kernel figures into the monitor's readings. Memory comes straight from the meminfo text,
// while the two resource shares are first gathered as a Pool of free and total. That pool is then
// reduced either to 16-bit heap spaces or to a percentage, so both query styles rest on the same
// source. Nothing is cached: each call reads the system again.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The number after "Label:" in a /proc text, or 0.
std::uint64_t FieldAfter(const std::string& text, const std::string& label) {
    std::size_t at = text.find(label);
    if (at == std::string::npos) return 0;
    // strtoull skips the blanks after the label and stops at the unit, so "MemAvailable:  2048 kB"
    // gives 2048.
    return std::strtoull(text.c_str() + at + label.size(), nullptr, 10);
}

bool IsNumber(const char* name) {
    if (*name == '\0') return false;
    for (; *name; ++name)
        if (*name < '0' || *name > '9') return false;
    return true;
}

} // namespace

HeapSpaces ToHeapSpaces(Pool pool) {
    // Clamping first ensures that free also fits 16 bits once total does.
    if (pool.free > pool.total) pool.free = pool.total;
    // Halving both keeps the share, less rounding: 25000 of 100000 becomes 12500 of 50000.
    while (pool.total > 0xFFFF) {
        pool.total >>= 1;
        pool.free >>= 1;
    }
    return {static_cast<std::uint16_t>(pool.free), static_cast<std::uint16_t>(pool.total)};
}

std::uint16_t FreePercent(Pool pool) {
    if (pool.total == 0) return 0;
    if (pool.free > pool.total) return 100;
    // The 128-bit product cannot overflow on huge pools; 2 of 3 gives 66.
    return static_cast<std::uint16_t>(static_cast<unsigned __int128>(pool.free) * 100 / pool.total);
}

std::uint64_t ParseMemAvailableKB(const std::string& meminfo) {
    return FieldAfter(meminfo, "MemAvailable:");
}

LinuxReadings::LinuxReadings(std::string procRoot, std::string shmPath)
    : procRoot_(std::move(procRoot)), shmPath_(std::move(shmPath)) {}

std::uint32_t LinuxReadings::FreeMemoryKB() {
    std::uint64_t kb = ParseMemAvailableKB(ReadText(procRoot_ + "/meminfo"));
    // Saturates, since a plain cast would wrap a huge amount to a small one.
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(kb, 0xFFFFFFFFu));
}

Pool LinuxReadings::SharedMemoryPool() const {
    struct statvfs fs {};
    // A failed query gives an empty pool, which reads as 0 percent free.
    if (::statvfs(shmPath_.c_str(), &fs) != 0) return {};
    return {fs.f_bavail, fs.f_blocks};
}

// Tasks (threads) count against the process limit, which binds an ordinary user; root and
// users without a limit are bound by the system's task limit instead.
Pool LinuxReadings::TaskPool() const {
    struct rlimit limit {};
    const bool userLimited = ::getuid() != 0 && ::getrlimit(RLIMIT_NPROC, &limit) == 0 &&
                             limit.rlim_cur != RLIM_INFINITY;
    if (!userLimited) {
        // The empty label matches at position 0, so the file's leading number is parsed.
        std::uint64_t max = FieldAfter(ReadText(procRoot_ + "/sys/kernel/threads-max"), "");
        std::string loadavg = ReadText(procRoot_ + "/loadavg"); // "0.1 0.2 0.3 2/238 8987"
        std::size_t slash = loadavg.find('/');
        // The number after the slash counts existing tasks, 238 in the sample; without a slash,
        // none count as used.
        std::uint64_t used = slash == std::string::npos
                                 ? 0
                                 : std::strtoull(loadavg.c_str() + slash + 1, nullptr, 10);
        return {max > used ? max - used : 0, max};
    }
    // A process directory belongs to the process's user: only the user's own are read.
    std::uint64_t used = 0;
    const uid_t uid = ::getuid();
    if (DIR* dir = ::opendir(procRoot_.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            if (!IsNumber(entry->d_name)) continue;
            const std::string processDir = procRoot_ + "/" + entry->d_name;
            struct stat st {};
            // A process may end between the listing and this call; it is then skipped.
            if (::stat(processDir.c_str(), &st) != 0 || st.st_uid != uid) continue;
            // An unreadable status yields 0 threads, but the process still counts as one task.
            used += std::max<std::uint64_t>(
                1, FieldAfter(ReadText(processDir + "/status"), "Threads:"));
        }
        ::closedir(dir);
    }
    // Usage can exceed the limit, and the unsigned subtraction would then wrap.
    return {limit.rlim_cur > used ? limit.rlim_cur - used : 0, limit.rlim_cur};
}

HeapSpaces LinuxReadings::ModuleHeapSpaces(const std::string& module) {
    return ToHeapSpaces(module == kGdiModule ? SharedMemoryPool() : TaskPool());
}

std::uint16_t LinuxReadings::FreeSystemResources(ResourceKind kind) {
    return FreePercent(kind == ResourceKind::Gdi ? SharedMemoryPool() : TaskPool());
}

} // namespace gaugit
