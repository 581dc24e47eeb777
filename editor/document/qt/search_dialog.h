// SPDX-License-Identifier: GPL-3.0-or-later
// The Find and Replace dialogs of an editor window: modeless, one of each per window for
// as long as it lives, so that their options stay between uses. Find has Find what, Match
// case, Whole word, Up/Down (Down at first), Find Next and Cancel; Replace adds Replace
// with, Replace and Replace All. A button only reports itself (onButton); the window runs
// the command. Cancel, Esc and the close button hide the dialog. The buttons that search
// wait for a find text.
#pragma once

#include <QDialog>

#include <functional>
#include <string>

#include "editor/document/search.h"
#include "editor/document/search_commands.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quillbox {

class SearchDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Find, Replace };
    SearchDialog(Kind kind, QWidget* parent);

    // The texts as typed, UTF-8.
    std::string FindText() const;
    void SetFindText(const std::string& text);
    std::string ReplaceText() const; // empty in the Find dialog
    void SetReplaceText(const std::string& text);
    SearchOptions Options() const;
    // Shows the dialog (or brings it to the front) with its find text selected.
    void ShowModeless();

    std::function<void(ReplaceButton)> onButton;

    QLineEdit* findEdit = nullptr;
    QLineEdit* replaceEdit = nullptr; // Replace only
    QCheckBox* matchCaseBox = nullptr;
    QCheckBox* wholeWordBox = nullptr;
    QRadioButton* upButton = nullptr;
    QRadioButton* downButton = nullptr;
    QPushButton* findNextButton = nullptr;
    QPushButton* replaceButton = nullptr;    // Replace only
    QPushButton* replaceAllButton = nullptr; // Replace only
    QPushButton* cancelButton = nullptr;

private:
    void EnableSearchButtons();
};

} // namespace quillbox
