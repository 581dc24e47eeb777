// SPDX-License-Identifier: GPL-3.0-or-later
// The markup menus' titles, item captions and shortcuts, each written once. A "|" in a
// caption is part of it; the Edit-menu captions carry their key names as text.
#pragma once

namespace quillbox::markup_menu_text {

// HT&ML, in menu order.
inline constexpr const char* kHtmlMenu = "HT&ML";
// In a Qt menu the ampersand is not shown; it makes the letter after it the mnemonic, here the
// first o.
inline constexpr const char* kCommentItem = "C&omment";
inline constexpr const char* kHtmlBlockItem = "HTML Blo&ck";
inline constexpr const char* kHeadBlockItem = "Hea&d Block";
inline constexpr const char* kTitleItem = "&Title";
inline constexpr const char* kBodyBlockItem = "Bod&y Block";
inline constexpr const char* kCenterItem = "&Center";
// In this menu an item has either a mnemonic or a shortcut, not both, so those with a Ctrl key
// have no ampersand.
inline constexpr const char* kPreformatItem = "Preformat";
inline constexpr const char* kPreformatShortcut = "Ctrl+T";
inline constexpr const char* kHeadingItem = "Heading";
inline constexpr const char* kHeadingShortcut = "Ctrl+H";
inline constexpr const char* kHorizLineItem = "&Horiz. Line";
inline constexpr const char* kCustomLineItem = "C&ustom Line";
inline constexpr const char* kLineBreakItem = "LineBreak";
inline constexpr const char* kLineBreakShortcut = "Ctrl+K";
inline constexpr const char* kParagraphItem = "Paragraph";
inline constexpr const char* kParagraphShortcut = "Ctrl+R";
inline constexpr const char* kLineIndentItem = "&Line Indent";
// The command behind this caption writes EM, and the one behind Bold writes STRONG.
inline constexpr const char* kItalicsItem = "Italics (und)";
inline constexpr const char* kItalicsShortcut = "Ctrl+I";
inline constexpr const char* kBoldItem = "Bold (und)";
// Bold is on Ctrl+L; the Edit menu's caption for Brackets already names ^B.
inline constexpr const char* kBoldShortcut = "Ctrl+L";
inline constexpr const char* kAnchorItem = "&Anchor";
inline constexpr const char* kImageItem = "&Image";
inline constexpr const char* kBulletedListItem = "&Bulleted List";
inline constexpr const char* kNumberedListItem = "&Numbered List";
inline constexpr const char* kListItemItem = "List Item";
inline constexpr const char* kListItemShortcut = "Ctrl+J";

// The Edit menu's markup items, in menu order after "&Delete Line".
inline constexpr const char* kParenthesesItem = "Pa&rentheses          ^P  or  ^(";
// The caret sign stands for Ctrl. The gap is made of spaces, not a tab, which Qt would take as the
// start of the shortcut column.
inline constexpr const char* kBracketsItem = "&Brackets                ^B  or  ^[";
// The backslash only escapes the quote for C++; the menu shows a single quote mark after the caret
// sign.
inline constexpr const char* kQuotesItem = "&Quotes                   ^Q  or  ^\"";
inline constexpr const char* kMailItalicsItem = "e&mail Italics           ^A";
inline constexpr const char* kHyphenatorItem = "&Hyphenator            ^hyphen";
// ^S is code 19, the one TypeStartTag sends, and ^X below is code 24 for TypeEndTag.
inline constexpr const char* kStartTagItem = "HTML Start Ta&g      <|>  ^S";
inline constexpr const char* kEndTagItem = "HTML &End Tag       </|> ^X";

// Txt &Keys, in menu order.
inline constexpr const char* kSymbolsMenu = "Txt &Keys";
// No mnemonic, since the item is a heading and has nothing to run.
inline constexpr const char* kSymbolsHeading = "HTML symbols in text";
inline constexpr const char* kGeneralSymbolItem = "&General Symbol";
inline constexpr const char* kLeftAngleItem = "&Left Angle Bracket";
inline constexpr const char* kRightAngleItem = "&Right Angle Bracket";
inline constexpr const char* kAmpersandItem = "&Ampersand";
inline constexpr const char* kDoubleQuoteItem = "Double &Quote (\")";
// The left and right forms share their words, so the mnemonic moves along: D and b for the double
// quotes, S and n for the single ones. With G, L, R, A, Q and P, each letter is used once in this
// menu; a new item needs a free one.
inline constexpr const char* kLeftDoubleQuoteItem = "L-&Dbl Quote";
inline constexpr const char* kRightDoubleQuoteItem = "R-D&bl Quote";
inline constexpr const char* kLeftSingleQuoteItem = "L-&Sngl Quote";
inline constexpr const char* kRightSingleQuoteItem = "R-S&ngl Quote";
inline constexpr const char* kRightSingleQuoteShortcut = "Ctrl+N";
inline constexpr const char* kSpaceItem = "S&pace";
// Ctrl+V here, and Ctrl+C for the braces, are markup commands, not paste and copy. Qt treats a
// sequence shared by two active actions as ambiguous and triggers neither.
inline constexpr const char* kSpaceShortcut = "Ctrl+V";

// &RTF, in menu order.
inline constexpr const char* kRtfMenu = "&RTF";
inline constexpr const char* kRtfSetupItem = "SetUp: WW off, DS on";
inline constexpr const char* kBracesItem = "{|} ";
inline constexpr const char* kBracesShortcut = "Ctrl+C";
inline constexpr const char* kTopicBlockItem = "Topic Block";
inline constexpr const char* kFontTableItem = "Font Table";
// The doubled backslash is one character in the menu. The caption is only a label: the inserted
// word comes from rtf_word::kDeff, so editing one does not change the other.
inline constexpr const char* kDeffItem = "\\dff";
inline constexpr const char* kColorTableItem = "Color Table";
inline constexpr const char* kPictureItem = "Picture by Ref.";
inline constexpr const char* kSuperItem = "\\super";
// The label shows the opening of the group only; InsertFootnote makes the text.
inline constexpr const char* kFootnoteItem = "{\\&footnote";
inline constexpr const char* kPageItem = "\\&page";
// P already belongs to the page item, so the mnemonic is the r. In the same way plain uses its n,
// because l is taken by line.
inline constexpr const char* kParItem = "\\pa&r";
inline constexpr const char* kTabItem = "\\&tab";
inline constexpr const char* kLineItem = "\\&line";
inline constexpr const char* kPlainItem = "\\plai&n";
inline constexpr const char* kKeepItem = "\\&keep";
inline constexpr const char* kStrikeItem = "\\strike";
inline constexpr const char* kUldbItem = "\\&uldb";
inline constexpr const char* kHiddenItem = "\\&v (hidden)";

} // namespace quillbox::markup_menu_text
