// SPDX-License-Identifier: GPL-3.0-or-later
#include "resource_monitor/qt/gaugit_window.h"

#include "resource_monitor/gaugit_texts.h"
#include "resource_monitor/qt/gaugit_icon.h"
#include "resource_monitor/qt/qt_canvas.h"

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace gaugit {

GaugitWindow::GaugitWindow(MonitorState& state, SystemReadings& readings, QWidget* parent)
    : QWidget(parent), state_(state), readings_(readings), icon_(GaugitIcon()) {
    setWindowTitle(kWindowTitle);
    setWindowIcon(QIcon(icon_));
    QFont font("Liberation Sans");
    font.setPixelSize(12);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    move(100, 100);
    resize(kClientWidth, kClientHeight);
}

void GaugitWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QtCanvas canvas(painter, icon_);
    Paint(state_, canvas, readings_);
    emit painted();
}

void GaugitWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) showMinimized();
}

void GaugitWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) ShowAbout();
}

void GaugitWindow::ShowAbout() {
    QApplication::beep();
    QMessageBox box(QMessageBox::NoIcon, kAboutCaption, kAboutText, QMessageBox::Ok, this);
    box.exec();
}

// Qt answers an expose (uncovering, restoring) from its own buffer without painting, but the
// display is to be measured at every paint the window system asks for. The exposes that
// arrive together (Qt's own at mapping and the X server's) count as one request: once they
// are handled, a paint follows unless Qt has painted for them already.
void GaugitWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!watchingExposes_ && windowHandle()) {
        windowHandle()->installEventFilter(this);
        watchingExposes_ = true;
    }
}

bool GaugitWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed() && !exposeCheckPending_) {
        exposeCheckPending_ = true;
        const std::int16_t paintsBefore = state_.PaintCount;
        QMetaObject::invokeMethod(
            this,
            [this, paintsBefore] {
                exposeCheckPending_ = false;
                if (state_.PaintCount == paintsBefore) update();
            },
            Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace gaugit
