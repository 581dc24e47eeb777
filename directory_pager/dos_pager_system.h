// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Foliscan's system services on dos_services.
//
// The directory search here takes its snapshot of names only and reads each entry's
// details when the entry is handed out, so the first page of a large directory shows
// after its first entries have been read rather than all of them.

#include "directory_pager/pager_system.h"

#include <cstdint>
#include <dirent.h>
#include <string>
#include <string_view>
#include <vector>

namespace foliscan {

class DosPagerSystem : public PagerSystem {
public:
    DosPagerSystem() = default;
    ~DosPagerSystem() override;
    DosPagerSystem(const DosPagerSystem&) = delete;
    DosPagerSystem& operator=(const DosPagerSystem&) = delete;

    std::string CurrentDirectory() override;
    std::string ExpandPath(const std::string& path) override;
    std::optional<dossvc::DirEntry> FirstMatch(const std::string& pathMask,
                                               std::uint8_t attributes) override;
    std::optional<dossvc::DirEntry> NextMatch() override;
    int LastError() const override { return lastError_; }
    std::size_t LongestName(const std::string& directory) override;
    std::optional<std::string> VolumeLabel(const std::string& path) override;
    dossvc::Date TodayDate() override;
    int DosMajorVersion() override;
    std::optional<dossvc::DiskSpaceInfo> DiskSpace(const std::string& path) override;
    std::optional<std::uint64_t> RamForLoadKB() override;

private:
    // A name of the snapshot: its bytes at names_[at], its sort key right after them.
    struct Name {
        std::size_t at;
        std::uint32_t size;
        std::uint8_t rank; // 0 ".", 1 "..", 2 any other name
    };
    std::string_view NameOf(const Name& n) const { return {names_.data() + n.at, n.size}; }
    std::string_view KeyOf(const Name& n) const { return {names_.data() + n.at + n.size, n.size}; }
    void CloseDirectory();

    DIR* dir_ = nullptr; // the searched directory, open while its entries are handed out
    std::string names_;
    std::vector<Name> order_; // the snapshot in directory order
    std::size_t next_ = 0;
    std::uint8_t attributes_ = 0;
    int lastError_ = 0;
};

} // namespace foliscan
