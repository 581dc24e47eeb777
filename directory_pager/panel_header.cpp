// SPDX-License-Identifier: GPL-3.0-or-later
#include "directory_pager/panel_header.h"

#include "directory_pager/directory_listing.h"
#include "directory_pager/entry_text.h"
#include "directory_pager/pager_texts.h"

#include <algorithm>
#include <cstdio>

namespace foliscan {

namespace {

// Composes the header in rows 1 to 3 and the disk and memory figures in row 24. DrawHeader comes
// first, because it pads rows 2 and 3 to their end; ShowVolume and ShowPageNumber then fill gaps
// it left. For row 24, ReadDiskInfo gathers the figures, DiskInfoRow fits them into one row and
// ShowDiskInfo writes it. The page number and row 24 go only into the page, so they must be
// written before it is shown.
constexpr int kLastColumn = dossvc::kScreenColumns;
constexpr int kRamColumn = 52;
constexpr int kMaskColumn = 24;

// Text from column on, followed by spaces up to column 80.
std::u32string ToRowEnd(std::u32string_view text, int column) {
    // Columns count from 1 and both ends are included: text at column 80 has a width of 1.
    return PaddedTo(text, static_cast<std::size_t>(kLastColumn - column + 1));
}

std::u32string ToRowEnd(std::string_view ascii, int column) {
    return ToRowEnd(Columns(ascii), column);
}

} // namespace

std::string DateLine(const dossvc::Date& date) {
    // A month outside 1 to 12 shows as "Jan" rather than indexing past the table.
    const int month = date.month >= 1 && date.month <= 12 ? date.month : 1;
    return "  " + std::string(kMonths[month - 1]) + " " + std::to_string(date.day) + ", " +
           std::to_string(date.year);
}

std::u32string HeaderMask(std::string_view mask) {
    constexpr std::size_t kRoom = kLastColumn - kMaskColumn + 1;
    std::u32string shown = dossvc::ScreenText(mask);
    if (shown.size() <= kRoom) return shown;
    const std::u32string_view ellipsis = U"...";
    // The end of the mask is kept, since that is where the pattern stands. The room is 57 columns:
    // a mask of 60 loses its first 6, and "..." plus the other 54 fill the field.
    std::u32string_view end =
        std::u32string_view(shown).substr(shown.size() - (kRoom - ellipsis.size()));
    if (end.front() == dossvc::kWideTail) end.remove_prefix(1); // half of a wide character
    return std::u32string(ellipsis) + std::u32string(end);
}

std::u32string VolumeField(const std::optional<std::string>& label) {
    // No label gives 12 spaces, so the field has the same width either way.
    std::u32string field = label ? dossvc::ScreenText(*label) : std::u32string();
    if (field.size() > 12) {
        field.resize(12);
        // A wide character in column 12 has lost its second half and becomes a space.
        if (dossvc::CharColumns(field.back()) == 2) field.back() = U' ';
    }
    return PaddedTo(field, 12);
}

void DrawHeader(PanelScreen& panel, const std::string& mask, const dossvc::Date& today) {
    const auto panelAttr = panel.PanelAttr();
    const auto highAttr = panel.HighAttr();
    panel.PutOnBoth(Columns(kTitle), kPanelColumn, 1, highAttr);
    panel.PutOnBoth(Columns(kNotice), 40, 1, panelAttr);
    panel.PutOnBoth(ToRowEnd(kDirLabel, kPanelColumn), kPanelColumn, 2, panelAttr);
    panel.PutOnBoth(ToRowEnd(kVolumeLabel, kPanelColumn), kPanelColumn, 3, panelAttr);
    panel.PutOnBoth(Columns(kPageLabel), 48, 3, panelAttr);
    panel.PutOnBoth(Columns(DateLine(today)), kPanelColumn + static_cast<int>(kTitle.size()), 1,
                    highAttr);
    // Written after the padded " Dir:" row; in the other order the padding would wipe out the
    // mask.
    panel.PutOnBoth(HeaderMask(mask), kMaskColumn, 2, highAttr);
}

void ShowVolume(PanelScreen& panel, const std::optional<std::string>& label) {
    panel.PutOnBoth(VolumeField(label), 33, 3, panel.PanelAttr());
}

void ShowPageNumber(PanelScreen& panel, int pageNumber) {
    panel.PutInPage(Columns(std::to_string(pageNumber)), 54, 3, panel.HighAttr());
}

DiskInfo ReadDiskInfo(PagerSystem& system, const std::string& mask) {
    DiskInfo info;
    if (system.DosMajorVersion() < 2) {
        info.freeSpace = std::string(kNeedDos2);
    } else {
        const std::string directory = DirectoryPart(mask);
        // A mask without a directory part refers to the current directory, so "." is asked about.
        if (auto space = system.DiskSpace(directory.empty() ? "." : directory)) {
            std::string figure = std::to_string(space->FreeBytes());
            // Small figures are padded to six places: 512 becomes "   512".
            if (figure.size() < 6) figure.insert(0, 6 - figure.size(), ' ');
            info.freeSpace = std::string(kFreeSpaceBefore) + figure + std::string(kFreeSpaceAfter);
        } else {
            info.freeSpace = std::string(kNoFreeSpace);
        }
    }
    info.ramKB = system.RamForLoadKB();
    return info;
}

std::string RamText(std::uint64_t kilobytes, bool withDecimal) {
    char figure[32];
    // 640 gives "640.0" with the decimal and " 640" without. The buffer holds even the largest
    // 64-bit value, 20 digits and a decimal.
    if (withDecimal)
        std::snprintf(figure, sizeof figure, "%4.1f", static_cast<double>(kilobytes));
    else
        std::snprintf(figure, sizeof figure, "%4llu", static_cast<unsigned long long>(kilobytes));
    return std::string(kRamBefore) + figure + std::string(kRamAfter);
}

std::u32string DiskInfoRow(const DiskInfo& info) {
    std::u32string row = ToRowEnd(info.freeSpace, kPanelColumn);
    if (!info.ramKB) return row;
    // The memory text starts at column 52. Free space of a gigabyte or more runs past
    // that column: the memory text then follows it after a space, without its decimal
    // when that makes both fit, and ends at column 80 at the latest.
    const int freeEnd = kPanelColumn + static_cast<int>(info.freeSpace.size()) - 1;
    // Free space ending in column 52 puts the memory text at 54. For 100000000 K it is 28
    // characters long and would end at 81, so the decimal goes and it ends at 79.
    const int start = freeEnd < kRamColumn ? kRamColumn : freeEnd + 2;
    std::string ram = RamText(*info.ramKB);
    if (start + static_cast<int>(ram.size()) - 1 > kLastColumn) ram = RamText(*info.ramKB, false);
    int column = start;
    // If it still does not fit, the text moves left to end at column 80, over the free-space text
    // if need be. The lower bound keeps the offset used below from going negative.
    if (column + static_cast<int>(ram.size()) - 1 > kLastColumn)
        column = std::max(kPanelColumn, kLastColumn - static_cast<int>(ram.size()) + 1);
    const std::u32string text = Columns(ram);
    row.replace(static_cast<std::size_t>(column - kPanelColumn), text.size(), text);
    // PaddedTo does not shorten text, so the row is brought to the panel's width here.
    row.resize(kPanelWidth, U' ');
    return row;
}

void ShowDiskInfo(PanelScreen& panel, const DiskInfo& info) {
    panel.PutInPage(DiskInfoRow(info), kPanelColumn, 24, panel.HighAttr());
}

} // namespace foliscan
