// SPDX-License-Identifier: GPL-3.0-or-later
// The help-source check's window of one editor: a Findings tab ("line:column  text") and
// a Topics tab (title and context string), the summary below them. Enter or a double-click
// on an entry puts the editor's caret at it; the window stays open and its entries follow
// the edits' line shifts until the next check.
#pragma once

#include "editor/markup/help_source_lists.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QTabWidget;

namespace quillbox {

class QsciTextControl;

class HelpSourceWindow : public QWidget {
    Q_OBJECT
public:
    // A window over control's text, kept above parent's window. `reveal` brings the
    // editor to the front after a jump.
    HelpSourceWindow(QsciTextControl& control, QWidget* parent, std::function<void()> reveal);
    ~HelpSourceWindow() override;

    // Checks the text now and shows the window with what it found.
    void Check();

    QTabWidget* tabs = nullptr;
    QListWidget* findingsList = nullptr;
    QListWidget* topicsList = nullptr;
    QLabel* summary = nullptr;

private:
    void Fill();
    void Relabel();
    void Jump(const QListWidget* list, const QListWidgetItem* item);

    QPointer<QsciTextControl> control_;
    HelpSourceLists lists_;
    std::function<void()> reveal_;
};

} // namespace quillbox
