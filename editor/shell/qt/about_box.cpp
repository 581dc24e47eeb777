#include "editor/shell/qt/about_box.h"

#include "editor/shell/dialog_texts.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace quillbox {

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose); // FormClose frees the box
    setWindowTitle(QString::fromLatin1(dialog_text::kAboutCaption));

    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setGeometry(8, 8, 282, 210);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setPixmap(QApplication::windowIcon().isNull()
                               ? style()->standardIcon(QStyle::SP_FileIcon).pixmap(32, 32)
                               : QApplication::windowIcon().pixmap(32, 32));
    ProgramIcon->setGeometry(8, 8, 32, 32);

    ProductName = new QLabel(Panel1);
    QFont large = font();
    large.setPointSize(14);
    large.setBold(true);
    ProductName->setFont(large);
    ProductName->setGeometry(48, 8, 220, 28);

    Version = new QLabel(Panel1);
    Version->setGeometry(48, 38, 220, 18);

    Copyright = new QLabel(Panel1);
    QFont bold = font();
    bold.setBold(true);
    Copyright->setFont(bold);
    Copyright->setAlignment(Qt::AlignCenter);
    Copyright->setGeometry(8, 62, 266, 18);

    Comments = new QLabel(Panel1);
    QFont small = font();
    small.setPointSize(7);
    Comments->setFont(small);
    Comments->setWordWrap(true);
    Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Comments->setGeometry(16, 86, 250, 116);

    OKButton = new QPushButton(QString::fromLatin1(dialog_text::kOK), this);
    OKButton->setGeometry(111, 226, 77, 27);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    setFixedSize(298, 262);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(width() / 2, height() / 2));
}

void TAboutBox::showEvent(QShowEvent* event) {
    FormActivate();
    QDialog::showEvent(event);
}

void TAboutBox::FormActivate() {
    ProductName->setText(QString::fromLatin1(dialog_text::kAboutProductName));
    Version->setText(QString::fromLatin1(dialog_text::kAboutVersion));
    Copyright->setText(QString::fromLatin1(dialog_text::kAboutCopyright));
    Comments->setText(QString::fromLatin1(dialog_text::kAboutComments));
}

} // namespace quillbox
