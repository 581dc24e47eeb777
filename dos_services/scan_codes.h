// SPDX-License-Identifier: GPL-3.0-or-later
// DOS scan codes of the keys that arrive as an extended key (0, then the code).
#pragma once

namespace dossvc::scan {

inline constexpr int F1 = 59; // F1 .. F10 are 59 .. 68
inline constexpr int F6 = 64;
inline constexpr int Home = 71;
inline constexpr int Up = 72;
inline constexpr int PageUp = 73;
inline constexpr int Left = 75;
inline constexpr int Right = 77;
inline constexpr int End = 79;
inline constexpr int Down = 80;
inline constexpr int PageDown = 81;
inline constexpr int Insert = 82;
inline constexpr int Delete = 83;
inline constexpr int F11 = 133;
inline constexpr int F12 = 134;

} // namespace dossvc::scan
