// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/qt/qt_input_queue.h"

#include "editor/input/qt/key_events.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <vector>

// Queued keys must meet the menu shortcuts first, as a real key does. Qt runs its shortcut
// map only for key events that come from the window system: a QShortcutEvent or a
// ShortcutOverride sent with sendEvent reaches no shortcut, and handing the key to
// QWindowSystemInterface would deliver it later, out of order with the rest of the queue.
// This entry, which QTest uses for the same purpose, runs the map at once; it is called
// from DeliverQueuedKey only. Only the application-wide hook queues keys (its remapped
// keys go to whatever widget has the focus); an editor's own keys never pass here.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods,
                                               const QString& text = QString(),
                                               bool autorep = false, ushort count = 1);

namespace quillbox {
namespace {

using keyboard::KeyboardState;

// Queued keys travel as posted events, one queue for all, so that order is kept.
const QEvent::Type kQueuedKey = static_cast<QEvent::Type>(QEvent::registerEventType());

class QueuedKey : public QEvent {
public:
    QueuedKey(int code, bool up) : QEvent(kQueuedKey), code(code), up(up) {}
    int code;
    bool up;
};

// Delivers a queued key as the window system delivers a real one: shortcuts first, then
// the application's filters and the receiver. The key is read under `keyboard`.
void DeliverQueuedKey(QWidget* receiver, int key, bool up, KeyboardState& keyboard) {
    if (keyboard::IsModifierKey(key)) keyboard.SetKey(key, !up);
    if (!receiver) return;
    const ShiftState shift = keyboard.Shift();
    const int qtKey = keys::QtKeyOf(key, shift);
    const int ch = keyboard::UsCharacter(key, shift);
    const QString text = ch > 0 ? QString(QChar(ch)) : QString();
    const Qt::KeyboardModifiers mods = keys::ModifiersOf(shift);
    keys::SyntheticKeyEvent event(up ? QEvent::KeyRelease : QEvent::KeyPress, qtKey, mods, text,
                                  key);
    if (!up && qt_sendShortcutOverrideEvent(receiver, event.timestamp(), qtKey, mods, text)) return;
    QCoreApplication::sendEvent(receiver, &event);
}

// Receives the queued keys that go to whichever widget has the focus. It remembers the
// widgets that had it: when a modal dialog closes, the window system hands the focus back
// only later, and the keys queued meanwhile go where it is going back to.
class QueueDispatcher : public QObject {
public:
    QueueDispatcher(KeyboardState& keyboard, QObject* parent)
        : QObject(parent), keyboard_(keyboard) {
        Remember(QApplication::focusWidget());
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { Remember(now); });
    }
    bool event(QEvent* e) override {
        if (e->type() != kQueuedKey) return QObject::event(e);
        auto* q = static_cast<QueuedKey*>(e);
        DeliverQueuedKey(Receiver(), q->code, q->up, keyboard_);
        return true;
    }

private:
    static constexpr std::size_t kRemembered = 8;

    void Remember(QWidget* w) {
        if (!w) return;
        std::erase_if(focusHistory_, [w](const QPointer<QWidget>& p) { return !p || p == w; });
        if (focusHistory_.size() == kRemembered) focusHistory_.erase(focusHistory_.begin());
        focusHistory_.emplace_back(w);
    }
    QWidget* Receiver() const {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup->focusWidget() ? popup->focusWidget() : popup;
        if (QWidget* modal = QApplication::activeModalWidget())
            return modal->focusWidget() ? modal->focusWidget() : modal;
        if (QWidget* focus = QApplication::focusWidget()) return focus;
        for (auto it = focusHistory_.rbegin(); it != focusHistory_.rend(); ++it)
            if (*it && (*it)->isVisible()) return it->data();
        return nullptr;
    }
    KeyboardState& keyboard_;
    std::vector<QPointer<QWidget>> focusHistory_;
};

} // namespace

QtInputQueue::QtInputQueue()
    : dispatcher_(new QueueDispatcher(Keyboard(), QCoreApplication::instance())) {}

// If the dispatcher was destroyed earlier, the QPointer is null and the delete does nothing.
QtInputQueue::~QtInputQueue() {
    delete dispatcher_.data(); // its queued keys go with it
}

void QtInputQueue::PressKey(int key, bool up) {
    if (dispatcher_) QCoreApplication::postEvent(dispatcher_, new QueuedKey(key & 0xFF, up));
}

void QtInputQueue::Beep() {
    QApplication::beep();
}

} // namespace quillbox
