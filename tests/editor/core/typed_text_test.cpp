// SPDX-License-Identifier: GPL-3.0-or-later
// Typed text (UTF-8) as the bytes it goes into a document as, for each display encoding.
#include "editor/core/typed_text.h"

#include <gtest/gtest.h>

namespace quillbox {
namespace {

TEST(TypedText, TypedCharactersGoInAsTheDisplaysBytes) {
    struct Case {
        std::string typed;
        std::string utf8;
        std::string windows1252;
        int leftOutOfWindows1252;
    } cases[] = {
        {"a", "a", "a", 0},
        {"\xC3\xBC", "\xC3\xBC", "\xFC", 0},             // ü
        {"\xE2\x82\xAC", "\xE2\x82\xAC", "\x80", 0},     // €
        {"\xC5\x82", "\xC5\x82", "", 1},                 // ł: not in the code page
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", "", 1}, // beyond the first plane
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xE9 \x80", 0},
        {"a\xC5\x82"
         "b\xC5\x82",
         "a\xC5\x82"
         "b\xC5\x82",
         "ab", 2},
        {"", "", "", 0},
    };
    for (const auto& c : cases) {
        const DocumentBytes utf8 = TypedTextBytes(c.typed, DisplayEncoding::Utf8);
        EXPECT_EQ(utf8.bytes, c.utf8) << c.typed;
        EXPECT_EQ(utf8.leftOut, 0) << c.typed;
        const DocumentBytes cp = TypedTextBytes(c.typed, DisplayEncoding::Windows1252);
        EXPECT_EQ(cp.bytes, c.windows1252) << c.typed;
        EXPECT_EQ(cp.leftOut, c.leftOutOfWindows1252) << c.typed;
    }
}

TEST(TypedText, BytesThatAreNoUtf8AreLeftOutOfEitherDocument) {
    // A surrogate's bytes, a lone continuation byte, a lead byte cut short.
    for (const auto encoding : {DisplayEncoding::Utf8, DisplayEncoding::Windows1252}) {
        const DocumentBytes out = TypedTextBytes("a\xED\xA0\x80"
                                                 "b\x80"
                                                 "c\xC3",
                                                 encoding);
        EXPECT_EQ(out.bytes, "abc");
        EXPECT_EQ(out.leftOut, 5); // each byte of them
    }
}

} // namespace
} // namespace quillbox
