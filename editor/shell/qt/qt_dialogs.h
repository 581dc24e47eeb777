// SPDX-License-Identifier: GPL-3.0-or-later
// The message box and the one-line prompt on real Qt windows, laid out by the shared
// dialog logic. ShowMessageBox and PromptForText build the window, run it modally and
// free it; the window classes are public so that tests can look at them while they run.
#pragma once

#include "editor/core/dialog_service.h"
#include "editor/shell/dialog_logic.h"

#include <QDialog>
#include <QFont>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quillbox {

// The font of both dialogs: "MS Sans Serif", 8 points (11 pixels), bold.
QFont DialogFont();

class MessageBoxWindow : public QDialog {
    Q_OBJECT
public:
    MessageBoxWindow(const std::string& text, MsgKind kind, MsgButtons buttons,
                     const MessageBoxStyle& style, QWidget* parent = nullptr);

    MsgResult Result() const { return result_; }
    const MessageBoxLayout& Layout() const { return layout_; }
    QLabel* TextLabel() const { return text_; }
    QLabel* IconLabel() const { return icon_; }
    // Left to right, in the fixed order.
    const std::vector<QPushButton*>& Buttons() const { return buttons_; }
    QPushButton* Button(MsgButton which) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override; // the close button (Esc is handled by keyPressEvent)

private:
    void Press(MsgButton which);

    MsgButtons requested_;
    MsgResult result_ = kClosedResult;
    MessageBoxLayout layout_;
    QLabel* text_ = nullptr;
    QLabel* icon_ = nullptr;
    std::vector<QPushButton*> buttons_;
    std::vector<MsgButton> kinds_;
};

class PromptWindow : public QDialog {
    Q_OBJECT
public:
    PromptWindow(const std::string& caption, const std::string& prompt, const QString& value,
                 bool plainButtons, QWidget* parent = nullptr);

    QLineEdit* Edit() const { return edit_; }
    QPushButton* OKButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

private:
    QLineEdit* edit_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// The text, the list with a check box a line, and the buttons in their fixed order (plain).
class ChecklistWindow : public QDialog {
    Q_OBJECT
public:
    explicit ChecklistWindow(const ChecklistRequest& request, QWidget* parent = nullptr);

    // The button pressed (Cancel when closed) and the boxes as they stand.
    ChecklistAnswer Answer() const;
    QLabel* TextLabel() const { return text_; }
    const std::vector<QCheckBox*>& CheckBoxes() const { return boxes_; }
    QPushButton* Button(MsgButton which) const;

protected:
    void reject() override; // Esc and the close button

private:
    MsgResult result_ = kClosedResult;
    QLabel* text_ = nullptr;
    std::vector<QCheckBox*> boxes_;
    std::vector<std::pair<MsgButton, QPushButton*>> buttons_;
};

class QtDialogs : public DialogService {
public:
    QtDialogs() = default;

    // The window the dialogs are centred over and owned by while they run (may be null).
    void SetParentWindow(QWidget* parent) { parent_ = parent; }

    MsgResult ShowMessageBox(const MessageRequest& request) override;
    std::optional<std::string> PromptForText(const PromptRequest& request) override;
    ChecklistAnswer ShowChecklist(const ChecklistRequest& request) override;

private:
    QWidget* parent_ = nullptr;
};

// The executable's file name without its directory (the custom kind's caption).
std::string ProgramFileName();

} // namespace quillbox
