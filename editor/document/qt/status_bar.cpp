// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/qt/status_bar.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QResizeEvent>

#include <algorithm>

#include "editor/document/status_line.h"

namespace quillbox {

namespace {

QFont PanelFont() {
    QFont font("Arial");
    font.setPixelSize(13);
    return font;
}

void LowerBevel(QFrame* frame) {
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(2);
}

} // namespace

StatusPanel::StatusPanel(int width, const char* caption, const char* hint, Qt::Alignment align,
                         QWidget* parent)
    : QLabel(QString::fromLatin1(caption), parent) {
    LowerBevel(this);
    setFont(PanelFont());
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setAlignment(align | Qt::AlignVCenter);
    setToolTip(QString::fromLatin1(hint));
    setTextFormat(Qt::PlainText);
    // The panel fills its own background, in the colour the bar shows beneath it: a new
    // caption then repaints the panel alone, not the bar and the window frame behind it.
    setAutoFillBackground(true);
    if (width > 0) setFixedWidth(width);
}

void StatusPanel::SetCaption(const std::string& caption) {
    setText(QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
}

std::string StatusPanel::Caption() const {
    return text().toLatin1().toStdString();
}

void StatusPanel::HoldCaptions(std::initializer_list<std::string> captions) {
    const QString shown = text();
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    int width = 0;
    for (const std::string& caption : captions) {
        SetCaption(caption);
        width = std::max(width, sizeHint().width());
    }
    setText(shown);
    setFixedWidth(width);
}

void StatusPanel::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

StatusBar::StatusBar(QWidget* parent) : QFrame(parent) {
    using namespace status_text;
    setFixedHeight(kHeight);
    // The panels stand on a strip of their own, laid out by hand below: the bar asks its
    // window for no width, and where the window is narrower than the panels the last of
    // them are cut off at its edge.
    strip_ = new QWidget(this);
    auto* row = new QHBoxLayout(strip_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const Qt::Alignment left = Qt::AlignLeft;
    lineColumn = new StatusPanel(89, kLineColumnInitial, kLineColumnHint, left, strip_);
    tabs = new StatusPanel(73, kTab, kTabHint, left, strip_);
    windowNumber = new StatusPanel(73, kWindowNumberInitial, kWindowNumberHint, left, strip_);
    wordWrap = new StatusPanel(73, kWordWrapOff, kWordWrapHint, left, strip_);
    insertMode = new StatusPanel(41, kInsert, kInsertHint, left, strip_);
    dirtySpaces = new StatusPanel(65, kDirtyOff, kDirtyHint, left, strip_);
    rest = new QFrame(strip_);
    LowerBevel(rest);
    auto* restRow = new QHBoxLayout(rest);
    restRow->setSpacing(0);
    boilerplates = new StatusPanel(35, kBoilerplates, kBoilerplatesHint, Qt::AlignHCenter, rest);
    // The "BP" button takes the rest's height inside its bevel, as much as its caption needs.
    restRow->setContentsMargins(2, 0, 2, 0);
    boilerplates->setFixedHeight(
        std::min(boilerplates->sizeHint().height(), kHeight - 2 * rest->frameWidth()));
    restRow->addWidget(boilerplates, 0, Qt::AlignVCenter);
    message = new QLabel(rest);
    message->setContentsMargins(6, 0, 0, 0);
    restRow->addWidget(message, 0, Qt::AlignVCenter);
    restRow->addStretch(1);
    for (QWidget* w : {static_cast<QWidget*>(lineColumn), static_cast<QWidget*>(tabs),
                       static_cast<QWidget*>(windowNumber), static_cast<QWidget*>(wordWrap),
                       static_cast<QWidget*>(insertMode), static_cast<QWidget*>(dirtySpaces)}) {
        // The full height of the bar, fixed as the width is: a new caption (the line and
        // column after every key) then changes no size, and no layout runs again.
        w->setFixedHeight(kHeight);
        row->addWidget(w);
    }
    row->addWidget(rest, 1);

    // The panels whose captions come from a short list are as wide as the widest of them
    // in the panels' font: none is cut inside its bevel, and a narrow window keeps more of
    // the row. The line and column keep their width, so that no key changes the layout.
    const std::string twoDigits = "88";
    tabs->HoldCaptions({kTab + twoDigits});
    windowNumber->HoldCaptions({kWindowNumber + twoDigits});
    wordWrap->HoldCaptions({kWordWrapOff, kWordWrap + twoDigits});
    insertMode->HoldCaptions({kInsert, kOverwrite});
    dirtySpaces->HoldCaptions({kDirtyOn, kDirtyOff});
    boilerplates->HoldCaptions({kBoilerplates});

    lineEnds = new StatusPanel(33, kLineEndsLf, kLineEndsHint, left, strip_);
    lineEnds->setFixedHeight(kHeight);
    lineEnds->hide();
    row->addWidget(lineEnds);
    lineEnds->HoldCaptions({kLineEndsLf});
}

void StatusBar::ShowLineEnds(const std::string& caption) {
    lineEnds->SetCaption(caption);
    lineEnds->setVisible(!caption.empty());
}

void StatusBar::ShowMessage(const std::string& text) {
    message->setText(QString::fromStdString(text));
}

QSize StatusBar::sizeHint() const {
    return {strip_->sizeHint().width(), kHeight};
}

QSize StatusBar::minimumSizeHint() const {
    return {0, kHeight};
}

// The strip is as wide as the bar, and never narrower than its panels.
void StatusBar::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    strip_->setGeometry(0, 0, std::max(width(), strip_->minimumSizeHint().width()), kHeight);
}

} // namespace quillbox
