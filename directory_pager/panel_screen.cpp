// SPDX-License-Identifier: GPL-3.0-or-later
#include "directory_pager/panel_screen.h"

#include <string>

namespace foliscan {

// Keeps two images, the live screen and page_, so that a page can be built unseen and then copied
// over in one step. Drawing on either changes only memory; Present hands the live one to the
// display. InitScreen has to run first, because it takes the start state that RestoreScreen puts
// back.
void PanelScreen::InitScreen() {
    if (screen_.monochrome) {
        panelAttr_ = 0x70; // reverse video
        highAttr_ = 0x0F;  // bright
    } else {
        panelAttr_ = 0x30;
        highAttr_ = 0x3E;
    }
    start_ = screen_.image;
    startCursor_ = screen_.cursor;
    page_ = screen_.image;
}

void PanelScreen::PutOnScreen(std::u32string_view text, int column, int row, std::uint8_t attr) {
    screen_.image.Put(text, column, row, attr);
}

void PanelScreen::PutInPage(std::u32string_view text, int column, int row, std::uint8_t attr) {
    page_.Put(text, column, row, attr);
}

void PanelScreen::PutOnBoth(std::u32string_view text, int column, int row, std::uint8_t attr) {
    PutOnScreen(text, column, row, attr);
    PutInPage(text, column, row, attr);
}

// The spaces cover columns 18 to 80, as 18 + 63 - 1 = 80; what stands left of them stays.
void PanelScreen::BlankOnScreen(int row, std::uint8_t attr) {
    PutOnScreen(std::u32string(kPanelWidth, U' '), kPanelColumn, row, attr);
}

void PanelScreen::BlankInPage(int row, std::uint8_t attr) {
    PutInPage(std::u32string(kPanelWidth, U' '), kPanelColumn, row, attr);
}

// Replaces the whole image, so text put only on the screen is lost here.
void PanelScreen::ShowPage() {
    screen_.image = page_;
}

void PanelScreen::ShowImage(const dossvc::ScreenImage& image) {
    screen_.image = image;
}

void PanelScreen::Present() {
    display_.Show(screen_);
}

void PanelScreen::RestoreScreen() {
    screen_.image = start_;
    screen_.cursor = startCursor_;
    display_.Close(); // leaving the alternate screen brings back what the terminal showed
}

} // namespace foliscan
