// SPDX-License-Identifier: GPL-3.0-or-later
// A window's rectangle fitted into a screen's area: moved the least, shrunk only where it
// is larger than the area.
#include "editor/core/screen_fit.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quillbox {

// Compares fitted and centred rectangles with tables worked out by hand, written as left, top,
// width, height. This printer stands outside the unnamed namespace, beside ScreenArea's other
// functions, where GoogleTest finds it through the argument's type; a failure then reads like
// 640x520+100+248 instead of raw bytes.
void PrintTo(const ScreenArea& r, std::ostream* os) {
    *os << r.Width << "x" << r.Height << "+" << r.Left << "+" << r.Top;
}

namespace {

struct FitCase {
    const char* what;
    ScreenArea rect;
    ScreenArea area;
    ScreenArea fitted;
};

// Where the far edge sticks out, the place becomes the area's edge less the size: a top of 400
// with height 520 ends at 920, past 768, so it becomes 768 - 520 = 248. An empty area is the
// exception that changes nothing.
TEST(FittedInto, Table) {
    const ScreenArea screen{0, 0, 1024, 768};
    const ScreenArea right{1920, 0, 1280, 1024}; // a second screen to the right
    const FitCase cases[] = {
        {"inside stays", {100, 100, 640, 520}, screen, {100, 100, 640, 520}},
        {"filling the area stays", {0, 0, 1024, 768}, screen, {0, 0, 1024, 768}},
        {"below the bottom edge moves up", {100, 400, 640, 520}, screen, {100, 248, 640, 520}},
        {"past the right edge moves left", {900, 10, 300, 200}, screen, {724, 10, 300, 200}},
        {"above and left moves down and right", {-50, -20, 300, 200}, screen, {0, 0, 300, 200}},
        {"wholly off the screen comes to its edge",
         {3000, 2000, 300, 200},
         screen,
         {724, 568, 300, 200}},
        {"taller than the area shrinks to it", {10, 10, 300, 900}, screen, {10, 0, 300, 768}},
        {"larger both ways fills the area", {-5, -5, 2000, 2000}, screen, {0, 0, 1024, 768}},
        {"an area off the origin", {1800, 900, 640, 520}, right, {1920, 504, 640, 520}},
        {"an area below a panel", {0, 0, 200, 100}, {0, 28, 1024, 740}, {0, 28, 200, 100}},
        {"an empty rect gets a pixel", {5, 5, 0, 0}, screen, {5, 5, 1, 1}},
        {"an empty area leaves it", {5000, 5, 300, 200}, {0, 0, 0, 0}, {5000, 5, 300, 200}},
    };
    for (const FitCase& c : cases)
        EXPECT_EQ(FittedInto(c.rect, c.area), c.fitted) << c.what;
}

TEST(CentredOverFrame, GoesOverTheFramesMiddleAndStaysOnItsScreen) {
    const ScreenArea screen{0, 0, 1024, 768};
    // The frame's middle is (300, 250); less half of 200x100 that gives (200, 200).
    EXPECT_EQ(CentredOverFrame(200, 100, {{100, 100, 400, 300}, screen}),
              (ScreenArea{200, 200, 200, 100}));
    // Centring gives a top of 634 - 260 = 374, which would end at 894, so the fit lifts it to 248.
    // The left, 512 - 320 = 192, stays.
    EXPECT_EQ(CentredOverFrame(640, 520, {{0, 500, 1024, 268}, screen}),
              (ScreenArea{192, 248, 640, 520}));
    EXPECT_EQ(CentredOverFrame(2000, 100, {{0, 0, 100, 100}, screen}),
              (ScreenArea{0, 0, 1024, 100}));
}

} // namespace
} // namespace quillbox
