// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/markup/qt/boilerplate_list_dialog.h"

#include "editor/core/qt/qt_text.h"
#include "editor/core/settings_state.h"
#include "editor/markup/boilerplates.h"
#include "editor/markup/markup_texts.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace quillbox {
namespace {

// The layout: labels 32 pixels apart in a framed area, the button below.
constexpr int kLabelLeft = 16;
constexpr int kLabelTop = 12;
constexpr int kLabelPitch = 32;
constexpr int kLabelWidth = 330;
constexpr int kLabelHeight = 20;
constexpr int kBevelMargin = 8;
constexpr int kButtonWidth = 89;
constexpr int kButtonHeight = 33;

} // namespace

// The labels are made empty here and get their texts only when the dialog is shown. Labels has
// eight places and the loops run to kBoilerplateCount, so the two must agree.
BoilerplateListDialog::BoilerplateListDialog(const Settings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setWindowTitle(QString::fromLatin1(markup_text::kBoilerplateListCaption));
    QFont bold(QStringLiteral("MS Sans Serif"));
    bold.setBold(true);
    setFont(bold);

    bevel = new QFrame(this);
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    for (int i = 0; i < kBoilerplateCount; ++i) {
        auto* label = new QLabel(bevel);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setTextFormat(Qt::PlainText);
        label->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal, so eventFilter watches for the mouse release on each
        // label.
        label->installEventFilter(this);
        Labels[i] = label;
    }
    okButton = new QPushButton(QString::fromLatin1(markup_text::kBoilerplateListOk), this);
    okButton->setObjectName(QStringLiteral("OkButton"));
    connect(okButton, &QPushButton::clicked, this, [this] { OnOkClicked(); });
    LayOut();
}

void BoilerplateListDialog::FillLabels() {
    for (int n = 1; n <= kBoilerplateCount; ++n)
        Labels[n - 1]->setText(DisplayText(BoilerplateLabel(settings_, n)));
    // The new texts can change the size hints, so the layout made in the constructor is worked out
    // again.
    LayOut();
}

// The labels are as wide as the widest text they show, never narrower than the list's
// usual width, and the frame, the button and the window follow them.
void BoilerplateListDialog::LayOut() {
    int labelWidth = kLabelWidth;
    int labelHeight = kLabelHeight;
    for (const QLabel* label : Labels) {
        labelWidth = std::max(labelWidth, label->sizeHint().width());
        labelHeight = std::max(labelHeight, label->sizeHint().height());
    }
    // Keeps the usual gap of 12 pixels (32 - 20) between labels when a larger font makes them
    // taller: a height of 24 gives a pitch of 36.
    const int pitch = kLabelPitch - kLabelHeight + labelHeight;
    // With eight labels at the usual sizes this is 24 + 32 * 7 + 20 = 268, and the window comes to
    // 378 by 325.
    const int bevelHeight = kLabelTop * 2 + pitch * (kBoilerplateCount - 1) + labelHeight;
    const int bevelWidth = labelWidth + 2 * kLabelLeft;
    bevel->setGeometry(kBevelMargin, kBevelMargin, bevelWidth, bevelHeight);
    for (int i = 0; i < kBoilerplateCount; ++i)
        Labels[i]->setGeometry(kLabelLeft, kLabelTop + i * pitch, labelWidth, labelHeight);
    const int width = bevelWidth + 2 * kBevelMargin;
    okButton->setGeometry((width - kButtonWidth) / 2, bevelHeight + 2 * kBevelMargin, kButtonWidth,
                          kButtonHeight);
    setFixedSize(width, bevelHeight + 3 * kBevelMargin + kButtonHeight);
    // Subtracting the window's own centre puts its middle, not its corner, at the middle of the
    // free screen area. Without a screen the window stays where it is.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void BoilerplateListDialog::OnLabelClicked(int n) {
    // The choice is worked out from the text the label shows, and is stored before the dialog
    // closes because the caller reads it afterwards.
    choice_ = BoilerplateChoiceOf(Labels[n - 1]->text().toStdString());
    accept();
}

void BoilerplateListDialog::OnOkClicked() {
    reject();
}

void BoilerplateListDialog::showEvent(QShowEvent* e) {
    // Filled on each show and before the base class handles the event, so the labels reflect the
    // settings of that moment.
    FillLabels();
    QDialog::showEvent(e);
}

bool BoilerplateListDialog::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        for (int i = 0; i < kBoilerplateCount; ++i)
            if (watched == Labels[i]) {
                OnLabelClicked(i + 1);
                // The release is used up here; other events go on to QDialog.
                return true;
            }
    }
    return QDialog::eventFilter(watched, e);
}

void ShowBoilerplateList(const Settings& settings, BoilerplateKeys& boilerplates, KeyChain& keys,
                         QWidget* parent) {
    BoilerplateListDialog dialog(settings, parent);
    // The result of exec is not needed: Choice() is still -1 when the dialog was closed without a
    // click on a label.
    dialog.exec();
    ChangePickedBoilerplate(dialog.Choice(), boilerplates, keys);
}

} // namespace quillbox
