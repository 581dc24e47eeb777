// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping a window on a screen: a rectangle fitted into a screen's area for windows.
#pragma once

namespace quillbox {

// A rectangle in desktop pixels: a window's place, or a screen's area for windows.
struct ScreenArea {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const ScreenArea&) const = default;
};

// Where the frame lies, and the area for windows of the screen that holds it.
struct FrameScreen {
    ScreenArea frame;
    ScreenArea area;
};

// rect moved the least that puts it wholly inside area, shrunk first to the area's size
// where it is wider or taller (never below one pixel). An empty area leaves rect as it is.
ScreenArea FittedInto(const ScreenArea& rect, const ScreenArea& area);

// A window of width by height put over the middle of the frame, fitted into its screen.
ScreenArea CentredOverFrame(int width, int height, const FrameScreen& screen);

} // namespace quillbox
