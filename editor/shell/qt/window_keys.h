// SPDX-License-Identifier: GPL-3.0-or-later
// The window keys on Qt: the nine hidden Tools items with Alt+1 ..
// Alt+9. A hidden QAction fires no shortcut, so each hidden item has a twin on the frame
// window itself, visible (a window's own actions are drawn nowhere) and carrying the
// same shortcut, that triggers the item.
#pragma once

#include "editor/shell/key_remap.h"

#include <QList>

#include <functional>

class QAction;
class QMainWindow;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace quillbox {

class DialogService;
class ErrorReporter;
class InputQueue;

inline constexpr int kWindowKeys = 9;

// Adds the hidden items to `tools` and their twins to `frame`; a triggered item calls
// onWindowKey with its number (1..9). Returns the hidden items in order.
QList<QAction*> AddWindowKeys(QMainWindow& frame, QMenu& tools,
                              std::function<void(int)> onWindowKey);

// Adds the window keys to the frame's Tools menu where it stands: Alt+n runs
// BringEditorToFront over the editors of `area`.
void InstallWindowKeys(QMainWindow& frame, QMenu& tools, QMdiArea& area, DialogService& dialogs,
                       InputQueue& input, ErrorReporter& errors);

// The MDI area's editor windows, numbered by numberOf (0: not an editor).
class MdiWindowSwitcher final : public WindowSwitcher {
public:
    MdiWindowSwitcher(QMdiArea& area, std::function<int(QMdiSubWindow*)> numberOf)
        : area_(area), numberOf_(std::move(numberOf)) {}
    int EditorCount() const override;
    int ActiveWindowNumber() const override;
    void ActivateNext() override;

private:
    QMdiArea& area_;
    std::function<int(QMdiSubWindow*)> numberOf_;
};

} // namespace quillbox
