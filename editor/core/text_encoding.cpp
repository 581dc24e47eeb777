// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/core/text_encoding.h"

#include <array>

namespace quillbox {

namespace {

// Windows-1252's bytes 0x80..0x9F; the undefined ones keep their own value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

} // namespace

// The caller keeps i below bytes.size(), since the lead byte is read unchecked. The lead byte
// gives the length, the top bits of the character and the smallest value that length may hold;
// each further byte adds six bits. E2 82 AC goes 0x2, 0x82, 0x20AC. After a return of 0, ch may
// hold a partial value and means nothing.
std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t i, char32_t& ch) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
    const unsigned char lead = at(0);
    std::size_t length = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        ch = lead;
        // C0 and C1 are left out because they could only begin overlong forms of ASCII, and F5 and
        // up because they would pass U+10FFFF.
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, ch = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, ch = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, ch = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // Has to come before the loop, which reads the following bytes without a bounds check.
    // Subtracting from the size also avoids an overflow in i + length.
    if (bytes.size() - i < length) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if (!IsContinuation(at(k))) return 0;
        ch = (ch << 6) | (at(k) & 0x3F);
    }
    // The lead byte alone can't rule these out: E0 80 80 decodes to 0, below 0x800, and F4 90 80
    // 80 to 0x110000.
    if (ch < min || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return 0;
    return length;
}

// Stops at the end of the text, so the result never exceeds text.size() and can go straight to
// substr. With "aéb" and a count of 2 it returns 3: one byte for "a", two for "é".
std::size_t Utf8PrefixLength(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    char32_t ch = 0;
    for (; count > 0 && i < text.size(); --count) {
        const std::size_t length = Utf8SequenceAt(text, i, ch);
        i += length == 0 ? 1 : length;
    }
    return i;
}

bool IsValidUtf8(std::string_view bytes) {
    char32_t ch = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = Utf8SequenceAt(bytes, i, ch);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// One malformed sequence anywhere turns the whole text to Windows-1252; the two readings are never
// mixed.
DisplayEncoding DisplayEncodingOf(std::string_view bytes) {
    return IsValidUtf8(bytes) ? DisplayEncoding::Utf8 : DisplayEncoding::Windows1252;
}

char32_t Windows1252Character(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : byte;
}

int Windows1252Byte(char32_t ch) {
    // U+0080 to U+009F don't map straight across, because the code page uses most of those bytes
    // for other characters. They go through the table: U+20AC gives 0x80, U+0081 gives 0x81, and
    // U+0080, which the table lacks, gives -1.
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<int>(ch);
    for (std::size_t k = 0; k < kHighControls.size(); ++k)
        if (kHighControls[k] == ch) return static_cast<int>(0x80 + k);
    return -1;
}

std::string Utf8Bytes(char32_t ch) {
    std::string out;
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        // U+00FC, for example: 0xFC >> 6 is 3, giving C3, and the low six bits 0x3C give BC.
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        if (ch >= 0xD800 && ch <= 0xDFFF) return {};
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch <= 0x10FFFF) {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
    return out;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    // Only a lower bound: a byte from 0x80 up becomes two or three bytes.
    out.reserve(bytes.size());
    for (char b : bytes) {
        const char32_t ch = Windows1252Character(static_cast<unsigned char>(b));
        if (ch < 0x80)
            out += b;
        else
            out += Utf8Bytes(ch);
    }
    return out;
}

std::string Utf8ToWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    char32_t ch = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = Utf8SequenceAt(utf8, i, ch);
        const int byte = length == 0 ? -1 : Windows1252Byte(ch);
        // A malformed byte gives one "?" and moves on by one, so the loop always advances and
        // decoding resumes at the very next byte.
        out += byte < 0 ? '?' : static_cast<char>(byte);
        i += length == 0 ? 1 : length;
    }
    return out;
}

} // namespace quillbox
