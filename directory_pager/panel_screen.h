// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Foliscan's screen: the live screen, the page image being built, and the screen as it
// was at start, which every way out puts back.

#include "dos_services/screen_cells.h"

#include <cstdint>
#include <string_view>

namespace foliscan {

inline constexpr int kPanelColumn = 18;
inline constexpr int kPanelWidth = 63;

class PanelScreen {
public:
    PanelScreen(dossvc::ScreenCells& screen, dossvc::ScreenDisplay& display)
        : screen_(screen), display_(display) {}

    // Keeps the start screen and cursor, starts the page image as a copy of the screen,
    // and picks the colours (reverse and bright on a display without colours).
    void InitScreen();

    void PutOnScreen(std::u32string_view text, int column, int row, std::uint8_t attr);
    void PutInPage(std::u32string_view text, int column, int row, std::uint8_t attr);
    void PutOnBoth(std::u32string_view text, int column, int row, std::uint8_t attr);
    // 63 spaces from column 18.
    void BlankOnScreen(int row, std::uint8_t attr);
    void BlankInPage(int row, std::uint8_t attr);

    // Copies the page image onto the screen.
    void ShowPage();
    // Copies a whole screen (a stored page) onto the screen.
    void ShowImage(const dossvc::ScreenImage& image);
    const dossvc::ScreenImage& Screen() const { return screen_.image; }
    const dossvc::ScreenImage& PageImage() const { return page_; }
    void PlaceCursor(int column, int row) { screen_.cursor = {column, row}; }
    dossvc::CursorPos CursorPosition() const { return screen_.cursor; }

    // Makes what was written visible (before a wait and a beep).
    void Present();
    // Puts the start screen and cursor back and gives the terminal back.
    void RestoreScreen();

    std::uint8_t PanelAttr() const { return panelAttr_; }
    std::uint8_t HighAttr() const { return highAttr_; }

private:
    dossvc::ScreenCells& screen_;
    dossvc::ScreenDisplay& display_;
    dossvc::ScreenImage page_;
    dossvc::ScreenImage start_;
    dossvc::CursorPos startCursor_;
    std::uint8_t panelAttr_ = 0x30; // black on cyan
    std::uint8_t highAttr_ = 0x3E;  // yellow on cyan
};

} // namespace foliscan
