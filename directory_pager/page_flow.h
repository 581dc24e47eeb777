// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The run of Foliscan on the screen: pages of 20 listing lines, each full page shown
// until "/" is typed, nine pages kept for review, and the start screen put back at the
// end.

#include "directory_pager/directory_listing.h"
#include "directory_pager/pager_system.h"
#include "directory_pager/panel_header.h"
#include "directory_pager/panel_screen.h"
#include "dos_services/console.h"

#include <array>
#include <optional>
#include <string>

namespace foliscan {

inline constexpr int kPageSlots = 9;
inline constexpr int kFirstListingRow = 4;
inline constexpr int kInfoRow = 24;
inline constexpr int kPromptRow = 25;

// "  No Directory entries that match " and the mask as the search last used it, with the
// reason when the directory could not be read.
std::string NoEntriesText(const DirectoryListing& listing);

class PageFlow {
public:
    // Keys come from the console and beeps go to it; the cells go to the panel.
    PageFlow(PanelScreen& panel, PagerSystem& system, dossvc::Console& console)
        : panel_(panel), system_(system), console_(console), listing_(system) {}

    // The whole run for the program's argument; the exit code (always 0).
    int Run(const std::string& argument);

    int StoredPages() const { return storedPages_; }

private:
    // Each returns false when the run has ended (the start screen is back).
    bool FillFirstPage();
    bool NextPage();
    void EndOfListing();
    void NoEntries();
    void ReviewPages();

    // Puts the line of an entry at NextRow.
    void PutEntry(const dossvc::DirEntry& entry);
    void Beep();
    // A key as the user typed it: the character, or 0 for an extended key (its scan
    // code is read and dropped); none when input has ended.
    std::optional<int> ReadKey();
    void WaitForAnyKey();
    void WaitForSlash();

    PanelScreen& panel_;
    PagerSystem& system_;
    dossvc::Console& console_;
    DirectoryListing listing_;
    std::array<dossvc::ScreenImage, kPageSlots> pageStore_{};
    int storedPages_ = 0;
    int pageNumber_ = 1;
    int nextRow_ = kFirstListingRow;
    std::optional<dossvc::DirEntry> held_;
};

} // namespace foliscan
