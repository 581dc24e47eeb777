// SPDX-License-Identifier: GPL-3.0-or-later
// ToolBoxDialog: the Tool Box, one for the life of the program, owned by the frame. Its two
// editable lists show the command and parameter histories of the settings (newest first);
// "&USE" hands the fields to the tools' use, "&Close" and the close box hide it, and the
// texts, lists and working directory stay for the next showing. Enter moves the focus to
// "&USE" and Esc to "&Close", and neither goes further.
#pragma once

#include "editor/core/settings_state.h"

#include <QDialog>

#include <functional>
#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace quillbox {

class ToolBoxDialog : public QDialog {
    Q_OBJECT
public:
    // use runs the tools' "&USE" with the working directory; lists outlives the dialog.
    ToolBoxDialog(ToolBoxLists& lists, std::function<void(const std::string&)> use,
                  QWidget* parent = nullptr);

    // Shows the dialog modally, centred on the screen, with the lists as they are now; the
    // field texts go back into the lists when it closes.
    void ShowModal();

    QComboBox* commandBox = nullptr;
    QComboBox* parametersBox = nullptr;
    QLineEdit* workingDirEdit = nullptr;
    QPushButton* useButton = nullptr;
    QPushButton* closeButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The key preview; true when the key was spent.
    bool PreviewKey(QKeyEvent* event);
    void FillFromLists();
    void KeepTexts();
    void Use();

    ToolBoxLists& lists_;
    std::function<void(const std::string&)> use_;
};

} // namespace quillbox
