// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/qt/setting_dialog.h"
#include "editor/core/qt/on_screen.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "editor/core/qt/qt_text.h"
#include "editor/document/qt/editor_window_texts.h"

namespace quillbox {

using namespace edit_text;

const SettingDialogLook kTabIntervalLook{
    kTabIntervalCaption, kTabIntervalLabel, 231, 96, "System", false, false};
const SettingDialogLook kWrapColumnLook{
    kWrapColumnCaption, kWrapColumnLabel, 237, 96, "Arial", true, true};

namespace {

// Works on its own copy of the font, so the caller's can serve for both the bold and the plain
// parts.
QFont Bold(QFont font, bool bold) {
    font.setBold(bold);
    return font;
}

} // namespace

SettingDialog::SettingDialog(const SettingDialogLook& look, const std::string& value,
                             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QString::fromLatin1(look.caption));
    QFont font(QString::fromLatin1(look.fontFamily));
    // Sized in pixels, like the fixed geometry below, so the text keeps its proportion to the
    // boxes whatever the screen's resolution in points.
    font.setPixelSize(13);
    setFont(font);
    setFixedSize(look.width, look.height);

    label = new QLabel(QString::fromLatin1(look.label), this);
    label->setFont(Bold(font, look.boldLabel));
    label->setGeometry(12, 10, look.width - 24, 18);
    entry = new QLineEdit(QString::fromStdString(value), this);
    // Also cuts a longer starting value down to two characters. Nothing here limits them to
    // digits.
    entry->setMaxLength(2);
    entry->setGeometry(12, 32, 33, 22);
    entry->selectAll();
    okButton = new QPushButton(QString::fromLatin1(kSettingOkButton), this);
    cancelButton = new QPushButton(QString::fromLatin1(kSettingCancelButton), this);
    const int buttonTop = look.height - 34;
    // The buttons sit 18 pixels apart about the middle. At width 231 the half is 115: OK spans 31
    // to 106 and Cancel 124 to 199; at height 96 their top is 62.
    okButton->setGeometry(look.width / 2 - 84, buttonTop, 75, 25);
    cancelButton->setGeometry(look.width / 2 + 9, buttonTop, 75, 25);
    for (QPushButton* b : {okButton, cancelButton}) {
        b->setFont(Bold(font, look.boldButtons));
        // Keeps Qt from making either one the default button; Enter is left to eventFilter, which
        // watches both buttons and the entry.
        b->setAutoDefault(false);
        b->installEventFilter(this);
    }
    entry->installEventFilter(this);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    entry->setFocus();
}

// Enter and Esc, whichever control has the focus: the focus goes to the button they stand
// for, the dialog closes with its result, and the key goes no further.
bool SettingDialog::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Key_Return is the main key, Key_Enter the one on the keypad.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            okButton->setFocus();
            accept();
            return true;
        }
        if (key == Qt::Key_Escape) {
            cancelButton->setFocus();
            reject();
            // Passed on, the key could reach QDialog, which handles Esc itself, and reject a
            // second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

std::optional<std::string> AskSetting(QWidget* parent, const SettingDialogLook& look,
                                      const std::string& value) {
    SettingDialog dialog(look, value, parent);
    KeepOnFrameScreen(&dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // An emptied box accepted with OK gives an empty string, which differs from the nullopt of a
    // cancelled dialog.
    return dialog.entry->text().toStdString();
}

} // namespace quillbox
