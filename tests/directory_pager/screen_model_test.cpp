// SPDX-License-Identifier: GPL-3.0-or-later
// The cell model, safe screen text, the panel screen and the header rows.
#include "directory_pager/panel_header.h"
#include "directory_pager/panel_screen.h"
#include "dos_services/screen_cells.h"
#include "fake_pager_system.h"

#include <gtest/gtest.h>

namespace foliscan {
namespace {

using dossvc::ScreenImage;
using dossvc::ScreenText;

// Row 1 has room for three of the five characters from column 78, so D and E go on at column 1 of
// row 2 with the same attribute.
TEST(ScreenImage, PutRunsOnInReadingOrderAndStopsAtTheEnd) {
    ScreenImage image;
    image.Put(U"ABCDE", 78, 1, 0x30);
    EXPECT_EQ(image.RowText(1, 78, 80), "ABC");
    EXPECT_EQ(image.RowText(2, 1, 3), "DE ");
    EXPECT_EQ(image.at(1, 2).attr, 0x30);
    // Columns 79 and 80 of the last row take X and Y; Z has no cell and is dropped.
    image.Put(U"XYZ", 79, 25, 0x0F); // nothing past row 25, column 80
    EXPECT_EQ(image.RowText(25, 79, 80), "XY");
    // One Put writes at most 79 characters, so column 80 stays blank and the row does not run over
    // into row 11.
    image.Put(std::u32string(100, U'#'), 1, 10, 0x07); // cut to 79 characters
    EXPECT_EQ(image.at(79, 10).ch, U'#');
    EXPECT_EQ(image.at(80, 10).ch, U' ');
}

// Each refused character turns into one "?", so the text keeps its columns. A wide character takes
// two: itself and kWideTail, which makes the length of the result equal the columns it fills.
TEST(ScreenText, UnsafeCharactersNeverReachTheTerminal) {
    struct Case {
        const char* utf8;
        std::u32string columns;
    } cases[] = {
        {"plain", U"plain"},
        {"tab\there", U"tab?here"},
        {"\x1b]0;title\x07", U"?]0;title?"},
        {"c1\xc2\x9b", U"c1?"},                       // C1 control (CSI)
        {"rtl\xe2\x80\xaeoverride", U"rtl?override"}, // right-to-left override
        {"e\xcc\x81", U"e?"},                         // combining mark on its own column
        {"\xc3\xa9t\xc3\xa9", U"\u00e9t\u00e9"},
        {"bad\xc3", U"bad?"},
        {"\xe6\x97\xa5", std::u32string{U'\u65e5', dossvc::kWideTail}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScreenText(c.utf8), c.columns) << c.utf8;
}

// The panel works on references to cells and display, so they must be declared before it. Tests
// change the cells directly to prepare the screen before they call InitScreen.
struct PanelFixture : ::testing::Test {
    dossvc::ScreenCells cells;
    testing::CountingDisplay display;
    PanelScreen panel{cells, display};
};

TEST_F(PanelFixture, ColoursAndMonochrome) {
    panel.InitScreen();
    EXPECT_EQ(panel.PanelAttr(), 0x30);
    EXPECT_EQ(panel.HighAttr(), 0x3E);
    cells.monochrome = true;
    // Run again after the flag has changed, so that the attributes are those of the new mode.
    panel.InitScreen();
    EXPECT_EQ(panel.PanelAttr(), 0x70);
    EXPECT_EQ(panel.HighAttr(), 0x0F);
}

TEST_F(PanelFixture, HeaderRows) {
    // Columns 1 to 17 belong to the screen as it was before, and no header row may write there.
    cells.image.Put(U"kept", 1, 1, 0x07);
    panel.InitScreen();
    DrawHeader(panel, "/home/ann/*.*", {2005, 1, 5});
    ShowVolume(panel, std::string("MYDISK12345"));
    // A reference to the live screen: the second DrawHeader below shows through it without another
    // call.
    const ScreenImage& screen = panel.Screen();
    EXPECT_EQ(screen.RowText(1, 1, 17), "kept             ");
    EXPECT_EQ(screen.RowText(1, 18),
              " Foliscan  Jan 5, 2005  Pages through a directory, 20 a screen.");
    EXPECT_EQ(screen.at(18, 1).attr, 0x3E);
    EXPECT_EQ(screen.at(40, 1).attr, 0x30); // the notice from column 40
    DrawHeader(panel, "/", {2005, 9, 30});  // a longer date covers the notice's first space
    EXPECT_EQ(screen.RowText(1, 27, 42), "  Sep 30, 2005 P");
    // "  Sep 30, 2005" is one character longer than the first date, so the highlight now reaches
    // column 40.
    EXPECT_EQ(screen.at(40, 1).attr, 0x3E);
    DrawHeader(panel, "/home/ann/*.*", {2005, 1, 5});
    ShowVolume(panel, std::string("MYDISK12345"));
    EXPECT_EQ(screen.RowText(2, 18), " Dir: /home/ann/*.*" + std::string(44, ' '));
    // The mask starts here, after the six characters of " Dir: ".
    EXPECT_EQ(screen.at(24, 2).attr, 0x3E);
    EXPECT_EQ(screen.RowText(3, 18),
              " Volume Label: MYDISK12345    Page:     [Arch,Dir,Hid,R/o,Sys] ");
    EXPECT_EQ(panel.PageImage(), screen);
}

TEST_F(PanelFixture, LongMaskShowsItsEndOnRowTwoAndNoLabelIsBlank) {
    cells.image.Put(U"kept", 1, 3, 0x07);
    panel.InitScreen();
    // 6 + 60 + 11 = 77 characters, more than the 57 columns from 24 to 80.
    const std::string mask = "/home/" + std::string(60, 'm') + "/last/*.txt";
    DrawHeader(panel, mask, {2024, 12, 25});
    ShowVolume(panel, std::nullopt);
    EXPECT_EQ(panel.Screen().RowText(2, 24), "..." + std::string(43, 'm') + "/last/*.txt");
    EXPECT_EQ(panel.Screen().RowText(3, 1, 4), "kept");
    EXPECT_EQ(panel.Screen().RowText(3, 18, 31), " Volume Label:");
    // Without a label its place is blank, but the caption stays.
    EXPECT_EQ(panel.Screen().RowText(3, 33, 44), std::string(12, ' '));
    EXPECT_EQ(DateLine({2024, 12, 25}), "  Dec 25, 2024");
}

TEST(HeaderMask, FitsTheRowOrShowsTheEnd) {
    struct Case {
        std::string mask;
        std::u32string shown;
    };
    // One character more and the start must go: 58 columns become "..." and the last 54. If a wide
    // character straddles that cut, only its tail would be left, so it is dropped and the result
    // has 56 columns instead of 57.
    const std::string fits = "/" + std::string(56, 'a'); // 57 columns: the whole row
    const Case cases[] = {
        {"/d/*.*", U"/d/*.*"},
        {fits, dossvc::ScreenText(fits)},
        {fits + "b", U"..." + std::u32string(53, U'a') + U"b"},
        // A wide character cut in half at the start of the end shown goes whole.
        {"/" + std::string(55, 'a') + "\xe6\x97\xa5" + std::string(53, 'c'),
         U"..." + std::u32string(53, U'c')},
        {"/" + std::string(55, 'a') + "\xe6\x97\xa5" + std::string(52, 'c'),
         U"...\u65e5" + std::u32string{dossvc::kWideTail} + std::u32string(52, U'c')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HeaderMask(c.mask), c.shown) << c.mask;
}

// The memory text starts at column 52 when the disk text ends before it, otherwise one blank after
// the disk text. With 36 columns of disk text and a blank, "RAM for load: 23983428.0 K." would
// need 64 columns, one more than the panel has; without the decimal it takes 62.
TEST_F(PanelFixture, DiskInfoRow) {
    struct Case {
        std::string freeSpace;
        std::optional<std::uint64_t> ram;
        std::string row;
    } cases[] = {
        {" Free disk space: 512000 bytes.", 567,
         " Free disk space: 512000 bytes.   RAM for load: 567.0 K.       "},
        {" Free disk space:     12 bytes.", std::nullopt, " Free disk space:     12 bytes."},
        // Nine digits end at column 51: the memory text still starts at column 52.
        {" Free disk space: 123456789 bytes.", 567,
         " Free disk space: 123456789 bytes.RAM for load: 567.0 K.       "},
        // A gigabyte figure: the memory text moves after it.
        {" Free disk space: 85277089792 bytes.", 567,
         " Free disk space: 85277089792 bytes. RAM for load: 567.0 K.   "},
        // Both long: the decimal goes, so both stay whole.
        {" Free disk space: 85277089792 bytes.", 23983428,
         " Free disk space: 85277089792 bytes. RAM for load: 23983428 K."},
        {std::string(" Can't calc free space on drive."), 1024,
         " Can't calc free space on drive.  RAM for load: 1024.0 K.      "},
    };
    for (const auto& c : cases) {
        // Looks at the table itself: a row that has a memory text, and a disk text of at most 34
        // characters, must have "RAM " at column 52. Rows with a longer disk text are exempt,
        // since there the memory text moves.
        if (c.row.size() > 52 - 18 && c.freeSpace.size() <= 52 - 18) {
            EXPECT_EQ(c.row.substr(52 - 18, 4), "RAM "); // column 52
        }
        std::string expected = c.row;
        // The rows in the table may stop at their last character; the real row is always filled to
        // the panel's 63 columns.
        expected.resize(63, ' ');
        EXPECT_EQ(dossvc::Utf8Text(DiskInfoRow({c.freeSpace, c.ram})), expected);
    }
    testing::FakePagerSystem system;
    // The same line built from the fake's disk figures, 1 * 1000 * 512, rather than from a given
    // text.
    const DiskInfo info = ReadDiskInfo(system, "/d/*.*");
    EXPECT_EQ(info.freeSpace, " Free disk space: 512000 bytes.");
}

} // namespace
} // namespace foliscan
