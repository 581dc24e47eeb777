// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/markup/qt/help_source_window.h"

#include "editor/core/qt/on_screen.h"
#include "editor/core/qt/qt_text.h"
#include "editor/core/text_encoding.h"
#include "editor/document/qt/display_encoding.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/markup/help_source_texts.h"

#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quillbox {
namespace {

constexpr int kNoEntry = -1; // the data of an item that leads nowhere
constexpr int kWidth = 520;
constexpr int kHeight = 360;

QString LinePlace(int line, int column) {
    return QString::number(line) + u':' + QString::number(column) + QStringLiteral("  ");
}

// A title or name as its own bytes call for: those of a "\'hh" are Windows-1252 whatever
// the document is shown in, while letters typed into a UTF-8 document are UTF-8.
QString Shown(const std::string& bytes) {
    return InDisplayEncoding(bytes, DisplayEncodingOf(bytes));
}

} // namespace

HelpSourceWindow::HelpSourceWindow(QsciTextControl& control, QWidget* parent,
                                   std::function<void()> reveal)
    : QWidget(parent, Qt::Tool), control_(&control), lists_(control), reveal_(std::move(reveal)) {
    using namespace help_source_text;
    setWindowTitle(CaptionText(kWindowTitle));
    tabs = new QTabWidget(this);
    findingsList = new QListWidget;
    topicsList = new QListWidget;
    tabs->addTab(findingsList, CaptionText(kFindingsTab));
    tabs->addTab(topicsList, CaptionText(kTopicsTab));
    summary = new QLabel(this);
    auto* column = new QVBoxLayout(this);
    column->addWidget(tabs, 1);
    column->addWidget(summary);
    for (QListWidget* list : {findingsList, topicsList})
        connect(list, &QListWidget::itemActivated, this,
                [this, list](QListWidgetItem* item) { Jump(list, item); });
    lists_.onShift = [this] { Relabel(); };
    control.AddEditListener(&lists_);
    resize(kWidth, kHeight);
    KeepOnFrameScreen(this, FirstPlace::OverFrame, parent);
}

HelpSourceWindow::~HelpSourceWindow() {
    // The control may go first, with its editor window.
    if (control_) control_->RemoveEditListener(&lists_);
}

void HelpSourceWindow::Check() {
    lists_.Check();
    Fill();
    show();
    raise();
    activateWindow();
    tabs->currentWidget()->setFocus(); // Enter picks the current entry at once
}

void HelpSourceWindow::Fill() {
    findingsList->clear();
    topicsList->clear();
    const HelpSourceCheck& check = lists_.Result();
    for (std::size_t i = 0; i < check.findings.size(); ++i) {
        auto* item = new QListWidgetItem(findingsList);
        item->setData(Qt::UserRole, static_cast<int>(i));
    }
    if (check.findings.empty()) {
        auto* item = new QListWidgetItem(CaptionText(help_source_text::kNoFindings), findingsList);
        item->setData(Qt::UserRole, kNoEntry);
    }
    for (std::size_t i = 0; i < check.topics.size(); ++i) {
        auto* item = new QListWidgetItem(topicsList);
        item->setData(Qt::UserRole, static_cast<int>(i));
    }
    Relabel();
    summary->setText(CaptionText(lists_.Summary().c_str()));
    findingsList->setCurrentRow(0);
    topicsList->setCurrentRow(0);
}

// The entries' texts with their lines as they stand now.
void HelpSourceWindow::Relabel() {
    const HelpSourceCheck& check = lists_.Result();
    for (int row = 0; row < findingsList->count(); ++row) {
        QListWidgetItem* item = findingsList->item(row);
        const int i = item->data(Qt::UserRole).toInt();
        if (i == kNoEntry) continue;
        const HelpSourceFinding& f = check.findings[static_cast<std::size_t>(i)];
        item->setText(LinePlace(f.line, f.column) + Shown(f.text));
    }
    for (int row = 0; row < topicsList->count(); ++row) {
        QListWidgetItem* item = topicsList->item(row);
        const HelpSourceTopic& t = check.topics[static_cast<std::size_t>(row)];
        item->setText(LinePlace(t.line, t.column) + Shown(t.title) + QStringLiteral("  (") +
                      Shown(t.context) + u')');
    }
}

void HelpSourceWindow::Jump(const QListWidget* list, const QListWidgetItem* item) {
    const int i = item->data(Qt::UserRole).toInt();
    if (i == kNoEntry || !control_) return;
    const HelpSourceCheck& check = lists_.Result();
    const auto at = static_cast<std::size_t>(i);
    if (list == findingsList)
        lists_.PutCaretAt(check.findings[at].line, check.findings[at].column);
    else
        lists_.PutCaretAt(check.topics[at].line, check.topics[at].column);
    if (reveal_) reveal_();
}

} // namespace quillbox
