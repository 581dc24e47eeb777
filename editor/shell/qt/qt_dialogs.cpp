// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/qt/qt_dialogs.h"

#include "editor/core/qt/on_screen.h"
#include "editor/core/qt/qt_text.h"
#include "editor/shell/dialog_texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace quillbox {

namespace {

// A dialog window asking the window manager for a title and a close button (with the
// window menu that comes with it) only: no minimise or maximise button.
constexpr Qt::WindowFlags kDialogWindowFlags = Qt::Dialog | Qt::CustomizeWindowHint |
                                               Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                               Qt::WindowCloseButtonHint;

// mbCancel breaks out to the final return, which also answers a value the switch does not name, so
// a picture comes back in either case.
QStyle::StandardPixmap ButtonPicture(MsgButton button) {
    switch (button) {
    case mbYes:
        return QStyle::SP_DialogYesButton;
    case mbNo:
        return QStyle::SP_DialogNoButton;
    case mbOK:
        return QStyle::SP_DialogOkButton;
    case mbCancel:
        break;
    }
    return QStyle::SP_DialogCancelButton;
}

// Asked only once KindHasIcon has accepted the kind. Confirmation and Custom both end at the
// question mark.
QStyle::StandardPixmap KindIcon(MsgKind kind) {
    switch (kind) {
    case MsgKind::Warning:
        return QStyle::SP_MessageBoxWarning;
    case MsgKind::Error:
        return QStyle::SP_MessageBoxCritical;
    case MsgKind::Information:
        return QStyle::SP_MessageBoxInformation;
    case MsgKind::Confirmation:
    case MsgKind::Custom:
        break;
    }
    return QStyle::SP_MessageBoxQuestion;
}

// The list is never narrower than this, so that the text above it reads in long lines.
constexpr int kMinimumListWidth = 360;

// The screen's full geometry, panels included. With no screen at all it answers 1024 x 768, so the
// widths and heights the callers derive from it stay above zero.
QRect ScreenRect(const QWidget* w) {
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// The button gets a picture only when one is named and the plain style is off. The parent owns the
// button, so callers keep bare pointers.
QPushButton* MakeButton(QWidget* parent, const char* caption, std::optional<MsgButton> picture,
                        bool plain) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    if (picture && !plain) b->setIcon(parent->style()->standardIcon(ButtonPicture(*picture)));
    return b;
}

// The caption's width in a title bar. The window manager's font is unknown; the
// application's font in bold is a fair measure of the usual ones.
int CaptionWidth(const QString& caption) {
    QFont title = QApplication::font();
    title.setBold(true);
    return QFontMetrics(title).horizontalAdvance(caption);
}

QRect ToRect(const Box& b) {
    return QRect(b.left, b.top, b.width, b.height);
}

} // namespace

// The size is set in pixels, not points, so it does not follow the screen's DPI.
QFont DialogFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    font.setBold(true);
    return font;
}

// Measures the text, has LayoutMessageBox work out the boxes from that, and places the children by
// hand without a Qt layout. kinds_, layout_.buttons and buttons_ share one index: entry i of each
// is the same button.
MessageBoxWindow::MessageBoxWindow(const std::string& text, MsgKind kind, MsgButtons buttons,
                                   const MessageBoxStyle& style, QWidget* parent)
    : QDialog(parent, kDialogWindowFlags), requested_(buttons) {
    // Font and title come first: the text is measured in font(), and the caption's width is taken
    // from windowTitle().
    setFont(DialogFont());
    setWindowTitle(DisplayText(style.caption));

    const QString shown = DisplayText(ShownMessageText(text));
    // Text wraps at half the screen's width, 960 on a screen 1920 wide. The height of 1 << 20 only
    // leaves room, so the measured rectangle is as tall as the wrapped text.
    const int wrapWidth = ScreenRect(this).width() / 2;
    const QRect measured = QFontMetrics(font()).boundingRect(
        QRect(0, 0, wrapWidth, 1 << 20), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shown);

    std::optional<Extent> iconSize;
    QIcon icon;
    // For a kind without an icon iconSize stays empty, and the layout is told so.
    if (KindHasIcon(kind)) {
        const int side = this->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon = this->style()->standardIcon(KindIcon(kind), nullptr, this);
        iconSize = Extent{side, side};
    }

    kinds_ = ButtonsInOrder(buttons);
    layout_ = LayoutMessageBox({measured.width(), measured.height()}, iconSize,
                               static_cast<int>(kinds_.size()), CaptionWidth(windowTitle()));

    text_ = new QLabel(shown, this);
    // Plain text, so that a message holding something like <b> shows it as written and is not read
    // as markup.
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setGeometry(ToRect(layout_.text));
    if (layout_.icon) {
        icon_ = new QLabel(this);
        // iconSize is dereferenced here, so the layout may answer an icon box only when it was
        // given an icon size.
        icon_->setPixmap(icon.pixmap(iconSize->width, iconSize->height));
        icon_->setGeometry(ToRect(*layout_.icon));
    }

    const auto enter = EnterButton(buttons);
    for (std::size_t i = 0; i < kinds_.size(); ++i) {
        const MsgButton which = kinds_[i];
        QPushButton* b = MakeButton(this, ButtonCaption(which), which, style.plainButtons);
        b->setGeometry(ToRect(layout_.buttons[i]));
        // The button's kind is captured by value, because the loop variable is gone by the time of
        // the click.
        connect(b, &QPushButton::clicked, this, [this, which] { Press(which); });
        if (enter && *enter == which) {
            b->setDefault(true);
            b->setFocus();
        }
        buttons_.push_back(b);
    }

    // The size is fixed before the window is placed, since a centred position depends on it.
    setFixedSize(layout_.clientWidth, layout_.clientHeight);
    PlaceOnFrameScreen(this, FirstPlace::ScreenCentre);
}

