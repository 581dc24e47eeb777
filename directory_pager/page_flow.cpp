// SPDX-License-Identifier: GPL-3.0-or-later
#include "directory_pager/page_flow.h"

#include "directory_pager/entry_text.h"
#include "directory_pager/pager_texts.h"

#include <cerrno>
#include <cstring>

namespace foliscan {

namespace {

// Drives the listing on the screen from the first page to the restored start screen. Run fills the
// first page, then calls NextPage until a step returns false, which means the screen has already
// been restored. Lines are written into the panel's page at nextRow_ and appear with ShowPage;
// prompts go straight to the screen. NextPage reads one entry ahead into held_ to learn whether a
// full page is the last, and each shown page is copied to pageStore_, which ReviewPages reads by
// page number.
std::u32string ToRowEnd(std::string_view ascii, int column) {
    return PaddedTo(Columns(ascii), static_cast<std::size_t>(dossvc::kScreenColumns - column + 1));
}

} // namespace

std::string NoEntriesText(const DirectoryListing& listing) {
    std::string text = std::string(kNoEntries) + listing.SearchMask();
    // Say why when the directory itself could not be read.
    const int error = listing.LastError();
    // ENOENT only means that nothing matched, so the message stands without a reason. Another
    // error, such as EACCES, adds the system's wording in parentheses.
    if (error != 0 && error != ENOENT) text += " (" + std::string(std::strerror(error)) + ")";
    return text;
}

int PageFlow::Run(const std::string& argument) {
    panel_.InitScreen();
    listing_.MakeSearchMask(argument);
    if (FillFirstPage())
        while (NextPage()) {
        }
    // What could not be listed ends the run with its error, once the screen is back.
    listing_.ThrowIfFailed();
    return 0;
}

// The row is not checked here: callers stop once nextRow_ reaches kInfoRow.
void PageFlow::PutEntry(const dossvc::DirEntry& entry) {
    panel_.PutInPage(listing_.ListingLine(entry), kPanelColumn, nextRow_, panel_.PanelAttr());
    ++nextRow_;
}

void PageFlow::Beep() {
    // Presenting first puts the new picture up before the tone sounds.
    panel_.Present();
    console_.Tone();
}

std::optional<int> PageFlow::ReadKey() {
    panel_.Present();
    auto key = console_.GetKey();
    // Left unread, the scan code would pass for the next key: a scan code of 47 equals '/' and
    // would turn the page.
    if (key && *key == 0) console_.GetKey(); // the scan code of an extended key
    return key;
}

void PageFlow::WaitForAnyKey() {
    ReadKey();
}

void PageFlow::WaitForSlash() {
    // Every other key, Esc included, is ignored; when input has ended, the wait ends as
    // "/" would end it.
    for (;;) {
        auto key = ReadKey();
        if (!key || *key == '/') return;
    }
}

bool PageFlow::FillFirstPage() {
    nextRow_ = kFirstListingRow;
    pageNumber_ = 1;
    storedPages_ = 0;
    // The mask is expanded before the header is drawn, because the header and the volume lookup
    // both use it.
    listing_.ExpandMask();
    DrawHeader(panel_, listing_.SearchMask(), system_.TodayDate());
    ShowVolume(panel_, system_.VolumeLabel(DirectoryPart(listing_.SearchMask())));
    auto entry = listing_.FirstEntry();
    if (!entry) {
        NoEntries();
        return false;
    }
    for (;;) {
        PutEntry(*entry);
        // Rows 4 to 23 take 20 entries. The loop stops before reading a 21st, so a directory of
        // exactly 20 still returns true here and NextPage finds its end.
        if (nextRow_ == kInfoRow) break;
        entry = listing_.NextEntry();
        if (!entry) {
            EndOfListing();
            return false;
        }
    }
    panel_.BlankOnScreen(kInfoRow, panel_.HighAttr());
    panel_.BlankInPage(kInfoRow, panel_.HighAttr());
    return true;
}

bool PageFlow::NextPage() {
    // With 21 entries, the last one is held here while page 1 is shown, then becomes the first
    // line of page 2.
    held_ = listing_.NextEntry();
    if (!held_) {
        EndOfListing();
        return false;
    }
    ShowPageNumber(panel_, pageNumber_);
    panel_.ShowPage();
    Beep();
    // The copy is taken before the prompts are written, so a reviewed page comes back without
    // them.
    pageStore_[pageNumber_ - 1] = panel_.Screen();
    ++storedPages_;
    ++pageNumber_;
    nextRow_ = kFirstListingRow;
    panel_.PlaceCursor(42, kPromptRow);
    // Nine full pages are 180 entries, so this needs a 181st; the held entry and those after it
    // are not listed.
    if (storedPages_ == kPageSlots) {
        panel_.PutOnScreen(Columns(kBufferFull), kPanelColumn, kInfoRow, panel_.PanelAttr());
        ReviewPages();
        return false;
    }
    panel_.BlankOnScreen(kInfoRow, panel_.HighAttr());
    panel_.BlankInPage(kInfoRow, panel_.HighAttr());
    panel_.PutOnScreen(ToRowEnd(kNextPagePrompt, kPanelColumn), kPanelColumn, kPromptRow,
                       panel_.PanelAttr());
    WaitForSlash();
    PutEntry(*held_);
    while (nextRow_ < kInfoRow) {
        auto entry = listing_.NextEntry();
        if (!entry) {
            EndOfListing();
            return false;
        }
        PutEntry(*entry);
    }
    return true;
}

void PageFlow::EndOfListing() {
    ShowPageNumber(panel_, pageNumber_);
    ShowDiskInfo(panel_, ReadDiskInfo(system_, listing_.SearchMask()));
    // Rows are overwritten from page to page, not cleared first. With 25 entries the last page
    // fills rows 4 to 8, so rows 9 to 23 are blanked here.
    for (int row = nextRow_; row < kInfoRow; ++row)
        panel_.BlankInPage(row, panel_.PanelAttr());
    panel_.ShowPage();
    Beep();
    // More than one page of 20 leads to the review; a single page only waits for a key.
    if (listing_.EntryNumber() > 20) {
        pageStore_[pageNumber_ - 1] = panel_.Screen();
        ++storedPages_;
        ReviewPages();
        return;
    }
    panel_.BlankOnScreen(kPromptRow, panel_.PanelAttr());
    panel_.PutOnScreen(Columns(kPressAnyKey), 19, kPromptRow, panel_.PanelAttr());
    panel_.PlaceCursor(35, kPromptRow);
    WaitForAnyKey();
    panel_.RestoreScreen();
}

void PageFlow::NoEntries() {
    panel_.BlankOnScreen(3, panel_.PanelAttr());
    panel_.BlankOnScreen(4, panel_.HighAttr());
    panel_.BlankOnScreen(5, panel_.PanelAttr());
    // The mask may hold characters outside ASCII, which Columns would split into bytes.
    std::u32string message = dossvc::ScreenText(NoEntriesText(listing_));
    panel_.PutOnScreen(message, kPanelColumn, 4, panel_.HighAttr());
    panel_.PutOnScreen(ToRowEnd(kNoEntriesPrompt, kPanelColumn), kPanelColumn, 6,
                       panel_.PanelAttr());
    WaitForAnyKey();
    panel_.RestoreScreen();
}

void PageFlow::ReviewPages() {
    // At most nine pages are stored, so one digit names each of them. With three pages, '1' to '3'
    // are accepted and other digits are ignored.
    const int highestKey = '0' + storedPages_;
    for (;;) {
        panel_.PlaceCursor(66, kPromptRow);
        // ShowImage puts up a page stored without this prompt, so it is written again on each
        // round.
        panel_.PutOnScreen(ToRowEnd(kReviewPrompt, kPanelColumn), kPanelColumn, kPromptRow,
                           panel_.PanelAttr());
        int key = '/';
        for (;;) {
            auto typed = ReadKey();
            if (!typed) break; // input ended: leave as "/" does
            if (*typed == '/' || (*typed >= '1' && *typed <= highestKey)) {
                key = *typed;
                break;
            }
        }
        if (key == '/') break;
        panel_.ShowImage(pageStore_[key - '1']);
        Beep();
    }
    panel_.RestoreScreen();
}

} // namespace foliscan
