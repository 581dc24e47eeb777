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

BoilerplateListDialog::BoilerplateListDialog(const Settings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setWindowTitle(QString::fromLatin1(markup_text::kBoilerplateListCaption));
    QFont bold(QStringLiteral("MS Sans Serif"));
    bold.setBold(true);
    setFont(bold);

    const int bevelHeight = kLabelTop * 2 + kLabelPitch * (kBoilerplateCount - 1) + kLabelHeight;
    const int bevelWidth = kLabelWidth + 2 * kLabelLeft;
    bevel = new QFrame(this);
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(kBevelMargin, kBevelMargin, bevelWidth, bevelHeight);
    for (int i = 0; i < kBoilerplateCount; ++i) {
        auto* label = new QLabel(bevel);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setGeometry(kLabelLeft, kLabelTop + i * kLabelPitch, kLabelWidth, kLabelHeight);
        label->setTextFormat(Qt::PlainText);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        Labels[i] = label;
    }
    okButton = new QPushButton(QString::fromLatin1(markup_text::kBoilerplateListOk), this);
    okButton->setObjectName(QStringLiteral("OkButton"));
    const int width = bevelWidth + 2 * kBevelMargin;
    okButton->setGeometry((width - kButtonWidth) / 2, bevelHeight + 2 * kBevelMargin, kButtonWidth,
                          kButtonHeight);
    connect(okButton, &QPushButton::clicked, this, [this] { OnOkClicked(); });
    setFixedSize(width, bevelHeight + 3 * kBevelMargin + kButtonHeight);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void BoilerplateListDialog::FillLabels() {
    for (int n = 1; n <= kBoilerplateCount; ++n)
        Labels[n - 1]->setText(DisplayText(BoilerplateLabel(settings_, n)));
}

void BoilerplateListDialog::OnLabelClicked(int n) {
    choice_ = BoilerplateChoiceOf(Labels[n - 1]->text().toStdString());
    accept();
}

void BoilerplateListDialog::OnOkClicked() {
    reject();
}

void BoilerplateListDialog::showEvent(QShowEvent* e) {
    FillLabels();
    QDialog::showEvent(e);
}

bool BoilerplateListDialog::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        for (int i = 0; i < kBoilerplateCount; ++i)
            if (watched == Labels[i]) {
                OnLabelClicked(i + 1);
                return true;
            }
    }
    return QDialog::eventFilter(watched, e);
}

void ShowBoilerplateList(const Settings& settings, BoilerplateKeys& boilerplates, KeyChain& keys,
                         QWidget* parent) {
    BoilerplateListDialog dialog(settings, parent);
    dialog.exec();
    ChangePickedBoilerplate(dialog.Choice(), boilerplates, keys);
}

} // namespace quillbox
