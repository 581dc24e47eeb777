// SPDX-License-Identifier: GPL-3.0-or-later
// Key codes inside the editor: the Windows virtual-key codes, a real key's code taken
// from its position on a US keyboard.
#pragma once

namespace quillbox::vk {

inline constexpr int Back = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Shift = 16;
inline constexpr int Control = 17;
inline constexpr int Menu = 18; // Alt
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Prior = 33; // Page Up
inline constexpr int Next = 34;  // Page Down
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int Digit0 = 48;  // '0' .. '9' are 48 .. 57
inline constexpr int LetterA = 65; // 'A' .. 'Z' are 65 .. 90
inline constexpr int F1 = 112;
inline constexpr int F2 = 113;
inline constexpr int F8 = 119;
inline constexpr int Hyphen = 189;
inline constexpr int LeftBracket = 219;
inline constexpr int RightBracket = 221;
inline constexpr int Quote = 222;

} // namespace quillbox::vk

namespace quillbox {

// Modifier state of a key-down, as the key commands see it.
enum ShiftBits : unsigned { ssShift = 1u << 0, ssAlt = 1u << 1, ssCtrl = 1u << 2 };
using ShiftState = unsigned;

} // namespace quillbox
