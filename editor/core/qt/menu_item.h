// SPDX-License-Identifier: GPL-3.0-or-later
// The one way a menu item is made: the program's caption, a shortcut when there is one, and
// a command run inside RunReported, so that a failure is reported and goes no further.
#pragma once

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "editor/core/error_reporter.h"
#include "editor/core/qt/qt_text.h"

namespace quillbox {

// A shortcut as the menus name it ("Shift+Ctrl+Ins", "Ctrl+BkSp") and the keys it stands
// for: Qt reads the names it knows in any order, and "BkSp" is its "Backspace".
inline QKeySequence ShortcutKeys(const char* shortcut) {
    QString keys = CaptionText(shortcut);
    keys.replace(QStringLiteral("BkSp"), QStringLiteral("Backspace"));
    return QKeySequence(keys);
}

// The item's text: its caption, and where Qt would name its shortcut's keys otherwise
// ("Ctrl+Shift+Ins"), the shortcut as written after a tab, which the menu shows in place
// of Qt's own name.
inline QString MenuItemText(const char* caption, const char* shortcut) {
    const QString written = shortcut ? CaptionText(shortcut) : QString();
    if (written.isEmpty() || ShortcutKeys(shortcut).toString(QKeySequence::NativeText) == written)
        return CaptionText(caption);
    return CaptionText(caption) + u'\t' + written;
}

// The item goes into menu; without one (an item that only its shortcut reaches) it
// belongs to owner, which it must then be added to. Its command lives as long as owner.
template <class Command>
QAction* MenuItem(QObject* owner, QMenu* menu, const char* caption, const char* shortcut,
                  ErrorReporter& errors, Command command) {
    auto* a =
        new QAction(MenuItemText(caption, shortcut), menu ? static_cast<QObject*>(menu) : owner);
    if (menu) menu->addAction(a);
    if (shortcut) a->setShortcut(ShortcutKeys(shortcut));
    QObject::connect(a, &QAction::triggered, owner,
                     [&errors, command = std::move(command)] { RunReported(errors, command); });
    return a;
}

} // namespace quillbox
