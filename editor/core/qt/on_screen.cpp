// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/core/qt/on_screen.h"

#include "editor/core/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace quillbox {

namespace {

// The editor's main window: the top-level window that owns the others.
const QWidget* FrameOf(const QWidget* w, const QWidget* anchor) {
    if (anchor) return anchor->window();
    if (w->parentWidget()) return w->parentWidget()->window();
    for (const QWidget* top : QApplication::topLevelWidgets())
        if (top != w && top->isVisible() && !top->parentWidget() &&
            top->objectName() == QStringLiteral("FrameWindow"))
            return top;
    return QApplication::activeWindow() != w ? QApplication::activeWindow() : nullptr;
}

// The margins the window manager puts round a window, as seen on one that shows.
QMargins DecorationOf(const QWidget* w) {
    const QRect outer = w->frameGeometry(), inner = w->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// Places its window as each Show event arrives, before the window system shows it.
class ShowPlacer : public QObject {
public:
    ShowPlacer(QWidget* w, FirstPlace first, const QWidget* anchor)
        : QObject(w), first_(first), anchor_(anchor) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent()) {
            PlaceOnFrameScreen(static_cast<QWidget*>(watched),
                               shownBefore_ ? FirstPlace::AsItIs : first_, anchor_.data());
            shownBefore_ = true;
        }
        return false;
    }

private:
    FirstPlace first_;
    QPointer<const QWidget> anchor_;
    bool shownBefore_ = false;
};

} // namespace

void KeepOnFrameScreen(QWidget* w, FirstPlace first, const QWidget* anchor) {
    w->installEventFilter(new ShowPlacer(w, first, anchor));
}

void PlaceOnFrameScreen(QWidget* w, FirstPlace first, const QWidget* anchor) {
    const QWidget* frame = FrameOf(w, anchor);
    QScreen* screen = frame ? frame->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // Before a window shows, its decoration is unknown: the frame's tells its size.
    QMargins decoration = DecorationOf(w);
    if (decoration.isNull() && frame) decoration = DecorationOf(frame);
    // A window's position is that of its decoration's corner.
    QRect outer(w->pos(), w->size().grownBy(decoration));
    const QRect area = screen->availableGeometry();
    if (first == FirstPlace::ScreenCentre || (first == FirstPlace::OverFrame && !frame))
        outer.moveCenter(area.center());
    else if (first == FirstPlace::OverFrame)
        outer.moveCenter(frame->frameGeometry().center());
    const ScreenArea fitted = FittedInto({outer.x(), outer.y(), outer.width(), outer.height()},
                                         {area.x(), area.y(), area.width(), area.height()});
    const QSize inner = QSize(fitted.Width, fitted.Height).shrunkBy(decoration);
    if (inner != w->size()) w->resize(inner);
    w->move(fitted.Left, fitted.Top);
}

} // namespace quillbox
