/*
 * Builds a small fixed-size error dialog once and then reuses it. The constructor creates the
 * labels and the OK button at hand-set coordinates; each later error goes through ShowError, which
 * fills Label3 and brings the window to the front. Showing does not block the caller, and OK
 * merely hides the window, so the same object serves the next error.
 */
#include "editor/shell/qt/except_window.h"

#include "editor/shell/dialog_texts.h"
#include "editor/shell/qt/qt_dialogs.h"
#include "editor/core/qt/qt_text.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace quillbox {

namespace {
constexpr int kClientWidth = 427;
constexpr int kClientHeight = 265;
constexpr int kMessageWidth = 377;
constexpr int kMessageHeight = 49;
// Equal space left and right of the message column: (427 - 377) / 2 = 25 pixels.
constexpr int kMargin = (kClientWidth - kMessageWidth) / 2;
} // namespace

TExcept2::TExcept2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Except2"));
    setWindowTitle(QString::fromLatin1(dialog_text::kExceptCaption));
    setFont(DialogFont());
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    Label1 = new QLabel(QString::fromLatin1(dialog_text::kExceptProblem), this);
    QFont big = font();
    big.setPixelSize(32);
    Label1->setFont(big);
    QPalette red = Label1->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label1->setPalette(red);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(0, 10, kClientWidth, 44);

    Label2 = new QLabel(QString::fromLatin1(dialog_text::kExceptQuestion), this);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setGeometry(kMargin, 66, kMessageWidth, 20);

    Label3 = new QLabel(this);
    // An error message may contain characters that look like markup; plain text keeps the label
    // from reading them as rich text.
    Label3->setTextFormat(Qt::PlainText);
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setWordWrap(true);
    Label3->setGeometry(kMargin, 96, kMessageWidth, kMessageHeight);

    Label4 = new QLabel(QString::fromLatin1(dialog_text::kExceptAdvice), this);
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setGeometry(kMargin, 158, kMessageWidth, 20);

    Button1 = new QPushButton(QString::fromLatin1(dialog_text::kOK), this);
    Button1->setGeometry((kClientWidth - 77) / 2, 205, 77, 27);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TExcept2::Button1Click);

    setFixedSize(kClientWidth, kClientHeight);
    // Without a screen the window is not moved. On one of 1920 x 1080 at the origin the centre is
    // (959, 539), so the window goes to (959 - 213, 539 - 132) = (746, 407).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(kClientWidth / 2, kClientHeight / 2));
}

void TExcept2::ShowError(const std::string& message) {
    Label3->setText(DisplayText(message));
    show();
    raise();
    activateWindow();
}

void TExcept2::Button1Click() {
    hide();
}

} // namespace quillbox
