// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/qt/error_window.h"
#include "editor/core/qt/on_screen.h"

#include "editor/core/qt/qt_text.h"
#include "editor/shell/dialog_texts.h"
#include "editor/shell/qt/qt_dialogs.h"

#include <QLabel>
#include <QPushButton>

namespace quillbox {

namespace {
// Lays out a white, fixed-size window with a red heading, a question, the message and a line of
// advice above an OK button. The constructor fills in all the texts but the message, which
// ShowError sets before bringing the window forward. OK hides the window, so the same object
// serves the next error.
constexpr int kClientWidth = 427;
constexpr int kClientHeight = 265;
constexpr int kMessageWidth = 377;
constexpr int kMessageHeight = 49;
// The space on each side of the message: (427 - 377) / 2 = 25 pixels.
constexpr int kMargin = (kClientWidth - kMessageWidth) / 2;
} // namespace

ErrorWindow::ErrorWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ErrorWindow"));
    setWindowTitle(QString::fromLatin1(dialog_text::kErrorWindowCaption));
    // Set before the labels are made, so that they inherit it and the heading's larger font starts
    // from it.
    setFont(DialogFont());
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    problemLabel = new QLabel(QString::fromLatin1(dialog_text::kErrorWindowProblem), this);
    QFont big = font();
    big.setPixelSize(32);
    problemLabel->setFont(big);
    QPalette red = problemLabel->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    problemLabel->setPalette(red);
    problemLabel->setAlignment(Qt::AlignCenter);
    problemLabel->setGeometry(0, 10, kClientWidth, 44);

    questionLabel = new QLabel(QString::fromLatin1(dialog_text::kErrorWindowQuestion), this);
    questionLabel->setAlignment(Qt::AlignCenter);
    questionLabel->setGeometry(kMargin, 66, kMessageWidth, 20);

    messageLabel = new QLabel(this);
    // Without this, QLabel would guess the format, and a message containing tags could be shown as
    // rich text instead of as written.
    messageLabel->setTextFormat(Qt::PlainText);
    messageLabel->setAlignment(Qt::AlignCenter);
    messageLabel->setWordWrap(true);
    messageLabel->setGeometry(kMargin, 96, kMessageWidth, kMessageHeight);

    adviceLabel = new QLabel(QString::fromLatin1(dialog_text::kErrorWindowAdvice), this);
    adviceLabel->setAlignment(Qt::AlignCenter);
    adviceLabel->setGeometry(kMargin, 158, kMessageWidth, 20);

    okButton = new QPushButton(QString::fromLatin1(dialog_text::kOK), this);
    // Centred: (427 - 77) / 2 = 175 pixels remain on either side.
    okButton->setGeometry((kClientWidth - 77) / 2, 205, 77, 27);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &ErrorWindow::OnOkClicked);

    setFixedSize(kClientWidth, kClientHeight);
    KeepOnFrameScreen(this, FirstPlace::ScreenCentre);
}

void ErrorWindow::ShowError(const std::string& message) {
    messageLabel->setText(DisplayText(message));
    show();
    // show() does nothing for a window already visible, so a second error needs these calls to
    // bring it forward and ask for the keyboard.
    raise();
    activateWindow();
}

void ErrorWindow::OnOkClicked() {
    hide();
}

} // namespace quillbox
