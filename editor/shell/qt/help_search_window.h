// SPDX-License-Identifier: GPL-3.0-or-later
// HelpSearchWindow: the help viewer's keyword search. It lists the keywords that start with
// the letters typed into its entry (without regard to case) and hands the topic of the one
// chosen to the viewer. Non-modal; the viewer owns it for the whole run.
#pragma once

#include "editor/shell/help_file.h"

#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quillbox {

class HelpSearchWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpSearchWindow(QWidget* parent = nullptr);

    // The file whose keywords are searched; it outlives its use here.
    void SetFile(const HelpFile* file);
    // Shows the window with partialKeyword in its entry and the keywords it starts.
    void Open(const QString& partialKeyword);

    QLineEdit* keywordEntry = nullptr;
    QListWidget* matches = nullptr;
    QLabel* noMatchLabel = nullptr;
    QPushButton* showButton = nullptr;
    QPushButton* closeButton = nullptr;

signals:
    // The index of the chosen keyword's topic in the file.
    void TopicChosen(std::size_t topic);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillMatches();
    void ChooseCurrent();

    const HelpFile* file_ = nullptr;
    std::vector<KeywordEntry> entries_;
};

} // namespace quillbox
