// SPDX-License-Identifier: GPL-3.0-or-later
// Which display a document's bytes get, and the conversions between the two encodings.
#include "editor/core/text_encoding.h"

#include <gtest/gtest.h>

namespace quillbox {
namespace {

TEST(TextEncoding, ValidUtf8ChoosesTheUtf8Display) {
    struct Case {
        std::string bytes;
        bool valid;
    } cases[] = {
        {"", true},
        {"plain ASCII\r\n", true},
        {"\xC3\xBCmlaut", true},        // ü
        {"\xE2\x82\xAC 5", true},       // €
        {"\xF0\x9F\x98\x80", true},     // four bytes
        {"\xFCmlaut", false},           // Windows-1252 ü
        {"\xC3", false},                // cut short
        {"\xC3 x", false},              // lead without its continuation
        {"\x80", false},                // continuation alone
        {"\xC0\xAF", false},            // overlong
        {"\xED\xA0\x80", false},        // a surrogate
        {"\xF4\x90\x80\x80", false},    // past U+10FFFF
        {std::string("a\0b", 3), true}, // control codes are ASCII
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
        EXPECT_EQ(DisplayEncodingOf(c.bytes),
                  c.valid ? DisplayEncoding::Utf8 : DisplayEncoding::Windows1252)
            << c.bytes;
    }
}

TEST(TextEncoding, EveryWindows1252ByteRoundTripsThroughUtf8) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = Windows1252ToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(utf8));
    EXPECT_EQ(Utf8ToWindows1252(utf8), all);
    EXPECT_EQ(Windows1252ToUtf8("\x80\x93\xFC\x9F"), "\xE2\x82\xAC\xE2\x80\x9C\xC3\xBC\xC5\xB8");
    EXPECT_EQ(Windows1252Character(0x81), U'\u0081'); // undefined: its own control code
}

TEST(TextEncoding, ConversionToWindows1252MarksWhatItLacks) {
    EXPECT_EQ(Utf8ToWindows1252("\xC5\x82\xC3\xBC\xFF"), "?\xFC?"); // lacking, ü, no UTF-8
}

TEST(TextEncoding, APrefixEndsBetweenCharacters) {
    struct Case {
        std::string text;
        std::size_t count, bytes;
    } cases[] = {
        {"abc", 2, 2},
        {"abc", 9, 3},
        {"caf\xC3\xA9s", 4, 5},             // é is two bytes, one character
        {"\xE2\x82\xAC\xE2\x82\xAC", 1, 3}, // €
        {"\xF0\x9F\x98\x80x", 1, 4},
        {"\xFF\xC3\xA9", 1, 1}, // a byte that is no UTF-8 is one character
        {"\xC3", 1, 1},         // so is a character cut short
        {"", 3, 0},
        {"abc", 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8PrefixLength(c.text, c.count), c.bytes) << c.text << " " << c.count;
}

} // namespace
} // namespace quillbox
