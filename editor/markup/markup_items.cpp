// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/markup/markup_items.h"

#include "editor/markup/html_commands.h"
#include "editor/markup/inline_commands.h"
#include "editor/markup/markup_menu_texts.h"
#include "editor/markup/rtf_commands.h"
#include "editor/markup/text_symbols.h"

namespace quillbox {
namespace {

using M = const MarkupContext&;
using Kind = MarkupItem::Kind;

// The braces fill MarkupItem by position, so this order must follow its fields. Caption and
// shortcut are kept as pointers, not copied; the strings must outlive the item, as the constants
// passed here do.
MarkupItem Command(const char* caption, const char* shortcut,
                   std::function<void(const MarkupContext&)> run) {
    return {Kind::Command, caption, shortcut, std::move(run)};
}

// An item that runs nothing of its own: a separator, a heading, the RTF set-up.
MarkupItem Plain(Kind kind, const char* caption = nullptr) {
    // The function stays empty, and calling an empty std::function throws. Whoever runs an item
    // must look at its kind first.
    MarkupItem item;
    item.kind = kind;
    item.caption = caption;
    return item;
}

MarkupItem Separator() {
    return Plain(Kind::Separator);
}

MarkupItem Block(const char* caption, const char* tag, const char* shortcut = nullptr) {
    // The tag pointer is captured by value and read only when the item runs, long after this call
    // has returned, so it must point to a string of static lifetime. The context arrives at run
    // time, so a list is not tied to one editor.
    return Command(caption, shortcut, [tag](M m) { TypeTagBlock(m.keys, tag); });
}

MarkupItem Pair(const char* caption, int code) {
    // There is no shortcut argument: the captions of these items carry their key names as plain
    // text.
    return Command(caption, nullptr, [code](M m) { TypePair(m.keys, code); });
}

MarkupItem Reference(const char* caption, const char* text, const char* shortcut = nullptr) {
    return Command(caption, shortcut, [text](M m) { TypeReference(m.keys, text); });
}

MarkupItem Word(const char* caption, const char* text) {
    // This one works on the text control directly, whereas Group, Pair and Reference type through
    // the key chain.
    return Command(caption, nullptr, [text](M m) { InsertControlWord(m.control, text); });
}

MarkupItem Group(const char* caption, const char* head) {
    // The head is the start of the group, and TypeGroupSkeleton builds the rest around it when the
    // item runs.
    return Command(caption, nullptr, [head](M m) { TypeGroupSkeleton(m.keys, head); });
}

} // namespace

std::vector<MarkupItem> HtmlMenuItems() {
    using namespace markup_menu_text;
    // The order of the entries is the order in the menu, so moving a line moves the item. Block
    // entries share one routine and differ in their tag; the others have their own. Commands that
    // open a dialog or need the control get the whole context, while those that only type get just
    // its key chain.
    return {
        Command(kCommentItem, nullptr, [](M m) { TypeComment(m.keys); }),
        Block(kHtmlBlockItem, html_tag::kHtml),
        Block(kHeadBlockItem, html_tag::kHead),
        Command(kTitleItem, nullptr, [](M m) { TypeTitle(m.keys); }),
        Block(kBodyBlockItem, html_tag::kBody),
        Block(kCenterItem, html_tag::kCenter),
        Block(kPreformatItem, html_tag::kPreformat, kPreformatShortcut),
        Command(kHeadingItem, kHeadingShortcut, [](M m) { TypeHeading(m); }),
        Command(kHorizLineItem, nullptr, [](M m) { TypeRule(m.keys); }),
        Command(kCustomLineItem, nullptr, [](M m) { InsertCustomRule(m); }),
        Command(kLineBreakItem, kLineBreakShortcut, [](M m) { TypeLineBreak(m.keys); }),
        Command(kParagraphItem, kParagraphShortcut, [](M m) { TypeParagraph(m.keys); }),
        Command(kLineIndentItem, nullptr, [](M m) { TypeLineIndent(m.keys); }),
        Command(kItalicsItem, kItalicsShortcut, [](M m) { MarkEmphasis(m.keys); }),
        Command(kBoldItem, kBoldShortcut, [](M m) { MarkStrong(m.keys); }),
        Command(kAnchorItem, nullptr, [](M m) { InsertAnchor(m); }),
        Command(kImageItem, nullptr, [](M m) { InsertImage(m); }),
        Block(kBulletedListItem, html_tag::kBulletedList),
        Block(kNumberedListItem, html_tag::kNumberedList),
        Command(kListItemItem, kListItemShortcut, [](M m) { TypeListItem(m.keys); }),
    };
}

std::vector<MarkupItem> EditMenuItems() {
    using namespace markup_menu_text;
    // Every shortcut in this list is null, so the keys named in the captions are not bound through
    // these items. The four pairs differ only in the code they pass on; the two tag commands stand
    // apart below the separator.
    return {
        Pair(kParenthesesItem, pair_code::kParentheses),
        Pair(kBracketsItem, pair_code::kBrackets),
        Pair(kQuotesItem, pair_code::kQuotes),
        Pair(kMailItalicsItem, pair_code::kMailItalics),
        Command(kHyphenatorItem, nullptr, [](M m) { TypeHyphenator(m.keys); }),
        Separator(),
        Command(kStartTagItem, nullptr, [](M m) { TypeStartTag(m.keys); }),
        Command(kEndTagItem, nullptr, [](M m) { TypeEndTag(m.keys); }),
    };
}

std::vector<MarkupItem> SymbolsMenuItems() {
    using namespace markup_menu_text;
    // The heading and the separators have no command. Each Reference entry only hands its text to
    // TypeReference; the general symbol and the spaces need routines of their own. The spaces
    // command takes the whole context, the general symbol only the key chain. Two entries carry a
    // shortcut: the right single quote and the space.
    return {
        Plain(Kind::Heading, kSymbolsHeading),
        Separator(),
        Command(kGeneralSymbolItem, nullptr, [](M m) { TypeGeneralReference(m.keys); }),
        Separator(),
        Reference(kLeftAngleItem, reference::kLeftAngle),
        Reference(kRightAngleItem, reference::kRightAngle),
        Reference(kAmpersandItem, reference::kAmpersand),
        Reference(kDoubleQuoteItem, reference::kDoubleQuote),
        Reference(kLeftDoubleQuoteItem, reference::kLeftDoubleQuote),
        Reference(kRightDoubleQuoteItem, reference::kRightDoubleQuote),
        Reference(kLeftSingleQuoteItem, reference::kLeftSingleQuote),
        Reference(kRightSingleQuoteItem, reference::kRightSingleQuote, kRightSingleQuoteShortcut),
        Command(kSpaceItem, kSpaceShortcut, [](M m) { TypeNoBreakSpaces(m); }),
    };
}

std::vector<MarkupItem> RtfMenuItems() {
    using namespace markup_menu_text;
    // The set-up entry has a caption but an empty function, because the menus act on its kind
    // themselves. Below it, Group entries type a skeleton and Word entries insert one control
    // word. The deff word sits among the table groups, so the kind of helper cannot be told from
    // the position alone. Picture gets the whole context, while braces and footnote get only the
    // key chain.
    return {
        Plain(Kind::RtfSetup, kRtfSetupItem),
        Separator(),
        Command(kBracesItem, kBracesShortcut, [](M m) { SendBraces(m.keys); }),
        Separator(),
        Group(kTopicBlockItem, rtf_group::kTopic),
        Group(kFontTableItem, rtf_group::kFontTable),
        Word(kDeffItem, rtf_word::kDeff),
        Group(kColorTableItem, rtf_group::kColorTable),
        Separator(),
        Command(kPictureItem, nullptr, [](M m) { InsertPictureReference(m); }),
        Word(kSuperItem, rtf_word::kSuper),
        Command(kFootnoteItem, nullptr, [](M m) { InsertFootnote(m.keys); }),
        Separator(),
        Word(kPageItem, rtf_word::kPage),
        Word(kParItem, rtf_word::kPar),
        Word(kTabItem, rtf_word::kTab),
        Word(kLineItem, rtf_word::kLine),
        Word(kPlainItem, rtf_word::kPlain),
        Word(kKeepItem, rtf_word::kKeep),
        Word(kStrikeItem, rtf_word::kStrike),
        Word(kUldbItem, rtf_word::kUldb),
        Word(kHiddenItem, rtf_word::kHidden),
    };
}

} // namespace quillbox
