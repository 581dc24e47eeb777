// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/markup/qt/markup_menus.h"

#include "editor/core/error_reporter.h"
#include "editor/core/session.h"
#include "editor/document/qt/editor_window.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/markup/html_commands.h"
#include "editor/markup/inline_commands.h"
#include "editor/markup/markup_context.h"
#include "editor/markup/markup_menu_texts.h"
#include "editor/markup/text_symbols.h"

#include <QAction>
#include <QMenu>

namespace quillbox {
namespace {

QString Latin(const char* s) {
    return QString::fromLatin1(s);
}

} // namespace

MarkupMenus::MarkupMenus(EditorWindow& editor, const MarkupServices& services)
    : QObject(&editor), editor_(editor), services_(services) {
    using namespace markup_menu_text;
    htmlMenu = new QMenu(Latin(kHtmlMenu));
    symbolsMenu = new QMenu(Latin(kSymbolsMenu));
    rtfMenu = new QMenu(Latin(kRtfMenu));
    BuildHtmlMenu();
    BuildEditItems();
    BuildSymbolsMenu();
    BuildRtfMenu();
    editor.AddMenus({htmlMenu, symbolsMenu, rtfMenu});
    // The set-up is shared by every window: each shows it when it becomes active.
    editor.AddActivationStep([this] { rtfSetupAction->setChecked(services_.session.RtfSetupOn); });
}

// An item whose command runs on the window's text control, a failure reported and ending
// it there.
template <class Command>
QAction* MarkupMenus::Item(QMenu* menu, const char* caption, const char* shortcut,
                           Command command) {
    auto* a = new QAction(Latin(caption), menu ? static_cast<QObject*>(menu) : this);
    if (menu) menu->addAction(a);
    if (shortcut) a->setShortcut(QKeySequence(Latin(shortcut)));
    connect(a, &QAction::triggered, this, [this, command] {
        const MarkupContext m{*editor_.textControl, editor_.Keys(),     services_.dialogs,
                              services_.input,      services_.settings, services_.session};
        RunReported(services_.errors, [&] { m.keys.Run([&] { command(m); }); });
    });
    return a;
}

void MarkupMenus::BuildHtmlMenu() {
    using namespace markup_menu_text;
    using M = const MarkupContext&;
    QMenu* menu = htmlMenu;
    const auto block = [this, menu](const char* caption, const char* tag,
                                    const char* shortcut = nullptr) {
        Item(menu, caption, shortcut, [tag](M m) { TypeTagBlock(m.keys, tag); });
    };
    Item(menu, kCommentItem, nullptr, [](M m) { TypeComment(m.keys); });
    block(kHtmlBlockItem, html_tag::kHtml);
    block(kHeadBlockItem, html_tag::kHead);
    Item(menu, kTitleItem, nullptr, [](M m) { TypeTitle(m.keys); });
    block(kBodyBlockItem, html_tag::kBody);
    block(kCenterItem, html_tag::kCenter);
    block(kPreformatItem, html_tag::kPreformat, kPreformatShortcut);
    Item(menu, kHeadingItem, kHeadingShortcut, [](M m) { TypeHeading(m); });
    Item(menu, kHorizLineItem, nullptr, [](M m) { TypeRule(m.keys); });
    Item(menu, kCustomLineItem, nullptr, [](M m) { InsertCustomRule(m); });
    Item(menu, kLineBreakItem, kLineBreakShortcut, [](M m) { TypeLineBreak(m.keys); });
    Item(menu, kParagraphItem, kParagraphShortcut, [](M m) { TypeParagraph(m.keys); });
    Item(menu, kLineIndentItem, nullptr, [](M m) { TypeLineIndent(m.keys); });
    Item(menu, kItalicsItem, kItalicsShortcut, [](M m) { MarkEmphasis(m.keys); });
    Item(menu, kBoldItem, kBoldShortcut, [](M m) { MarkStrong(m.keys); });
    Item(menu, kAnchorItem, nullptr, [](M m) { InsertAnchor(m); });
    Item(menu, kImageItem, nullptr, [](M m) { InsertImage(m); });
    block(kBulletedListItem, html_tag::kBulletedList);
    block(kNumberedListItem, html_tag::kNumberedList);
    Item(menu, kListItemItem, kListItemShortcut, [](M m) { TypeListItem(m.keys); });
}

void MarkupMenus::BuildEditItems() {
    using namespace markup_menu_text;
    using M = const MarkupContext&;
    const auto pair = [this](const char* caption, int code) {
        return Item(nullptr, caption, nullptr, [code](M m) { TypePair(m.keys, code); });
    };
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    editor_.AddEditItems({
        pair(kParenthesesItem, pair_code::kParentheses),
        pair(kBracketsItem, pair_code::kBrackets),
        pair(kQuotesItem, pair_code::kQuotes),
        pair(kMailItalicsItem, pair_code::kMailItalics),
        Item(nullptr, kHyphenatorItem, nullptr, [](M m) { TypeHyphenator(m.keys); }),
        separator,
        Item(nullptr, kStartTagItem, nullptr, [](M m) { TypeStartTag(m.keys); }),
        Item(nullptr, kEndTagItem, nullptr, [](M m) { TypeEndTag(m.keys); }),
    });
}

void MarkupMenus::BuildSymbolsMenu() {
    using namespace markup_menu_text;
    using M = const MarkupContext&;
    QMenu* menu = symbolsMenu;
    const auto typed = [this, menu](const char* caption, const char* text,
                                    const char* shortcut = nullptr) {
        Item(menu, caption, shortcut, [text](M m) { TypeReference(m.keys, text); });
    };
    menu->addAction(Latin(kSymbolsHeading)); // a heading: it does nothing
    menu->addSeparator();
    Item(menu, kGeneralSymbolItem, nullptr, [](M m) { TypeGeneralReference(m.keys); });
    menu->addSeparator();
    typed(kLeftAngleItem, reference::kLeftAngle);
    typed(kRightAngleItem, reference::kRightAngle);
    typed(kAmpersandItem, reference::kAmpersand);
    typed(kDoubleQuoteItem, reference::kDoubleQuote);
    typed(kLeftDoubleQuoteItem, reference::kLeftDoubleQuote);
    typed(kRightDoubleQuoteItem, reference::kRightDoubleQuote);
    typed(kLeftSingleQuoteItem, reference::kLeftSingleQuote);
    typed(kRightSingleQuoteItem, reference::kRightSingleQuote, kRightSingleQuoteShortcut);
    Item(menu, kSpaceItem, kSpaceShortcut, [](M m) { TypeNoBreakSpaces(m); });
}

void MarkupMenus::BuildRtfMenu() {
    using namespace markup_menu_text;
    using M = const MarkupContext&;
    QMenu* menu = rtfMenu;
    const auto word = [this, menu](const char* caption, const char* text) {
        Item(menu, caption, nullptr, [text](M m) { InsertControlWord(m.control, text); });
    };
    const auto group = [this, menu](const char* caption, const char* head) {
        Item(menu, caption, nullptr, [head](M m) { TypeGroupSkeleton(m.keys, head); });
    };
    rtfSetupAction = Item(menu, kRtfSetupItem, nullptr, [this](M m) {
        rtfSetupAction->setChecked(ToggleRtfSetup(m.session, m.settings, *this));
    });
    rtfSetupAction->setCheckable(true);
    // Triggering flips the check itself; the command sets it from the session instead.
    rtfSetupAction->setChecked(services_.session.RtfSetupOn);
    menu->addSeparator();
    Item(menu, kBracesItem, kBracesShortcut, [](M m) { SendBraces(m.keys); });
    menu->addSeparator();
    group(kTopicBlockItem, rtf_group::kTopic);
    group(kFontTableItem, rtf_group::kFontTable);
    word(kDeffItem, rtf_word::kDeff);
    group(kColorTableItem, rtf_group::kColorTable);
    menu->addSeparator();
    Item(menu, kPictureItem, nullptr, [](M m) { InsertPictureReference(m); });
    word(kSuperItem, rtf_word::kSuper);
    Item(menu, kFootnoteItem, nullptr, [](M m) { InsertFootnote(m.keys); });
    menu->addSeparator();
    word(kPageItem, rtf_word::kPage);
    word(kParItem, rtf_word::kPar);
    word(kTabItem, rtf_word::kTab);
    word(kLineItem, rtf_word::kLine);
    word(kPlainItem, rtf_word::kPlain);
    word(kKeepItem, rtf_word::kKeep);
    word(kStrikeItem, rtf_word::kStrike);
    word(kUldbItem, rtf_word::kUldb);
    word(kHiddenItem, rtf_word::kHidden);
}

void MarkupMenus::ToggleDirtySpaces() {
    editor_.ToggleDirtySpaces();
}

void MarkupMenus::ToggleWordWrap() {
    editor_.ToggleWordWrap();
}

} // namespace quillbox
