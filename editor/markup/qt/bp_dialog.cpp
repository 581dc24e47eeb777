/*
 * Runs the list of boilerplates as a modal window whose outcome travels through AppState.
 * FormActivate writes the label texts on show, eventFilter finds the label under a left-button
 * release, and LabelClick turns that label's text into the stored choice. Button1Click closes the
 * window without storing anything. BPlatesClick makes the dialog on the stack, waits for it, and
 * passes the same state on to QueueBoilerplateChoice.
 */
#include "editor/markup/qt/bp_dialog.h"

#include "editor/markup/boilerplates.h"
#include "editor/markup/markup_texts.h"
#include "editor/core/app_state.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

namespace quillbox {
namespace {

// The design: labels 32 pixels apart in a framed area, the button below.
constexpr int kLabelLeft = 16;
constexpr int kLabelTop = 12;
// Measured from top to top: with labels 20 high, 12 pixels stay free between two of them.
constexpr int kLabelPitch = 32;
constexpr int kLabelWidth = 330;
constexpr int kLabelHeight = 20;
constexpr int kBevelMargin = 8;
constexpr int kButtonWidth = 89;
constexpr int kButtonHeight = 33;

} // namespace

TBPDialog::TBPDialog(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setWindowTitle(QString::fromLatin1(markup_text::kBoilerplateListCaption));
    QFont bold(QStringLiteral("MS Sans Serif"));
    bold.setBold(true);
    setFont(bold);

    // Top and bottom margin, the pitches between the labels and one label height; the sizes of the
    // window and the button's position follow from it.
    const int bevelHeight = kLabelTop * 2 + kLabelPitch * (kBoilerplateCount - 1) + kLabelHeight;
    const int bevelWidth = kLabelWidth + 2 * kLabelLeft;
    Bevel1 = new QFrame(this);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(kBevelMargin, kBevelMargin, bevelWidth, bevelHeight);
    for (int i = 0; i < kBoilerplateCount; ++i) {
        // A child of the frame: its position counts from the frame's corner, and Qt deletes it
        // along with the frame.
        auto* label = new QLabel(Bevel1);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setGeometry(kLabelLeft, kLabelTop + i * kLabelPitch, kLabelWidth, kLabelHeight);
        // Keeps tags in a boilerplate visible as text, where automatic detection could take them
        // for rich text.
        label->setTextFormat(Qt::PlainText);
        label->setCursor(Qt::PointingHandCursor);
        // The filter must be installed on each label, as a plain QLabel does not signal clicks.
        label->installEventFilter(this);
        Labels[i] = label;
    }
    Button1 = new QPushButton(QString::fromLatin1(markup_text::kBoilerplateListOk), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    const int width = bevelWidth + 2 * kBevelMargin;
    Button1->setGeometry((width - kButtonWidth) / 2, bevelHeight + 2 * kBevelMargin, kButtonWidth,
                         kButtonHeight);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    setFixedSize(width, bevelHeight + 3 * kBevelMargin + kButtonHeight);
    // Half the window's own size is taken off the screen's centre, so the middle of the window
    // lands there and not its top left corner.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TBPDialog::FormActivate() {
    // n is the boilerplate's number from 1 up; the label for it sits at n - 1.
    for (int n = 1; n <= kBoilerplateCount; ++n)
        Labels[n - 1]->setText(QString::fromLatin1(BoilerplateLabel(state_, n)));
}

void TBPDialog::LabelClick(int n) {
    // Latin-1 is used here as in FormActivate, so the bytes read back are those that were put into
    // the label.
    state_.BoilerplateChoice = BoilerplateChoiceOf(Labels[n - 1]->text().toLatin1().toStdString());
    accept();
}

void TBPDialog::Button1Click() {
    reject();
}

void TBPDialog::showEvent(QShowEvent* e) {
    // Comes before the base class handler, so the texts are in place when the show event is
    // finished.
    FormActivate();
    QDialog::showEvent(e);
}

bool TBPDialog::eventFilter(QObject* watched, QEvent* e) {
    // Only a release of the left button counts. The type is tested first because the cast to
    // QMouseEvent is valid for mouse events alone.
    if (e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        for (int i = 0; i < kBoilerplateCount; ++i)
            if (watched == Labels[i]) {
                LabelClick(i + 1);
                // True ends the event here; everything that is not a click on a label goes on to
                // QDialog.
                return true;
            }
    }
    return QDialog::eventFilter(watched, e);
}

void BPlatesClick(AppState& state, InputQueue& input, QWidget* parent) {
    TBPDialog dialog(state, parent);
    dialog.exec();
    // Called after exec has returned, when the list is closed, so the queued input is not meant
    // for this window.
    QueueBoilerplateChoice(state, input);
}

} // namespace quillbox
