// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/qt/key_pipeline.h"

#include "editor/document/qt/qsci_text_control.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include <vector>

// Queued keys must meet the menu shortcuts first, as a real key does. Qt runs its shortcut
// map only for key events that come from the window system: a QShortcutEvent or a
// ShortcutOverride sent with sendEvent reaches no shortcut, and handing the key to
// QWindowSystemInterface would deliver it later, out of order with the rest of the queue.
// This entry, which QTest uses for the same purpose, runs the map at once; it is called
// from DeliverQueuedKey only.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods,
                                               const QString& text = QString(),
                                               bool autorep = false, ushort count = 1);

namespace quillbox::keys {
namespace {

using keyboard::KeyboardState;

// Keys without a character: virtual key and Qt key.
struct NamedKey {
    int key;
    int qtKey;
};
constexpr NamedKey kNamedKeys[] = {
    {vk::Back, Qt::Key_Backspace},
    {vk::Tab, Qt::Key_Tab},
    {vk::Return, Qt::Key_Return},
    {vk::Shift, Qt::Key_Shift},
    {vk::Control, Qt::Key_Control},
    {vk::Menu, Qt::Key_Alt},
    {19, Qt::Key_Pause},
    {20, Qt::Key_CapsLock},
    {vk::Escape, Qt::Key_Escape},
    {vk::Prior, Qt::Key_PageUp},
    {vk::Next, Qt::Key_PageDown},
    {vk::End, Qt::Key_End},
    {vk::Home, Qt::Key_Home},
    {vk::Left, Qt::Key_Left},
    {vk::Up, Qt::Key_Up},
    {vk::Right, Qt::Key_Right},
    {vk::Down, Qt::Key_Down},
    {44, Qt::Key_Print},
    {vk::Insert, Qt::Key_Insert},
    {vk::Delete, Qt::Key_Delete},
    {91, Qt::Key_Meta},
    {93, Qt::Key_Menu},
    {144, Qt::Key_NumLock},
    {145, Qt::Key_ScrollLock},
};

int VirtualKeyOfQtKey(int qtKey, Qt::KeyboardModifiers mods) {
    const bool keypad = mods & Qt::KeypadModifier;
    if (keypad && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return keyboard::kNumpad0 + (qtKey - Qt::Key_0);
    if (keypad) {
        switch (qtKey) {
        case Qt::Key_Asterisk:
            return 106;
        case Qt::Key_Plus:
            return 107;
        case Qt::Key_Minus:
            return 109;
        case Qt::Key_Period:
            return 110;
        case Qt::Key_Slash:
            return 111;
        default:
            break;
        }
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return vk::LetterA + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + keyboard::kFunctionKeys)
        return vk::F1 + (qtKey - Qt::Key_F1);
    if (qtKey == Qt::Key_Backtab) return vk::Tab;
    if (qtKey == Qt::Key_Enter) return vk::Return;
    if (qtKey == Qt::Key_AltGr) return vk::Menu;
    for (const NamedKey& n : kNamedKeys)
        if (n.qtKey == qtKey) return n.key;
    // Qt's codes of the printable ASCII keys are their characters.
    return keyboard::UsKeyOfCharacter(qtKey);
}

// Qt's key code for a virtual key typed on a US keyboard under `shift`.
int QtKeyOf(int key, ShiftState shift) {
    if (key >= vk::LetterA && key < vk::LetterA + 26) return Qt::Key_A + (key - vk::LetterA);
    if (key >= keyboard::kNumpad0 && key < keyboard::kNumpad0 + 10)
        return Qt::Key_0 + (key - keyboard::kNumpad0);
    if (key >= vk::F1 && key < vk::F1 + keyboard::kFunctionKeys) return Qt::Key_F1 + (key - vk::F1);
    if (key == vk::Tab && (shift & ssShift)) return Qt::Key_Backtab;
    for (const NamedKey& n : kNamedKeys)
        if (n.key == key) return n.qtKey;
    const int ch = keyboard::UsKeyCharacter(key, shift & ssShift);
    return ch > 0 ? ch : Qt::Key_unknown;
}

// Queued input travels as posted events, one queue for all, so that order is kept.
const QEvent::Type kQueuedKey = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type kQueuedChar = static_cast<QEvent::Type>(QEvent::registerEventType());

class QueuedInput : public QEvent {
public:
    QueuedInput(QEvent::Type type, QWidget* target, int code, bool up)
        : QEvent(type), target(target), code(code), up(up) {}
    QPointer<QWidget> target;
    int code;
    bool up;
};

// Delivers a queued key as the window system delivers a real one: shortcuts first, then
// the application's filters and the receiver. The key is read under `keyboard`.
void DeliverQueuedKey(QWidget* receiver, int key, bool up, KeyboardState& keyboard) {
    if (keyboard::IsModifierKey(key)) keyboard.SetKey(key, !up);
    if (!receiver) return;
    const ShiftState shift = keyboard.Shift();
    const int qtKey = QtKeyOf(key, shift);
    const int ch = keyboard::UsCharacter(key, shift);
    const QString text = ch > 0 ? QString(QChar(ch)) : QString();
    const Qt::KeyboardModifiers mods = ModifiersOf(shift);
    SyntheticKeyEvent event(up ? QEvent::KeyRelease : QEvent::KeyPress, qtKey, mods, text, key);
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
        auto* q = static_cast<QueuedInput*>(e);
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

ShiftState ShiftOf(Qt::KeyboardModifiers m) {
    ShiftState s = 0;
    if (m & Qt::ShiftModifier) s |= ssShift;
    if (m & Qt::AltModifier) s |= ssAlt;
    if (m & Qt::ControlModifier) s |= ssCtrl;
    return s;
}

Qt::KeyboardModifiers ModifiersOf(ShiftState s) {
    Qt::KeyboardModifiers m;
    if (s & ssShift) m |= Qt::ShiftModifier;
    if (s & ssAlt) m |= Qt::AltModifier;
    if (s & ssCtrl) m |= Qt::ControlModifier;
    return m;
}

bool IsSynthetic(const QKeyEvent& e) {
    return dynamic_cast<const SyntheticKeyEvent*>(&e);
}

int VirtualKeyOf(const QKeyEvent& e) {
    if (auto* s = dynamic_cast<const SyntheticKeyEvent*>(&e)) return s->virtualKey;
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        if (const int key = keyboard::KeyAtScanCode(e.nativeScanCode())) return key;
    return VirtualKeyOfQtKey(e.key(), e.modifiers());
}

int CharacterOf(const QKeyEvent& e, int key, ShiftState shift) {
    return keyboard::KeyDownCharacter({key, shift, IsSynthetic(e), e.text().toStdU16String()});
}

void TakePhysical(KeyboardState& keyboard, const QKeyEvent& e) {
    keyboard.TakePhysical(VirtualKeyOf(e), e.type() == QEvent::KeyPress, ShiftOf(e.modifiers()));
}

QObject* MakeQueueDispatcher(KeyboardState& keyboard) {
    return new QueueDispatcher(keyboard, QCoreApplication::instance());
}

void QueueKey(QObject* dispatcher, int key, bool up) {
    if (dispatcher)
        QCoreApplication::postEvent(dispatcher, new QueuedInput(kQueuedKey, nullptr, key, up));
}

void QueueKey(QsciTextControl* target, int key, bool up) {
    QCoreApplication::postEvent(target, new QueuedInput(kQueuedKey, target, key, up));
}

void QueueChar(QsciTextControl* target, int ch) {
    QCoreApplication::postEvent(target, new QueuedInput(kQueuedChar, target, ch, false));
}

void RunKeyDown(QsciTextControl& control, int key, ShiftState shift) {
    int k = key;
    if (KeyHandlers* h = control.Handlers()) h->KeyDown(k, shift);
    if (k != 0) control.DefaultKeyAction(k, shift);
}

void KeyDown(QsciTextControl& control, QKeyEvent* e) {
    e->accept();
    if (!IsSynthetic(*e)) TakePhysical(control.Keyboard(), *e);
    const int key = VirtualKeyOf(*e);
    const ShiftState shift = ShiftOf(e->modifiers());
    if (key == 0) {
        // A key no US keyboard has still types its layout's character.
        if (const int ch = CharacterOf(*e, key, shift); ch >= 0)
            control.TypeCharacter(static_cast<char32_t>(ch));
        return;
    }
    // The character comes from the key as pressed, whatever the key-down handler makes of
    // the key (the Enter of an indented new line still gives its 13).
    const int ch = CharacterOf(*e, key, shift);
    RunKeyDown(control, key, shift);
    if (ch >= 0) control.TypeCharacter(static_cast<char32_t>(ch));
}

void KeyUp(QsciTextControl& control, QKeyEvent* e) {
    e->accept();
    if (!IsSynthetic(*e)) TakePhysical(control.Keyboard(), *e);
    const int key = VirtualKeyOf(*e);
    if (key != 0)
        if (KeyHandlers* h = control.Handlers()) h->OnKeyUp(key, ShiftOf(e->modifiers()));
}

bool ControlEvent(QsciTextControl& control, QEvent* e) {
    if (e->type() == kQueuedKey) {
        auto* q = static_cast<QueuedInput*>(e);
        DeliverQueuedKey(&control, q->code, q->up, control.Keyboard());
        return true;
    }
    if (e->type() == kQueuedChar) {
        control.SendChar(static_cast<QueuedInput*>(e)->code);
        return true;
    }
    if (e->type() == QEvent::ShortcutOverride) {
        // The control claims no key: the menus' shortcuts always win.
        e->ignore();
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            KeyDown(control, k);
            return true;
        }
    }
    return false;
}

} // namespace quillbox::keys
