// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/qt/window_keys.h"

#include "editor/core/error_reporter.h"
#include "editor/document/qt/editor_window.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace quillbox {

QList<QAction*> AddWindowKeys(QMainWindow& frame, QMenu& tools,
                              std::function<void(int)> onWindowKey) {
    QList<QAction*> items;
    for (int n = 1; n <= kWindowKeys; ++n) {
        // Qt's digit keys have consecutive codes, so n = 3 gives Key_0 + 3 = Key_3 and the
        // shortcut Alt+3.
        const QKeySequence shortcut(Qt::ALT | static_cast<Qt::Key>(Qt::Key_0 + n));
        auto* item = new QAction(QStringLiteral("WindowKey%1").arg(n), &tools);
        item->setObjectName(QStringLiteral("WindowKey%1").arg(n));
        item->setData(n); // the item's window number
        item->setShortcut(shortcut);
        item->setVisible(false);
        tools.addAction(item);
        QObject::connect(item, &QAction::triggered, &frame, [item, onWindowKey] {
            if (onWindowKey) onWindowKey(item->data().toInt());
        });

        auto* twin = new QAction(&frame);
        twin->setObjectName(QStringLiteral("WindowKeyShortcut%1").arg(n));
        twin->setShortcut(shortcut);
        twin->setShortcutContext(Qt::WindowShortcut);
        frame.addAction(twin);
        // The twin goes through the item, not straight to the callback, so the number is kept in
        // one place.
        QObject::connect(twin, &QAction::triggered, item, &QAction::trigger);
        items.append(item);
    }
    return items;
}

void InstallWindowKeys(QMainWindow& frame, QMenu& tools, QMdiArea& area, DialogService& dialogs,
                       InputQueue& input, ErrorReporter& errors) {
    AddWindowKeys(frame, tools, [&area, &dialogs, &input, &errors](int n) {
        RunReported(errors, [&] {
            // The switcher is built anew for each key press and holds no window list, so it sees
            // the subwindows open at that moment. A subwindow that is not an EditorWindow gets 0.
            MdiWindowSwitcher windows(area, [](QMdiSubWindow* w) {
                auto* editor = qobject_cast<EditorWindow*>(w);
                return editor ? editor->WindowNumber() : 0;
            });
            BringEditorToFront(n, windows, dialogs, input);
        });
    });
}

int MdiWindowSwitcher::EditorCount() const {
    int count = 0;
    // Subwindows numbered 0 are left out, so the count can be lower than the number of subwindows
    // in the area.
    for (QMdiSubWindow* w : area_.subWindowList())
        if (numberOf_(w) > 0) ++count;
    return count;
}

int MdiWindowSwitcher::ActiveWindowNumber() const {
    QMdiSubWindow* active = area_.currentSubWindow();
    // 0 stands both for no current subwindow and for a current one that is not an editor.
    return active ? numberOf_(active) : 0;
}

void MdiWindowSwitcher::ActivateNext() {
    area_.activateNextSubWindow();
}

} // namespace quillbox
