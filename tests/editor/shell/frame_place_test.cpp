// SPDX-License-Identifier: GPL-3.0-or-later
// The frame's place: the Maximized key beside the four numbers, and a remembered place
// that no screen shows brought back onto one.
#include "editor/shell/frame_place.h"
#include "editor/shell/settings.h"
#include "tests/support/temp_dir.h"

#include "win_services/profile_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>

namespace quillbox {

// Checks how the frame's bounds are saved, read and brought back into view. The settings tests
// pass a file in a temporary folder through LoadSettings or SaveSettings, with a host that merely
// holds bounds, and compare what the host or the file ends up with. The screen cases are a table
// for BroughtOnScreen, which takes bounds and screen areas as plain values, so no display is
// needed.
void PrintTo(const FrameBounds& b, std::ostream* os) {
    *os << "top " << b.Top << " left " << b.Left << " height " << b.Height << " width " << b.Width
        << (b.Maximized ? " maximised" : "");
}

namespace {

class PlaceHost : public SettingsHost {
public:
    FrameBounds Bounds() const override { return bounds; }
    void SetBounds(const FrameBounds& b) override { bounds = b; }
    void SetOpenDialogHistory(const std::vector<std::string>&) override {}
    void SetOpenDialogFileName(const std::string&) override {}
    FrameBounds bounds;
};

class MaximizedKey : public ::testing::Test {
protected:
    FrameBounds Read(const std::string& file) {
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // LoadSettings reads it. Each call replaces the file, and binary mode keeps the line ends
        // as given.
        std::ofstream(path_, std::ios::binary) << file;
        Settings settings;
        Session session;
        PlaceHost host;
        host.bounds = {1, 2, 3, 4, true}; // not what any file gives
        EXPECT_EQ(LoadSettings(path_, settings, session, host), std::nullopt);
        return host.bounds;
    }

    testsupport::TempDir temp_;
    // Built from temp_, so it has to be declared after it.
    std::string path_ = temp_.Path() + "/QUILLBOX.SET";
};

TEST_F(MaximizedKey, AFileWithoutItReadsAsNotMaximised) {
    EXPECT_EQ(Read("[Location]\r\nTop=7\r\nLeft=8\r\nHeight=300\r\nWidth=400\r\n"),
              (FrameBounds{7, 8, 300, 400, false}));
    // Even an empty file sets the bounds, to their defaults; otherwise the host's starting values
    // would come back.
    EXPECT_EQ(Read(""), FrameBounds{});
}

TEST_F(MaximizedKey, NumbersReadAsTheirTruthAndTextAsNotMaximised) {
    EXPECT_TRUE(Read("[Location]\r\nMaximized=1\r\n").Maximized);
    // Section and key match in any letter case, and a number other than one, here 5, counts as
    // true.
    EXPECT_TRUE(Read("[location]\r\nmaximized=5\r\n").Maximized);
    EXPECT_FALSE(Read("[Location]\r\nMaximized=0\r\n").Maximized);
    EXPECT_FALSE(Read("[Location]\r\nMaximized=yes\r\n").Maximized);
}

TEST_F(MaximizedKey, TheNormalPlaceAndTheStateGoBackAsTheyCame) {
    for (const bool maximized : {true, false}) {
        PlaceHost host;
        host.bounds = {120, 200, 500, 700, maximized};
        SaveSettings(path_, Settings{}, host);
        const winsvc::ProfileFile file(path_);
        EXPECT_EQ(file.ReadString("Location", "Maximized", "<missing>"), maximized ? "1" : "0");
        // The normal height is written for a maximised frame too, so that it has a size to return
        // to.
        EXPECT_EQ(file.ReadString("Location", "Height", "<missing>"), "500");
        Settings settings;
        Session session;
        PlaceHost loaded;
        EXPECT_EQ(LoadSettings(path_, settings, session, loaded), std::nullopt);
        EXPECT_EQ(loaded.bounds, host.bounds);
    }
}

struct PlaceCase {
    const char* name;
    FrameBounds place;
    std::vector<ScreenArea> screens;
    FrameBounds expected;
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class BroughtOnScreenCases : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(BroughtOnScreenCases, Places) {
    EXPECT_EQ(BroughtOnScreen(GetParam().place, GetParam().screens), GetParam().expected);
}

// The order here is left, top, width, height, while FrameBounds goes top, left, height, width.
const ScreenArea kLeftScreen{0, 0, 1280, 1024};
const ScreenArea kRightScreen{1280, 0, 1920, 1080};

// A place that a screen shows in part stays: left 1200 on a screen 1280 wide still shows 80. One
// that shows nowhere goes to the nearest screen, 40 below and 3 right of its corner, so left 4000
// becomes 1280 + 3 = 1283. A frame larger than the screen is cut to its size and put at the
// corner.
INSTANTIATE_TEST_SUITE_P(
    FramePlace, BroughtOnScreenCases,
    ::testing::Values(
        PlaceCase{"on_the_screen", {300, 300, 400, 600}, {kLeftScreen}, {300, 300, 400, 600}},
        PlaceCase{
            "partly_off_stays", {-100, 1200, 400, 600}, {kLeftScreen}, {-100, 1200, 400, 600}},
        PlaceCase{"on_the_second_screen",
                  {100, 2000, 400, 600},
                  {kLeftScreen, kRightScreen},
                  {100, 2000, 400, 600}},
        PlaceCase{
            "right_of_a_removed_screen", {100, 2000, 400, 600}, {kLeftScreen}, {40, 3, 400, 600}},
        PlaceCase{"above_the_screen", {-3000, 5000, 400, 600}, {kLeftScreen}, {40, 3, 400, 600}},
        PlaceCase{"nearest_screen_taken",
                  {100, 4000, 400, 600},
                  {kLeftScreen, kRightScreen},
                  {40, 1283, 400, 600}},
        PlaceCase{
            "larger_than_the_screen", {5000, 5000, 3000, 4000}, {kLeftScreen}, {0, 0, 1024, 1280}},
        PlaceCase{
            "keeps_maximised", {5000, 0, 300, 400, true}, {kLeftScreen}, {40, 3, 300, 400, true}},
        PlaceCase{"no_screens", {5000, 5000, 300, 400}, {}, {5000, 5000, 300, 400}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quillbox
