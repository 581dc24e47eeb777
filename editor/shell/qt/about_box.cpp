// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/qt/about_box.h"
#include "editor/core/qt/on_screen.h"

#include "editor/shell/dialog_texts.h"
#include "editor/shell/qt/quillbox_icon.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace quillbox {

// Builds a fixed-size dialog whose labels sit inside a sunken panel, with an OK button below it.
// The constructor sets fonts and positions but leaves the four text labels empty; showEvent has
// FillLabels write their texts just before the box appears. Label positions count from the panel's
// corner, the button's from the dialog's.
AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose); // freed when closed
    setWindowTitle(QString::fromLatin1(dialog_text::kAboutCaption));

    bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::Panel);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(8, 8, 282, 210);

    ProgramIcon = new QLabel(bevel);
    ProgramIcon->setPixmap(QuillboxIcon().pixmap(32, 32));
    setWindowIcon(QuillboxIcon());
    ProgramIcon->setGeometry(8, 8, 32, 32);

    ProductName = new QLabel(bevel);
    // font() returns a copy, so enlarging it here changes this label and leaves the dialog's own
    // font alone.
    QFont large = font();
    large.setPointSize(14);
    large.setBold(true);
    ProductName->setFont(large);
    ProductName->setGeometry(48, 8, 220, 28);

    Version = new QLabel(bevel);
    Version->setGeometry(48, 38, 220, 18);

    Copyright = new QLabel(bevel);
    QFont bold = font();
    bold.setBold(true);
    Copyright->setFont(bold);
    Copyright->setAlignment(Qt::AlignCenter);
    Copyright->setGeometry(8, 62, 266, 18);

    Comments = new QLabel(bevel);
    QFont small = font();
    small.setPointSize(7);
    Comments->setFont(small);
    Comments->setWordWrap(true);
    Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Comments->setGeometry(16, 86, 250, 116);

    OKButton = new QPushButton(QString::fromLatin1(dialog_text::kOK), this);
    OKButton->setGeometry(111, 226, 77, 27);
    OKButton->setDefault(true);
    // accept() ends exec(), and with WA_DeleteOnClose set the box is then deleted, so a caller
    // must not use a plain pointer to it afterwards.
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    // The panel ends at 8 + 282 = 290, which leaves the same 8 pixels on the right as on the left.
    setFixedSize(298, 262);
    KeepOnFrameScreen(this, FirstPlace::ScreenCentre);
}

void AboutBox::showEvent(QShowEvent* event) {
    FillLabels();
    QDialog::showEvent(event);
}

void AboutBox::FillLabels() {
    ProductName->setText(QString::fromLatin1(dialog_text::kAboutProductName));
    Version->setText(QString::fromLatin1(dialog_text::kAboutVersion));
    Copyright->setText(QString::fromLatin1(dialog_text::kAboutCopyright));
    Comments->setText(QString::fromLatin1(dialog_text::kAboutComments));
}

} // namespace quillbox
