// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The header rows 1 to 3 and the information row 24 of the panel.

#include "directory_pager/pager_system.h"
#include "directory_pager/panel_screen.h"

#include <optional>
#include <string>

namespace foliscan {

// "  Jan 5, 2005"
std::string DateLine(const dossvc::Date& date);
// The mask as row 2 shows it from column 24: whole when it fits in the 57 columns to the
// row's end, else "..." and as much of its end as fits, so that it never runs on into
// row 3.
std::u32string HeaderMask(std::string_view mask);
// The volume label as 12 columns: cut, or followed by spaces; 12 spaces for none.
std::u32string VolumeField(const std::optional<std::string>& label);

// What row 24 says about the disk and the memory.
struct DiskInfo {
    std::string freeSpace; // " Free disk space: ... bytes." or one of the failure texts
    std::optional<std::uint64_t> ramKB;
};
// "RAM for load: 567.0 K." (the figure at least 4 columns wide), the decimal left out
// when asked.
std::string RamText(std::uint64_t kilobytes, bool withDecimal = true);
// Row 24 from column 18 on (63 columns).
std::u32string DiskInfoRow(const DiskInfo& info);
DiskInfo ReadDiskInfo(PagerSystem& system, const std::string& mask);

void DrawHeader(PanelScreen& panel, const std::string& mask, const dossvc::Date& today);
void ShowVolume(PanelScreen& panel, const std::optional<std::string>& label);
void ShowPageNumber(PanelScreen& panel, int pageNumber);
void ShowDiskInfo(PanelScreen& panel, const DiskInfo& info);

} // namespace foliscan
