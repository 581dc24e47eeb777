// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/core/screen_fit.h"

#include <algorithm>

namespace quillbox {

namespace {

// The start nearest to start that puts a span of length inside the area's span.
int Fitted(int start, int length, int areaStart, int areaLength) {
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

} // namespace

ScreenArea FittedInto(const ScreenArea& rect, const ScreenArea& area) {
    if (area.Width <= 0 || area.Height <= 0) return rect;
    ScreenArea fitted;
    fitted.Width = std::clamp(rect.Width, 1, area.Width);
    fitted.Height = std::clamp(rect.Height, 1, area.Height);
    fitted.Left = Fitted(rect.Left, fitted.Width, area.Left, area.Width);
    fitted.Top = Fitted(rect.Top, fitted.Height, area.Top, area.Height);
    return fitted;
}

ScreenArea CentredOverFrame(int width, int height, const FrameScreen& screen) {
    const ScreenArea& f = screen.frame;
    return FittedInto(
        {f.Left + (f.Width - width) / 2, f.Top + (f.Height - height) / 2, width, height},
        screen.area);
}

} // namespace quillbox
