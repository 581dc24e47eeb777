// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/frame_place.h"

#include <algorithm>
#include <limits>

namespace quillbox {

namespace {

bool Overlaps(const FrameBounds& p, const ScreenArea& s) {
    return p.Left < s.Left + s.Width && s.Left < p.Left + p.Width && p.Top < s.Top + s.Height &&
           s.Top < p.Top + p.Height;
}

// How far apart two spans are along one axis (0 when they touch or overlap).
long Gap(int start, int length, int otherStart, int otherLength) {
    if (start + length < otherStart) return static_cast<long>(otherStart) - (start + length);
    if (otherStart + otherLength < start)
        return static_cast<long>(start) - (otherStart + otherLength);
    return 0;
}

} // namespace

FrameBounds BroughtOnScreen(const FrameBounds& place, const std::vector<ScreenArea>& screens) {
    if (screens.empty()) return place;
    const ScreenArea* nearest = nullptr;
    long nearestGap = std::numeric_limits<long>::max();
    for (const ScreenArea& s : screens) {
        if (Overlaps(place, s)) return place;
        const long dx = Gap(place.Left, place.Width, s.Left, s.Width);
        const long dy = Gap(place.Top, place.Height, s.Top, s.Height);
        const long gap = dx * dx + dy * dy;
        if (gap < nearestGap) {
            nearestGap = gap;
            nearest = &s;
        }
    }
    // The default place's offset from the screen's corner leaves room for a title bar.
    const FrameBounds corner;
    const ScreenArea fitted = FittedInto(
        {nearest->Left + corner.Left, nearest->Top + corner.Top, place.Width, place.Height},
        *nearest);
    FrameBounds moved = place;
    moved.Left = fitted.Left;
    moved.Top = fitted.Top;
    moved.Width = fitted.Width;
    moved.Height = fitted.Height;
    return moved;
}

} // namespace quillbox
