// SPDX-License-Identifier: GPL-3.0-or-later
// The Tab Stop Interval and Word Wrap Column dialogs: a label, an entry of at most two
// characters and OK and Cancel. Each is made for one use and gone when it closes. Enter
// anywhere in it acts as OK and Esc as Cancel, read before its controls see the key.
#pragma once

#include <QDialog>

#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quillbox {

// How one of the two dialogs looks.
struct SettingDialogLook {
    const char* caption;
    const char* label;
    int width, height;      // the client area
    const char* fontFamily; // at 13 pixels
    bool boldLabel, boldButtons;
};

extern const SettingDialogLook kTabIntervalLook;
extern const SettingDialogLook kWrapColumnLook;

class SettingDialog : public QDialog {
    Q_OBJECT
public:
    SettingDialog(const SettingDialogLook& look, const std::string& value, QWidget* parent);

    QLabel* label = nullptr;
    QLineEdit* entry = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

// Shows the dialog modally with value in its entry: the entry on OK, nothing on Cancel.
std::optional<std::string> AskSetting(QWidget* parent, const SettingDialogLook& look,
                                      const std::string& value);

} // namespace quillbox
