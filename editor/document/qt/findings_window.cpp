// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/qt/findings_window.h"

#include "editor/core/qt/on_screen.h"
#include "editor/core/qt/qt_text.h"
#include "editor/document/findings_texts.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include <utility>

namespace quillbox {

// Fills a list with one row per finding and turns a picked row into an offset for the owner's
// callback. Row numbers and indexes into findings_.List() are the same, and both jumping and
// rewriting the lines of moved findings rely on that. FindingsWindow hands its control and
// callback on to the list, and its Show replaces the rows before the window comes up.
FindingsList::FindingsList(TextControl& control, std::function<void(int offset)> jump,
                           QWidget* parent)
    : QListWidget(parent), findings_(control), jump_(std::move(jump)) {
    setObjectName(QStringLiteral("FindingsList"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    findings_.moved = [this] { Retext(); };
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { Jump(row(item)); });
}

void FindingsList::Show(std::vector<Finding> findings) {
    findings_.Set(std::move(findings));
    clear();
    if (findings_.List().empty()) {
        auto* none = new QListWidgetItem(CaptionText(findings_text::kNoFindings), this);
        // Enabled but not selectable, as it is no finding. A double-click on it would reach Jump
        // as row 0, which the size check there turns away (0 >= 0).
        none->setFlags(Qt::ItemIsEnabled);
        return;
    }
    for (const Finding& f : findings_.List())
        addItem(QString::fromStdString(FindingLine(f)));
    // Lets Enter work at once: with no current row, currentRow() is -1 and Jump returns.
    setCurrentRow(0);
}

// An edit moved findings: their lines say where they now are.
void FindingsList::Retext() {
    for (std::size_t i : findings_.Moved())
        if (QListWidgetItem* line = item(static_cast<int>(i)))
            line->setText(QString::fromStdString(FindingLine(findings_.List()[i])));
}

void FindingsList::Jump(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= findings_.List().size()) return;
    if (jump_) jump_(findings_.OffsetOf(static_cast<std::size_t>(row)));
}

// Enter and Return jump to the current finding; Qt's activation, which a style may tie to
// a single click, is not used.
void FindingsList::keyPressEvent(QKeyEvent* e) {
    // The keypad's Enter carries KeypadModifier, so that one is masked out; with Shift, Ctrl or
    // Alt held the key goes to the base class.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        !(e->modifiers() & ~Qt::KeypadModifier)) {
        Jump(currentRow());
        return;
    }
    QListWidget::keyPressEvent(e);
}

FindingsWindow::FindingsWindow(TextControl& control, std::function<void(int offset)> jump,
                               QWidget* parent)
    : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("FindingsWindow"));
    list = new FindingsList(control, std::move(jump), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(list);
    resize(520, 240);
    KeepOnFrameScreen(this);
}

void FindingsWindow::Show(const std::string& title, std::vector<Finding> findings) {
    setWindowTitle(QString::fromStdString(title));
    list->Show(std::move(findings));
    show();
    raise();
    activateWindow();
    // With the focus on the list, Enter and the arrow keys reach it without a click.
    list->setFocus();
}

} // namespace quillbox
