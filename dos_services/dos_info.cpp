// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/dos_info.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/statvfs.h>
#include <unistd.h>

namespace dossvc {

std::string ExpandPath(const std::string& path) {
    // An empty path stands for the current directory.
    std::filesystem::path p =
        path.empty() ? std::filesystem::path(".") : std::filesystem::path(path);
    std::error_code ignored;
    // Normalizing works on the text alone, so the path need not exist: /a/b/../c/ becomes /a/c/
    // here and /a/c after the loop.
    std::string full = std::filesystem::absolute(p, ignored).lexically_normal().string();
    // The size test keeps the root from shrinking to nothing.
    while (full.size() > 1 && full.back() == '/')
        full.pop_back();
    return full;
}

std::string CurrentDirectory() {
    std::error_code ignored;
    return std::filesystem::current_path(ignored).string();
}

Date TodayDate() {
    time_t now = ::time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int DosMajorVersion() {
    return 6;
}

std::optional<DiskSpaceInfo> DiskSpace(const std::string& path) {
    struct statvfs info {};
    if (::statvfs(path.empty() ? "." : path.c_str(), &info) != 0) return std::nullopt;
    DiskSpaceInfo space;
    // f_bavail counts units of f_frsize, so one sector per cluster makes FreeBytes their plain
    // product: 1000 free units of 4096 bytes give 4096000.
    space.sectorsPerCluster = 1;
    space.bytesPerSector = info.f_frsize ? info.f_frsize : info.f_bsize;
    space.freeClusters = info.f_bavail;
    return space;
}

std::optional<std::uint64_t> RamForLoadKB() {
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        if (line.rfind("MemAvailable:", 0) != 0) continue;
        // 13 is the length of the label; the extraction skips the blanks after it and stops before
        // the unit.
        std::istringstream fields(line.substr(13));
        std::uint64_t kb = 0;
        if (fields >> kb) return kb;
    }
    return std::nullopt;
}

} // namespace dossvc
