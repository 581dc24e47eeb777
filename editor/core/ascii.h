// SPDX-License-Identifier: GPL-3.0-or-later
// ASCII's letters, digits and hex digits, for the readers of markup and references: bytes
// above 127 are none of them, whatever the locale.
#pragma once

namespace quillbox {

inline bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// A hex digit's value, or -1 for any other byte.
inline int HexValue(char c) {
    if (IsAsciiDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace quillbox
