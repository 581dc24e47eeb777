// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/markup/qt/markup_menus.h"

#include "editor/core/error_reporter.h"
#include "editor/core/qt/menu_item.h"
#include "editor/core/qt/qt_text.h"
#include "editor/core/session.h"
#include "editor/document/qt/editor_window.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/markup/help_source_texts.h"
#include "editor/markup/markup_context.h"
#include "editor/markup/markup_items.h"
#include "editor/markup/markup_menu_texts.h"
#include "editor/markup/qt/help_source_window.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>

namespace quillbox {

MarkupMenus::MarkupMenus(EditorWindow& editor, const MarkupServices& services)
    : QObject(&editor), editor_(editor), services_(services) {
    using namespace markup_menu_text;
    htmlMenu = new QMenu(CaptionText(kHtmlMenu));
    symbolsMenu = new QMenu(CaptionText(kSymbolsMenu));
    rtfMenu = new QMenu(CaptionText(kRtfMenu));
    AddItems(htmlMenu, HtmlMenuItems());
    editor.AddEditItems(AddItems(nullptr, EditMenuItems()));
    AddItems(symbolsMenu, SymbolsMenuItems());
    AddItems(rtfMenu, RtfMenuItems());
    rtfMenu->addSeparator();
    checkHelpSourceAction =
        MenuItem(this, rtfMenu, help_source_text::kCheckItem, help_source_text::kCheckShortcut,
                 services_.errors, [this] { CheckHelpSource(); });
    editor.AddMenus({htmlMenu, symbolsMenu, rtfMenu});
    // The set-up is shared by every window: each shows it when it becomes active.
    editor.AddActivationStep([this] { rtfSetupAction->setChecked(services_.session.RtfSetupOn); });
}

// The items of one list, into `menu` (or, without one, returned for the Edit menu). A
// command runs on the window's text control inside its key chain, a failure reported and
// ending it there.
QList<QAction*> MarkupMenus::AddItems(QMenu* menu, const std::vector<MarkupItem>& items) {
    QList<QAction*> added;
    for (const MarkupItem& item : items) {
        QAction* a = nullptr;
        switch (item.kind) {
        case MarkupItem::Kind::Separator:
            a = new QAction(menu ? static_cast<QObject*>(menu) : this);
            a->setSeparator(true);
            if (menu) menu->addAction(a);
            break;
        case MarkupItem::Kind::Heading: // a heading does nothing
            a = MenuItem(this, menu, item.caption, item.shortcut, services_.errors, [] {});
            break;
        case MarkupItem::Kind::Command:
            a = MenuItem(this, menu, item.caption, item.shortcut, services_.errors,
                         [this, run = item.run] {
                             const MarkupContext m{*editor_.textControl, editor_.Keys(),
                                                   services_.dialogs,    services_.input,
                                                   services_.settings,   services_.session};
                             m.keys.Run([&] { run(m); });
                         });
            break;
        case MarkupItem::Kind::RtfSetup:
            a = MenuItem(this, menu, item.caption, item.shortcut, services_.errors, [this] {
                rtfSetupAction->setChecked(
                    ToggleRtfSetup(services_.session, services_.settings, *this));
            });
            rtfSetupAction = a;
            rtfSetupAction->setCheckable(true);
            // Triggering flips the check itself; the command sets it from the session instead.
            rtfSetupAction->setChecked(services_.session.RtfSetupOn);
            break;
        }
        added.push_back(a);
    }
    return added;
}

void MarkupMenus::CheckHelpSource() {
    if (!helpSourceWindow_) {
        helpSourceWindow_ = new HelpSourceWindow(*editor_.textControl, &editor_, [this] {
            if (QMdiArea* area = editor_.mdiArea()) area->setActiveSubWindow(&editor_);
            editor_.activateWindow();
            editor_.textControl->setFocus();
        });
        // The window must end before the text control: the editor deletes its menus while
        // the control still lives, and its child windows only after the control.
        HelpSourceWindow* window = helpSourceWindow_;
        connect(rtfMenu, &QObject::destroyed, window, [window] { delete window; });
    }
    helpSourceWindow_->Check();
}

HelpSourceWindow* MarkupMenus::HelpSourceCheckWindow() const {
    return helpSourceWindow_;
}

// Passes the request to the editor of this window. ToggleRtfSetup is given this object, so it can
// reach the window's switches without knowing EditorWindow.
void MarkupMenus::ToggleDirtySpaces() {
    editor_.ToggleDirtySpaces();
}

// Like the toggle above, it flips the current state and sets no fixed one: two calls in a row
// cancel out.
void MarkupMenus::ToggleWordWrap() {
    editor_.ToggleWordWrap();
}

} // namespace quillbox
