#pragma once
// Foliscan's system services on dos_services.
//
// The directory search here takes its snapshot of names only and reads each entry's
// details when the entry is handed out, so the first page of a large directory shows
// after its first entries have been read rather than all of them.

#include "directory_pager/pager_system.h"

#include <string>
#include <vector>

namespace foliscan {

class DosPagerSystem : public PagerSystem {
public:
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
    std::vector<std::string> names_;
    std::size_t next_ = 0;
    std::string directory_; // ends in "/", empty for the current directory
    std::uint8_t attributes_ = 0;
    int lastError_ = 0;
};

} // namespace foliscan