// Null when the box was built without that button, so callers must check.
QPushButton* MessageBoxWindow::Button(MsgButton which) const {
    for (std::size_t i = 0; i < kinds_.size(); ++i)
        if (kinds_[i] == which) return buttons_[i];
    return nullptr;
}

// The result is stored before done() ends exec(). Each button closes with Accepted, No and Cancel
// too, so callers must read Result() and not the code exec() returns. done() does not pass through
// reject(), which would overwrite the result.
void MessageBoxWindow::Press(MsgButton which) {
    result_ = ButtonResult(which);
    done(QDialog::Accepted);
}

void MessageBoxWindow::keyPressEvent(QKeyEvent* event) {
    // Plain Esc stops here even when EscButton names no button; passed on, it would make QDialog
    // reject the box.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (const auto esc = EscButton(requested_)) Press(*esc);
        return;
    }
    // As in the system's own boxes, a button's underlined letter alone presses it.
    const QString typed = event->text().toLower();
    // Ctrl and Meta combinations are left to QDialog. Shift does no harm, as both letters are
    // compared in lower case.
    if (typed.size() == 1 && typed[0].isLetter() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        for (std::size_t i = 0; i < kinds_.size(); ++i) {
            const QString caption = buttons_[i]->text();
            const auto amp = caption.indexOf('&');
            // With a caption "&Yes", amp is 0 and the letter after it matches a typed y. A caption
            // without an ampersand, or ending in one, is passed over; the first match from the
            // left wins.
            if (amp >= 0 && amp + 1 < caption.size() && caption[amp + 1].toLower() == typed[0]) {
                Press(kinds_[i]);
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}

void MessageBoxWindow::reject() {
    result_ = kClosedResult;
    QDialog::reject();
}

// Works from the top down: label, edit box, button pair, each placed from the bottom of the one
// before, and the window's size last.
PromptWindow::PromptWindow(const std::string& caption, const std::string& prompt,
                           const QString& value, bool plainButtons, QWidget* parent)
    : QDialog(parent, kDialogWindowFlags) {
    setFont(DialogFont());
    setWindowTitle(DisplayText(caption));

    auto* label = new QLabel(DisplayText(prompt), this);
    edit_ = new QLineEdit(this);
    label->setBuddy(edit_); // the label's accelerator focuses the edit box
    label->move(kPromptMargin, kPromptMargin);
    // The label takes its natural size first, because the window's width and the edit box's top
    // are read from it.
    label->resize(label->sizeHint());
    const int width = PromptWidth(label->width(), CaptionWidth(windowTitle()));

    // A longer starting value is cut to this limit. The request's own maxLength is applied apart
    // from it, in PromptForText.
    edit_->setMaxLength(kPromptMaxInput);
    edit_->setText(value);
    edit_->selectAll();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. A label at top 10 and
    // 13 high has its bottom at 22, so with the gap of 5 the box starts at 28.
    edit_->setGeometry(kPromptMargin, label->geometry().bottom() + 1 + 5, width - 2 * kPromptMargin,
                       edit_->sizeHint().height());

    const int top = edit_->geometry().bottom() + 1 + 10;
    // Centres both buttons and the gap of 10 as one block. If kButtonWidth were 75 and the window
    // 300 wide, the block would be 160 and start at 70.
    const int pairLeft = (width - (2 * kButtonWidth + 10)) / 2;
    ok_ = MakeButton(this, dialog_text::kOK, mbOK, plainButtons);
    cancel_ = MakeButton(this, dialog_text::kCancel, mbCancel, plainButtons);
    ok_->setGeometry(pairLeft, top, kButtonWidth, kButtonHeight);
    cancel_->setGeometry(pairLeft + kButtonWidth + 10, top, kButtonWidth, kButtonHeight);
    ok_->setDefault(true); // Enter presses OK; Esc rejects, which is Cancel
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    edit_->setFocus();

    setFixedSize(width, top + kButtonHeight + 10);
    PlaceOnFrameScreen(this, FirstPlace::ScreenCentre);
}

// Unlike the other two windows this one uses Qt layouts; only the scroll area's least size is
// worked out by hand.
ChecklistWindow::ChecklistWindow(const ChecklistRequest& request, QWidget* parent)
    : QDialog(parent, kDialogWindowFlags) {
    setFont(DialogFont());
    setWindowTitle(DisplayText(request.caption));
    const QRect screen = ScreenRect(this);

    auto* column = new QVBoxLayout(this);
    text_ = new QLabel(DisplayText(request.text), this);
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    column->addWidget(text_);

    // The lines scroll when there are more than the screen holds.
    auto* scroll = new QScrollArea(this);
    auto* list = new QWidget;
    auto* lines = new QVBoxLayout(list);
    for (std::size_t i = 0; i < request.lines.size(); ++i) {
        auto* box = new QCheckBox(DisplayText(request.lines[i]), list);
        // checked may be shorter than lines: with three lines and one flag, the second and third
        // boxes start unticked.
        box->setChecked(i < request.checked.size() && request.checked[i]);
        lines->addWidget(box);
        boxes_.push_back(box);
    }
    lines->addStretch();
    scroll->setWidget(list); // which gives it the dialog's font, to measure in
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // the box is as wide as they
    const QSize wanted = list->sizeHint();
    const int frame = 2 * scroll->frameWidth();
    // The list takes at most half the screen's height. On a screen 1080 high, lines needing 700
    // get 540 and a scroll bar, whose width is then added below; lines needing 300 get 300 and no
    // bar.
    const int height = std::min(wanted.height() + frame, screen.height() / 2);
    const int bar = height < wanted.height() + frame
                        ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this)
                        : 0;
    if (bar == 0) scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // all of it shows
    // The upper bound is raised to kMinimumListWidth because std::clamp needs its bounds in order.
    // A screen 1920 wide allows 360 to 1440; one 400 wide would give 300, so both bounds become
    // 360.
    scroll->setMinimumSize(std::clamp(wanted.width() + frame + bar, kMinimumListWidth,
                                      std::max(kMinimumListWidth, screen.width() * 3 / 4)),
                           height);
    column->addWidget(scroll, 1);

    auto* row = new QHBoxLayout;
    row->addStretch();
    const auto enter = EnterButton(request.buttons);
    for (const MsgButton which : ButtonsInOrder(request.buttons)) {
        QPushButton* b = MakeButton(this, ButtonCaption(which), which, true);
        b->setFixedSize(kButtonWidth, kButtonHeight);
        connect(b, &QPushButton::clicked, this, [this, which] {
            // Stored before done(), as Answer() is read once exec() returns.
            result_ = ButtonResult(which);
            done(QDialog::Accepted);
        });
        if (enter && *enter == which) b->setDefault(true);
        row->addWidget(b);
        buttons_.emplace_back(which, b);
    }
    row->addStretch();
    column->addLayout(row);
    // Space ticks the first line at once, while Enter still goes to the default button, if there
    // is one.
    if (!boxes_.empty()) boxes_.front()->setFocus();

    adjustSize();
    PlaceOnFrameScreen(this, FirstPlace::ScreenCentre);
}

// One flag a line, in the request's order. The ticks are reported whichever way the window ended,
// so callers must look at the result before acting on them.
ChecklistAnswer ChecklistWindow::Answer() const {
    ChecklistAnswer answer{result_, {}};
    for (const QCheckBox* box : boxes_)
        answer.checked.push_back(box->isChecked());
    return answer;
}

QPushButton* ChecklistWindow::Button(MsgButton which) const {
    for (const auto& [kind, button] : buttons_)
        if (kind == which) return button;
    return nullptr;
}

void ChecklistWindow::reject() {
    result_ = kClosedResult;
    QDialog::reject();
}

// The code from exec() is ignored, since it is Accepted for each button; Result() tells them
// apart.
MsgResult QtDialogs::ShowMessageBox(const MessageRequest& request) {
    MessageBoxWindow box(request.text, request.kind, request.buttons,
                         StyleOf(request, ProgramFileName()), parent_);
    box.exec();
    return box.Result();
}

// Nothing when the prompt is cancelled or closed, which keeps that apart from an empty text
// accepted with OK.
std::optional<std::string> QtDialogs::PromptForText(const PromptRequest& request) {
    PromptWindow window(request.caption, request.prompt, DisplayText(request.value),
                        request.plainButtons, parent_);
    if (window.exec() != QDialog::Accepted) return std::nullopt;
    return PromptAnswer(ToPath(window.Edit()->text()), request.maxLength);
}

ChecklistAnswer QtDialogs::ShowChecklist(const ChecklistRequest& request) {
    ChecklistWindow window(request, parent_);
    window.exec();
    return window.Answer();
}

// Needs the application object to exist, as Qt takes the path from it. An empty name falls back to
// the fixed one.
std::string ProgramFileName() {
    const QString path = QCoreApplication::applicationFilePath();
    const std::string name = ToPath(QFileInfo(path).fileName());
    return name.empty() ? dialog_text::kProgramFileName : name;
}

} // namespace quillbox
