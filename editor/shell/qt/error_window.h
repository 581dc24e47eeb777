// SPDX-License-Identifier: GPL-3.0-or-later
// ErrorWindow: the window that reports errors no handler trapped. Created once at start,
// shown without being modal, hidden (not freed) by its OK button.
#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QPushButton;

namespace quillbox {

class ErrorWindow : public QDialog {
    Q_OBJECT
public:
    explicit ErrorWindow(QWidget* parent = nullptr);

    // Shows the message over the other windows; a second error replaces the message.
    void ShowError(const std::string& message);

    QLabel* problemLabel = nullptr;
    QLabel* questionLabel = nullptr;
    QLabel* messageLabel = nullptr;
    QLabel* adviceLabel = nullptr;
    QPushButton* okButton = nullptr;

private:
    void OnOkClicked();
};

} // namespace quillbox
