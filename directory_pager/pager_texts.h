#pragma once
// Every text Foliscan shows, written once.

#include <string_view>

namespace foliscan {

inline constexpr std::string_view kTitle = " Foliscan";
// Row 1, columns 40 to 80: 41 characters beginning with two spaces.
inline constexpr std::string_view kNotice = "  Pages through a directory, 20 a screen.";
inline constexpr std::string_view kDirLabel = " Dir:";
inline constexpr std::string_view kVolumeLabel = " Volume Label:";
inline constexpr std::string_view kPageLabel = "Page:     [Arch,Dir,Hid,R/o,Sys] ";
inline constexpr std::string_view kNeedDos2 = " Need>=DOS 2.0 to get free space.";
inline constexpr std::string_view kNoFreeSpace = " Can't calc free space on drive.";
inline constexpr std::string_view kFreeSpaceBefore = " Free disk space: ";
inline constexpr std::string_view kFreeSpaceAfter = " bytes.";
inline constexpr std::string_view kRamBefore = "RAM for load: ";
inline constexpr std::string_view kRamAfter = " K.";
inline constexpr std::string_view kNextPagePrompt = " For Next Page, type / :";
inline constexpr std::string_view kReviewPrompt =
    " To reVIEW a page, type page number ( / to DOS):";
inline constexpr std::string_view kBufferFull =
    " Buffer holds only 9 pages; You may review incomplete Dir. ";
inline constexpr std::string_view kPressAnyKey = "Press any key...";
inline constexpr std::string_view kNoEntriesPrompt = "  Press any key...";
inline constexpr std::string_view kNoEntries = "  No Directory entries that match ";
inline constexpr std::string_view kSubdirectory = "subdirec";
inline constexpr std::string_view kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace foliscan
