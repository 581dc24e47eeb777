// SPDX-License-Identifier: GPL-3.0-or-later
// An editor window's lists of findings: one window per kind of check, each over the
// window's text control.
#include "editor/core/error_reporter.h"
#include "editor/document/qt/editor_window.h"
#include "editor/document/qt/findings_window.h"
#include "editor/document/qt/qsci_text_control.h"

#include <QMdiArea>

#include <utility>

namespace quillbox {

void EditorWindow::ShowFindings(const std::string& kind, const std::string& title,
                                std::vector<Finding> findings) {
    const QString name = QString::fromStdString(kind);
    FindingsWindow* window = nullptr;
    for (FindingsWindow* w : findingsWindows_)
        if (w->objectName() == name) window = w;
    if (!window) {
        window = new FindingsWindow(
            *textControl,
            [this](int offset) {
                RunReported(context_.frame, [this, offset] { JumpToFinding(offset); });
            },
            this);
        window->setObjectName(name);
        findingsWindows_.push_back(window);
    }
    window->Show(title, std::move(findings));
}

// The editor comes to the front with the keyboard, the caret at the finding and the line
// and column shown; the list stays open behind it.
void EditorWindow::JumpToFinding(int offset) {
    if (QMdiArea* area = mdiArea()) area->setActiveSubWindow(this);
    textControl->SetSelStart(offset);
    RefreshLineColumn();
    if (QWidget* frame = parentWidget() ? parentWidget()->window() : nullptr)
        frame->activateWindow();
    textControl->setFocus();
}

} // namespace quillbox
