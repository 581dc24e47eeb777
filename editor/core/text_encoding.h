// SPDX-License-Identifier: GPL-3.0-or-later
// How a document's bytes are read as characters on screen. The document itself is bytes;
// its display is chosen once, when its window opens it: UTF-8 when the bytes are valid
// UTF-8 (an empty, new document too), otherwise Windows-1252, one character per byte.
#pragma once

#include <string>
#include <string_view>

namespace quillbox {

enum class DisplayEncoding { Utf8, Windows1252 };

bool IsValidUtf8(std::string_view bytes);

// The length of the well-formed UTF-8 character at bytes[i], and that character in ch; 0
// when the bytes there are none (overlong forms and surrogates included).
std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t i, char32_t& ch);

// The bytes of a UTF-8 text's first count characters: a text cut there is never cut
// inside a character. A byte that is no UTF-8 counts as one character.
std::size_t Utf8PrefixLength(std::string_view text, std::size_t count);
DisplayEncoding DisplayEncodingOf(std::string_view bytes);

// The character a Windows-1252 byte stands for. The five bytes the code page leaves
// undefined stand for the control characters of the same number, so every byte has one.
char32_t Windows1252Character(unsigned char byte);
// The Windows-1252 byte of a character, or -1 when the code page lacks it.
int Windows1252Byte(char32_t ch);

// The UTF-8 bytes of a character; empty for a surrogate or a value past U+10FFFF.
std::string Utf8Bytes(char32_t ch);

// Windows-1252 text as UTF-8, and back; a character the code page lacks becomes "?".
std::string Windows1252ToUtf8(std::string_view bytes);
std::string Utf8ToWindows1252(std::string_view utf8);

} // namespace quillbox
