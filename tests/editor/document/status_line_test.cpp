// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/status_line.h"

#include <gtest/gtest.h>

namespace quillbox {
namespace {

// Compares the captions of the status line with exact strings, leading spaces included. The number
// field sets the form: RightAligned2 pads 8 to two places but lets 100 through whole, FirstTwo
// keeps two characters, so 100 becomes 10 and -1 stays, and Whole cuts nothing. Carriage return
// with line feed gives an empty caption.
TEST(StatusCaptions, NumbersAsEachPanelShowsThem) {
    struct Case {
        // The captions are made while the table is filled, so calls to different functions fit in
        // one list of string pairs.
        std::string got, want;
    } cases[] = {
        {LineColumnCaption(1, 1), " 1 : 1"},
        {LineColumnCaption(120, 37), " 120 : 37"},
        {TabCaption(8, NumberField::RightAligned2), " Tab:  8"},
        {TabCaption(8, NumberField::FirstTwo), " Tab: 8"},
        {TabCaption(100, NumberField::FirstTwo), " Tab: 10"},
        {TabCaption(100, NumberField::RightAligned2), " Tab: 100"},
        {TabCaption(-1, NumberField::FirstTwo), " Tab: -1"},
        {TabCaption(4, NumberField::Whole), " Tab: 4"},
        {WindowNumberCaption(3), "  W #: 3"},
        {WordWrapCaption(true, 72, NumberField::FirstTwo), " WW: 72"},
        {WordWrapCaption(true, 5, NumberField::RightAligned2), " WW:  5"},
        {WordWrapCaption(true, 123, NumberField::FirstTwo), " WW: 12"},
        {WordWrapCaption(true, 123, NumberField::Whole), " WW: 123"},
        {WordWrapCaption(false, 72, NumberField::Whole), " WW: OFF"},
        {InsertCaption(false), " INS"},
        {InsertCaption(true), " OVR"},
        {DirtySpacesCaption(true), " DS: ON"},
        {DirtySpacesCaption(false), " DS: OFF"},
        {LineEndsCaption(LineEnds::Lf), " LF"},
        {LineEndsCaption(LineEnds::CrLf), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
}

} // namespace
} // namespace quillbox
