// SPDX-License-Identifier: GPL-3.0-or-later
// The typing aids of the Edit menu (pairs and the hyphenator) and the HTML character
// references of the Txt Keys menu. References are typed through the typing engine, so
// word wrap, overwrite and Danger mode apply to them as to typed text.
#pragma once

#include "editor/markup/markup_context.h"

#include <string_view>

namespace quillbox {

// The control codes whose inserts give the Edit menu's pairs, caret between them.
namespace pair_code {
inline constexpr int kParentheses = 16; // Ctrl+P
inline constexpr int kBrackets = 2;     // Ctrl+B
inline constexpr int kQuotes = 17;      // Ctrl+Q
inline constexpr int kMailItalics = 1;  // Ctrl+A
} // namespace pair_code

// The character references of the Txt Keys menu.
namespace reference {
inline constexpr const char* kLeftAngle = "&#60;";
inline constexpr const char* kRightAngle = "&#62;";
inline constexpr const char* kAmpersand = "&#38;";
inline constexpr const char* kDoubleQuote = "&#34;";
inline constexpr const char* kLeftDoubleQuote = "&#147;";
inline constexpr const char* kRightDoubleQuote = "&#148;";
inline constexpr const char* kLeftSingleQuote = "&#145;";
inline constexpr const char* kRightSingleQuote = "&#146;";
inline constexpr const char* kNoBreakSpace = "&#160;";
} // namespace reference

// Types a pair's control code through the key chain; the typing engine expands it.
void TypePair(KeyChain& keys, int code);
// "- ", typed, the caret after the space.
void TypeHyphenator(KeyChain& keys);
// Types one reference, as one undo step.
void TypeReference(KeyChain& keys, std::string_view reference);
// "&#;" typed, then one Left at once: the caret before ";".
void TypeGeneralReference(KeyChain& keys);

// Space: asks how many no-break spaces and types that many references with word wrap
// suspended (its check mark and panel untouched). Cancel, an empty answer or a count of 0
// or less types nothing; an answer that is not a whole number throws the conversion
// error. When the document cannot take another reference it stops and beeps once.
void TypeNoBreakSpaces(const MarkupContext& m);

} // namespace quillbox
