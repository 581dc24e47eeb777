// SPDX-License-Identifier: GPL-3.0-or-later
#include "directory_pager/entry_text.h"
#include "dos_services/screen_cells.h"
#include "fake_pager_system.h"

#include <gtest/gtest.h>

namespace foliscan {
namespace {

using testing::Dir;
using testing::File;

// Fixes the text of a directory entry column by column, first each field and then whole lines.
// Time, date, size and attribute fields are compared as they are, while names and lines hold one
// element per screen column and go through Text to become UTF-8. Spaces in the expected strings
// count, since a field of the wrong width would shift what follows it.
std::string Text(const std::u32string& columns) {
    return dossvc::Utf8Text(columns);
}

// Hours from 13 lose 12 and noon stays 12, but midnight is shown as 0, not 12. The hour is padded
// to two columns with a space, the minute with a zero.
TEST(EntryText, TimeField) {
    struct Case {
        int hour, minute;
        const char* shown;
    } cases[] = {
        {12, 30, "12:30 pm"}, {0, 5, " 0:05 am"},  {13, 7, " 1:07 pm"},
        {11, 59, "11:59 am"}, {23, 0, "11:00 pm"}, {0, 0, " 0:00 am"},
    };
    // The 58 seconds must neither show nor round the minute up.
    for (const auto& c : cases)
        EXPECT_EQ(TimeField(dossvc::PackDosTime(c.hour, c.minute, 58)), c.shown)
            << c.hour << ":" << c.minute;
}

// The year is taken modulo 100 without a leading zero, so 2005 shows as 5 and 2107 as 7. The whole
// date is right-aligned in eight columns.
TEST(EntryText, DateField) {
    struct Case {
        int year, month, day;
        const char* shown;
    } cases[] = {
        {1993, 3, 4, "  3/4/93"}, {2005, 1, 5, "   1/5/5"},  {1999, 12, 31, "12/31/99"},
        {1980, 1, 1, "  1/1/80"}, {2019, 10, 9, " 10/9/19"}, {2107, 12, 31, " 12/31/7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateField(dossvc::PackDosDate(c.year, c.month, c.day)), c.shown) << c.year;
}

// A size over eight digits is divided by 1024, dropping the remainder, until seven digits and a
// unit letter suffice. 10239998976 is exactly 9999999K; 10240000000 would be 10000000K, one digit
// too many, so it becomes 9765M.
TEST(EntryText, SizeField) {
    struct Case {
        std::uint64_t size;
        bool directory;
        const char* shown;
    } cases[] = {
        {0, false, "       0"},
        {99'999'999, false, "99999999"},
        {100'000'000, false, "  97656K"},
        {123'456'789, false, " 120563K"},
        {10'239'998'976ULL, false, "9999999K"},
        {10'240'000'000ULL, false, "   9765M"},
        {50ULL << 40, false, "  51200G"},
        {4096, true, "subdirec"},
        {0, true, "subdirec"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SizeField(c.size, c.directory), c.shown) << c.size;
}

// Each letter has its own column, left blank when the attribute is clear, so RS alone keeps three
// leading spaces.
TEST(EntryText, AttributeField) {
    struct Case {
        std::uint8_t attributes;
        const char* shown;
    } cases[] = {
        {0, "     "},
        {dossvc::kArchive, "A    "},
        {dossvc::kDirectory | dossvc::kHidden, " DH  "},
        {dossvc::kReadOnly | dossvc::kSystem, "   RS"},
        {0x3F & ~dossvc::kVolumeLabel, "ADHRS"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AttributeField(c.attributes), c.shown);
}

// A stem of up to eight columns is padded so that the dot falls in column 9. Longer stems are not
// aligned, and a result over twelve columns keeps eleven and ends in the mark.
TEST(EntryText, NameFieldAlignsTheDotAndMarksCutNames) {
    struct Case {
        const char* name;
        const char* shown;
    } cases[] = {
        {".", "        .   "},
        {"..", "        ..  "},
        {"A.TXT", "A       .TXT"},
        {"AUTOEXEC.BAT", "AUTOEXEC.BAT"},
        {"README", "README      "},
        {".bashrc", ".bashrc     "},  // a leading dot is no extension dot
        {"a.tar.gz", "a.tar   .gz "}, // the last dot is the one aligned
        {"file.", "file    .   "},
        {"with space.txt", "with space.~"}, // too long: cut, marked with "~"
        {"abcdefghijklm", "abcdefghijk~"},
        {"abc.html", "abc     .ht~"},
        {"ctl\x01\x1b[2J.t", "ctl??[2J.t  "}, // control codes never reach the terminal
        {"\xff\xfe.x", "??      .x  "},       // bytes that are no UTF-8
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(NameField(c.name)), c.shown) << c.name;
}

TEST(EntryText, WideCharactersTakeTwoColumns) {
    const std::u32string field = NameField("日本.txt");
    ASSERT_EQ(field.size(), 12u);
    EXPECT_EQ(field[1], dossvc::kWideTail);
    EXPECT_EQ(field[8], U'.'); // dot in column 9 after four columns of name and 4 spaces
    // A wide character that would straddle the cut goes with it.
    const std::u32string cut = NameField("abcdefghij日本");
    // The ten letters leave columns 11 and 12. The mark needs the last one, so the wide character
    // does not fit and column 11 becomes a space.
    EXPECT_EQ(Text(cut), "abcdefghij ~");
}

TEST(EntryText, WholeLinesColumnForColumn) {
    dossvc::DirEntry entry = File("REPORT.DOC", 1234, dossvc::kArchive | dossvc::kReadOnly);
    entry.date = dossvc::PackDosDate(1993, 11, 27);
    entry.time = dossvc::PackDosTime(0, 5, 0);
    const std::u32string text = EntryText(entry);
    EXPECT_EQ(Text(text), "REPORT  .DOC     1234  11/27/93   0:05 am  [A  R ]");
    EXPECT_EQ(text.size(), static_cast<std::size_t>(kEntryTextWidth));

    // The number, colon and space take eight columns before the entry text, and five trailing
    // spaces belong to the line's width.
    const std::u32string line = ListingLine(7, Dir("SUB"));
    EXPECT_EQ(Text(line), "     7: SUB          subdirec     1/5/5   1:07 pm  [ D   ]     ");
    EXPECT_EQ(line.size(), static_cast<std::size_t>(kListingLineWidth));
    // Numbers past three digits (plain listings) take the leading spaces.
    EXPECT_EQ(Text(ListingLine(123456, Dir("SUB"))).substr(0, 8), "123456: ");
}

} // namespace
} // namespace foliscan
