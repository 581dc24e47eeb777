// SPDX-License-Identifier: GPL-3.0-or-later
// The HTML structure commands: page blocks, comment, title, headings, rules, breaks,
// paragraphs, list items, indentation and the Edit menu's two tag commands. Each leaves its
// text change as one undo step.
#pragma once

#include "editor/markup/markup_context.h"

#include <string>
#include <string_view>

namespace quillbox {

// The tags of the block commands.
namespace html_tag {
inline constexpr const char* kHtml = "HTML";
inline constexpr const char* kHead = "HEAD";
inline constexpr const char* kBody = "BODY";
inline constexpr const char* kCenter = "CENTER";
inline constexpr const char* kPreformat = "PRE";
inline constexpr const char* kBulletedList = "UL";
inline constexpr const char* kNumberedList = "OL";
} // namespace html_tag

// The block pattern: types "<tag>", inserts CR LF, types "</tag>", then Insert Line, so that
// the caret stands on an empty line between the two tags.
void TypeTagBlock(KeyChain& keys, std::string_view tag);

// "<!--  -->" with the caret between the two spaces.
void TypeComment(KeyChain& keys);
// "<TITLE></TITLE>" with the caret between the tags.
void TypeTitle(KeyChain& keys);
// Asks for the level and types "<Hn></Hn>" with the caret between the tags; Cancel beeps.
void TypeHeading(const MarkupContext& m);
// The level a Heading answer gives: its first character, by code, held to '1'..'6'.
char HeadingLevel(std::string_view answer);
// "<HR>", then a line end inserted.
void TypeRule(KeyChain& keys);
// Asks for the rule's four attributes and inserts the tag; Cancel at any step inserts
// nothing.
void InsertCustomRule(const MarkupContext& m);
// "<HR", one space and each non-empty attribute in turn, ">".
std::string ComposeRule(const std::string (&attributes)[4]);
// "<BR>" and "<P>", each followed by an inserted line end.
void TypeLineBreak(KeyChain& keys);
void TypeParagraph(KeyChain& keys);
// "<DT><DD>" and "<LI>".
void TypeLineIndent(KeyChain& keys);
void TypeListItem(KeyChain& keys);
// The Edit menu's tag commands: the typing engine's "<|>" (code 19) and "</|>" (code 24),
// typed through the key chain.
void TypeStartTag(KeyChain& keys);
void TypeEndTag(KeyChain& keys);

} // namespace quillbox
