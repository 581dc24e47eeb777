// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/qt/help_search_window.h"
#include "editor/core/qt/on_screen.h"

#include "editor/core/qt/qt_text.h"
#include "editor/shell/help_texts.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillbox {

namespace {

// Turns the letters typed into an entry into a list of matching keywords and reports the topic of
// the one picked. Each change of text or file runs FillMatches, which rebuilds entries_ and the
// list rows together, so row i of the list is entries_[i]. ChooseCurrent relies on this to turn
// the selected row into a topic index, then hides the window and emits TopicChosen. The entry
// keeps the keyboard throughout, as the event filter passes its paging and arrow keys to the list.
bool SameKeyword(const KeywordEntry& a, const KeywordEntry& b) {
    return QString::fromStdString(a.keyword).compare(QString::fromStdString(b.keyword),
                                                     Qt::CaseInsensitive) == 0;
}

} // namespace

HelpSearchWindow::HelpSearchWindow(QWidget* parent) : QDialog(parent) {
    using namespace help_text;
    setObjectName(QStringLiteral("HelpSearchWindow"));
    setWindowTitle(CaptionText(kSearchCaption));
    setModal(false);
    auto* prompt = new QLabel(CaptionText(kSearchPrompt), this);
    keywordEntry = new QLineEdit(this);
    prompt->setBuddy(keywordEntry);
    matches = new QListWidget(this);
    noMatchLabel = new QLabel(CaptionText(kNoKeywordMatches), this);
    noMatchLabel->hide();
    showButton = new QPushButton(CaptionText(kShowButton), this);
    showButton->setDefault(true);
    closeButton = new QPushButton(CaptionText(kCloseButton), this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(showButton);
    buttons->addWidget(closeButton);
    auto* column = new QVBoxLayout(this);
    column->addWidget(prompt);
    column->addWidget(keywordEntry);
    column->addWidget(matches, 1);
    column->addWidget(noMatchLabel);
    column->addLayout(buttons);
    resize(360, 420);
    KeepOnFrameScreen(this);

    connect(keywordEntry, &QLineEdit::textChanged, this, [this] { FillMatches(); });
    connect(keywordEntry, &QLineEdit::returnPressed, this, [this] { ChooseCurrent(); });
    connect(matches, &QListWidget::itemActivated, this, [this] { ChooseCurrent(); });
    connect(showButton, &QPushButton::clicked, this, [this] { ChooseCurrent(); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::hide);
    keywordEntry->installEventFilter(this);
}

// Up, Down, Page Up and Page Down in the entry walk the list, so the keyboard never has
// to leave the entry.
bool HelpSearchWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == keywordEntry && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
            key == Qt::Key_PageDown) {
            // The list gets the key directly, without having the focus; returning true then keeps
            // the entry from handling it as well.
            QCoreApplication::sendEvent(matches, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Only the pointer is kept, so this must be called again when the contents behind the same address
// change: entries_ holds topic indexes that would otherwise belong to the old contents. With null
// the list is simply empty.
void HelpSearchWindow::SetFile(const HelpFile* file) {
    file_ = file;
    FillMatches();
}

void HelpSearchWindow::Open(const QString& partialKeyword) {
    keywordEntry->setText(partialKeyword);
    FillMatches(); // also when the text did not change but the file did
    show();
    raise();
    activateWindow();
    keywordEntry->setFocus();
    // With the text selected, the first letter typed replaces the keyword offered.
    keywordEntry->selectAll();
}

// One line per keyword; a keyword that leads to several topics names each one's title.
void HelpSearchWindow::FillMatches() {
    matches->clear();
    entries_.clear();
    if (file_) entries_ = KeywordsStartingWith(*file_, keywordEntry->text().toStdString());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        QString line = DisplayText(entries_[i].keyword);
        // Only the neighbours are compared, so equal keywords must stand next to each other. For
        // Print, print, Printer the first two rows get their topic titles and the third stays
        // plain.
        const bool shared = (i > 0 && SameKeyword(entries_[i - 1], entries_[i])) ||
                            (i + 1 < entries_.size() && SameKeyword(entries_[i + 1], entries_[i]));
        if (shared)
            line +=
                QStringLiteral(" (%1)").arg(DisplayText(file_->topics[entries_[i].topic].title));
        matches->addItem(line);
    }
    if (!entries_.empty()) matches->setCurrentRow(0);
    noMatchLabel->setVisible(entries_.empty());
    showButton->setEnabled(!entries_.empty());
}

void HelpSearchWindow::ChooseCurrent() {
    const int row = matches->currentRow();
    // Enter in the entry arrives here even when nothing matches and the button is disabled; the
    // current row is then -1.
    if (row < 0 || static_cast<std::size_t>(row) >= entries_.size()) return;
    const std::size_t topic = entries_[static_cast<std::size_t>(row)].topic;
    // Enter goes on from the entry to the dialog's default button, which QDialog clicks only while
    // it is visible, so hiding keeps one Enter from choosing twice.
    hide();
    emit TopicChosen(topic);
}

} // namespace quillbox
