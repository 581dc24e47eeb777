// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What Foliscan asks of the system besides the screen and the keys: paths, the
// directory search, the date and the disk and memory figures. The real one sits on
// dos_services; tests give a directory of their own.

#include "dos_services/directory_search.h"
#include "dos_services/dos_info.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace foliscan {

class PagerSystem {
public:
    virtual ~PagerSystem() = default;

    virtual std::string CurrentDirectory() = 0;
    virtual std::string ExpandPath(const std::string& path) = 0;

    // Directory search in directory order; no value when nothing (more) matches.
    virtual std::optional<dossvc::DirEntry> FirstMatch(const std::string& pathMask,
                                                       std::uint8_t attributes) = 0;
    virtual std::optional<dossvc::DirEntry> NextMatch() = 0;
    // The errno of the last search that found nothing (ENOENT: no match).
    virtual int LastError() const = 0;
    // Length in bytes of the longest name in the directory (0 when it cannot be read).
    virtual std::size_t LongestName(const std::string& directory) = 0;

    virtual std::optional<std::string> VolumeLabel(const std::string& path) = 0;
    virtual dossvc::Date TodayDate() = 0;
    virtual int DosMajorVersion() = 0;
    virtual std::optional<dossvc::DiskSpaceInfo> DiskSpace(const std::string& path) = 0;
    virtual std::optional<std::uint64_t> RamForLoadKB() = 0;
};

} // namespace foliscan
