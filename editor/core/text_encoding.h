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

// The bytes a typed character goes in as; empty when the encoding cannot hold it.
std::string CharacterBytes(char32_t ch, DisplayEncoding encoding);

} // namespace quillbox
