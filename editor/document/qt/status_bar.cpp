#include "editor/document/qt/status_bar.h"

#include <QHBoxLayout>
#include <QMouseEvent>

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
    if (width > 0) setFixedWidth(width);
}

void StatusPanel::SetCaption(const std::string& caption) {
    setText(QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
}

std::string StatusPanel::Caption() const {
    return text().toLatin1().toStdString();
}

void StatusPanel::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

TStatusBar::TStatusBar(QWidget* parent) : QFrame(parent) {
    using namespace status_text;
    setFixedHeight(kHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const Qt::Alignment left = Qt::AlignLeft;
    Panel2 = new StatusPanel(89, kLineColumnDesign, kLineColumnHint, left, this);
    Panel3 = new StatusPanel(73, kTab, kTabHint, left, this);
    Panel4 = new StatusPanel(73, kWindowNumberDesign, kWindowNumberHint, left, this);
    Panel6 = new StatusPanel(73, kWordWrapOff, kWordWrapHint, left, this);
    Panel5 = new StatusPanel(41, kInsert, kInsertHint, left, this);
    Panel8 = new StatusPanel(65, kDirtyOff, kDirtyHint, left, this);
    Panel7 = new QFrame(this);
    LowerBevel(Panel7);
    auto* rest = new QHBoxLayout(Panel7);
    rest->setContentsMargins(2, 2, 2, 2);
    rest->setSpacing(0);
    Panel9 = new StatusPanel(35, kBoilerplates, kBoilerplatesHint, Qt::AlignHCenter, Panel7);
    rest->addWidget(Panel9);
    rest->addStretch(1);
    for (QWidget* w : {static_cast<QWidget*>(Panel2), static_cast<QWidget*>(Panel3),
                       static_cast<QWidget*>(Panel4), static_cast<QWidget*>(Panel6),
                       static_cast<QWidget*>(Panel5), static_cast<QWidget*>(Panel8)})
        row->addWidget(w);
    row->addWidget(Panel7, 1);
}

} // namespace quillbox
