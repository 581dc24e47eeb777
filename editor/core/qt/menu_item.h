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

// The item goes into menu; without one (an item that only its shortcut reaches) it
// belongs to owner, which it must then be added to. Its command lives as long as owner.
template <class Command>
QAction* MenuItem(QObject* owner, QMenu* menu, const char* caption, const char* shortcut,
                  ErrorReporter& errors, Command command) {
    auto* a = new QAction(CaptionText(caption), menu ? static_cast<QObject*>(menu) : owner);
    if (menu) menu->addAction(a);
    if (shortcut) a->setShortcut(QKeySequence(CaptionText(shortcut)));
    QObject::connect(a, &QAction::triggered, owner,
                     [&errors, command = std::move(command)] { RunReported(errors, command); });
    return a;
}

} // namespace quillbox
