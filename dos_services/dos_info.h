// SPDX-License-Identifier: GPL-3.0-or-later
// Paths, the date, the DOS version, disk space and memory, on Linux.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace dossvc {

// The absolute path with "." and ".." steps resolved (no symbolic links followed),
// case kept, no trailing "/" except for the root.
std::string ExpandPath(const std::string& path);

// The current working directory.
std::string CurrentDirectory();

struct Date {
    int year;  // four digits
    int month; // 1-12
    int day;   // 1-31
};
Date TodayDate();

// The DOS version the programs see (always at least 2).
int DosMajorVersion();

struct DiskSpaceInfo {
    std::uint64_t sectorsPerCluster = 0;
    std::uint64_t freeClusters = 0; // available to unprivileged users
    std::uint64_t bytesPerSector = 0;
    std::uint64_t FreeBytes() const { return sectorsPerCluster * freeClusters * bytesPerSector; }
};
// statvfs of the file system holding path; none when it cannot be asked (invalid drive).
std::optional<DiskSpaceInfo> DiskSpace(const std::string& path);

// Free memory for loading a program, in kilobytes (MemAvailable of /proc/meminfo);
// none when it cannot be read.
std::optional<std::uint64_t> RamForLoadKB();

} // namespace dossvc
