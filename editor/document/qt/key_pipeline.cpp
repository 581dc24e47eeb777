#include "editor/document/qt/key_pipeline.h"

#include "editor/document/qt/qsci_text_control.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include <array>
#include <vector>

// Qt's own entry into the shortcut map for a key event that does not come from the window
// system (the same one QTest uses); true when a shortcut took the key.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods,
                                               const QString& text = QString(),
                                               bool autorep = false, ushort count = 1);

namespace quillbox::keys {
namespace {

// The printable keys of a US keyboard: virtual key, character, character with Shift.
struct UsKey {
    int key;
    char plain;
    char shifted;
};
constexpr UsKey kUsKeys[] = {
    {48, '0', ')'},  {49, '1', '!'},   {50, '2', '@'},  {51, '3', '#'},  {52, '4', '$'},
    {53, '5', '%'},  {54, '6', '^'},   {55, '7', '&'},  {56, '8', '*'},  {57, '9', '('},
    {32, ' ', ' '},  {186, ';', ':'},  {187, '=', '+'}, {188, ',', '<'}, {189, '-', '_'},
    {190, '.', '>'}, {191, '/', '?'},  {192, '`', '~'}, {219, '[', '{'}, {220, '\\', '|'},
    {221, ']', '}'}, {222, '\'', '"'}, {106, '*', '*'}, {107, '+', '+'}, {109, '-', '-'},
    {110, '.', '.'}, {111, '/', '/'},
};
constexpr int kNumpad0 = 96;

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
constexpr int kFunctionKeys = 24;

// X key codes (evdev + 8) of a pc105 keyboard and the virtual key at each position.
// Keypad keys are left out: their code depends on Num Lock, which Qt's key tells.
constexpr std::array<unsigned char, 136> MakeScanTable() {
    std::array<unsigned char, 136> t{};
    const char* row1 = "1234567890";
    for (int i = 0; i < 10; ++i)
        t[10 + i] = static_cast<unsigned char>(row1[i]);
    const char* row2 = "QWERTYUIOP";
    for (int i = 0; i < 10; ++i)
        t[24 + i] = static_cast<unsigned char>(row2[i]);
    const char* row3 = "ASDFGHJKL";
    for (int i = 0; i < 9; ++i)
        t[38 + i] = static_cast<unsigned char>(row3[i]);
    const char* row4 = "ZXCVBNM";
    for (int i = 0; i < 7; ++i)
        t[52 + i] = static_cast<unsigned char>(row4[i]);
    t[9] = vk::Escape;
    t[20] = vk::Hyphen;
    t[21] = 187;
    t[22] = vk::Back;
    t[23] = vk::Tab;
    t[34] = vk::LeftBracket;
    t[35] = vk::RightBracket;
    t[36] = vk::Return;
    t[37] = vk::Control;
    t[47] = 186;
    t[48] = vk::Quote;
    t[49] = 192;
    t[50] = vk::Shift;
    t[51] = 220;
    t[59] = 188;
    t[60] = 190;
    t[61] = 191;
    t[62] = vk::Shift;
    t[64] = vk::Menu;
    t[65] = vk::Space;
    for (int i = 0; i < 10; ++i)
        t[67 + i] = static_cast<unsigned char>(vk::F1 + i);
    t[94] = 226; // the extra key of a 105-key keyboard
    t[95] = vk::F1 + 10;
    t[96] = vk::F1 + 11;
    t[104] = vk::Return; // keypad Enter
    t[105] = vk::Control;
    t[108] = vk::Menu;
    t[110] = vk::Home;
    t[111] = vk::Up;
    t[112] = vk::Prior;
    t[113] = vk::Left;
    t[114] = vk::Right;
    t[115] = vk::End;
    t[116] = vk::Down;
    t[117] = vk::Next;
    t[118] = vk::Insert;
    t[119] = vk::Delete;
    return t;
}
constexpr auto kScanTable = MakeScanTable();

int VirtualKeyOfQtKey(int qtKey, Qt::KeyboardModifiers mods) {
    const bool keypad = mods & Qt::KeypadModifier;
    if (keypad && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return kNumpad0 + (qtKey - Qt::Key_0);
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
    if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + kFunctionKeys)
        return vk::F1 + (qtKey - Qt::Key_F1);
    if (qtKey == Qt::Key_Backtab) return vk::Tab;
    if (qtKey == Qt::Key_Enter) return vk::Return;
    if (qtKey == Qt::Key_AltGr) return vk::Menu;
    for (const NamedKey& n : kNamedKeys)
        if (n.qtKey == qtKey) return n.key;
    if (qtKey > 0 && qtKey < 128) {
        for (const UsKey& u : kUsKeys) {
            if (u.key >= kNumpad0 && u.key < 128) continue;
            if (u.plain == qtKey || u.shifted == qtKey) return u.key;
        }
    }
    return 0;
}

const UsKey* FindUsKey(int key) {
    for (const UsKey& u : kUsKeys)
        if (u.key == key) return &u;
    return nullptr;
}

// Qt's key code for a virtual key typed on a US keyboard under `shift`.
int QtKeyOf(int key, ShiftState shift) {
    if (key >= vk::LetterA && key < vk::LetterA + 26) return Qt::Key_A + (key - vk::LetterA);
    if (key >= kNumpad0 && key < kNumpad0 + 10) return Qt::Key_0 + (key - kNumpad0);
    if (key >= vk::F1 && key < vk::F1 + kFunctionKeys) return Qt::Key_F1 + (key - vk::F1);
    if (key == vk::Tab && (shift & ssShift)) return Qt::Key_Backtab;
    for (const NamedKey& n : kNamedKeys)
        if (n.key == key) return n.qtKey;
    if (const UsKey* u = FindUsKey(key)) return (shift & ssShift) ? u->shifted : u->plain;
    return Qt::Key_unknown;
}

// The modifier keys the table follows.
constexpr int kModifierKeys[] = {vk::Shift, vk::Control, vk::Menu};
std::array<bool, 256> table{};

bool IsModifierKey(int key) {
    return key == vk::Shift || key == vk::Control || key == vk::Menu;
}

// Queued input travels as posted events, one queue for all, so that order is kept.
const QEvent::Type kQueuedKey = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type kQueuedChar = static_cast<QEvent::Type>(QEvent::registerEventType());

class QueuedInput : public QEvent {
public:
    QueuedInput(QEvent::Type type, QWidget* target, int code, bool up)
        : QEvent(type), target(target), hasTarget(target != nullptr), code(code), up(up) {}
    QPointer<QWidget> target;
    bool hasTarget;
    int code;
    bool up;
};

// Delivers a queued key as the window system delivers a real one: shortcuts first, then
// the application's filters and the receiver.
void DeliverQueuedKey(QWidget* receiver, int key, bool up) {
    if (IsModifierKey(key)) KeyboardState::SetKey(key, !up);
    if (!receiver) return;
    const ShiftState shift = KeyboardState::Shift();
    const int qtKey = QtKeyOf(key, shift);
    const int ch = UsCharacter(key, shift);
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
    explicit QueueDispatcher(QObject* parent) : QObject(parent) {
        Remember(QApplication::focusWidget());
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { Remember(now); });
    }
    bool event(QEvent* e) override {
        if (e->type() != kQueuedKey) return QObject::event(e);
        auto* q = static_cast<QueuedInput*>(e);
        DeliverQueuedKey(Receiver(), q->code, q->up);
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
    std::vector<QPointer<QWidget>> focusHistory_;
};

QObject* Dispatcher() {
    static QPointer<QueueDispatcher> dispatcher;
    if (!dispatcher) dispatcher = new QueueDispatcher(QCoreApplication::instance());
    return dispatcher;
}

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
    const quint32 scan = e.nativeScanCode();
    if (scan > 0 && scan < kScanTable.size() && kScanTable[scan] != 0 &&
        QGuiApplication::platformName() == QLatin1String("xcb"))
        return kScanTable[scan];
    return VirtualKeyOfQtKey(e.key(), e.modifiers());
}

int UsCharacter(int key, ShiftState shift) {
    const bool ctrl = shift & ssCtrl;
    const bool alt = shift & ssAlt;
    // With Alt a key gives no typed character at all (Windows makes it a system key).
    if (alt) return -1;
    switch (key) {
    case vk::Back:
        return ctrl ? 127 : 8;
    case vk::Tab:
        return ctrl ? -1 : 9;
    case vk::Return:
        return ctrl ? 10 : 13;
    case vk::Escape:
        return 27;
    default:
        break;
    }
    const bool upper = shift & ssShift;
    if (key >= vk::LetterA && key < vk::LetterA + 26)
        return ctrl ? 1 + (key - vk::LetterA) : (upper ? key : key + 32);
    if (ctrl) {
        switch (key) {
        case vk::LeftBracket:
            return 27;
        case 220:
            return 28;
        case vk::RightBracket:
            return 29;
        case vk::Space:
            return 32;
        default:
            return -1;
        }
    }
    if (key >= kNumpad0 && key < kNumpad0 + 10) return '0' + (key - kNumpad0);
    if (const UsKey* u = FindUsKey(key)) return upper ? u->shifted : u->plain;
    return -1;
}

int CharacterOf(const QKeyEvent& e, int key, ShiftState shift) {
    if (IsSynthetic(e)) return UsCharacter(key, shift);
    const bool ctrl = shift & ssCtrl;
    const bool alt = shift & ssAlt;
    // Ctrl with Alt is AltGr on some layouts: the layout's character, if any.
    if (!(ctrl && alt)) {
        switch (key) {
        case vk::Back:
        case vk::Tab:
        case vk::Return:
        case vk::Escape:
            return UsCharacter(key, shift);
        default:
            break;
        }
        if (ctrl || alt) return UsCharacter(key, shift);
    }
    const QString text = e.text();
    if (text.size() == 1 && text[0].unicode() >= 32 && text[0].unicode() != 127) {
        // Beyond Latin-1 the character has no byte in a document.
        return text[0].unicode() <= 255 ? text[0].unicode() : -1;
    }
    if (text.isEmpty() && !(ctrl && alt)) return UsCharacter(key, shift);
    return -1;
}

void KeyboardState::TakePhysical(const QKeyEvent& e) {
    const int key = VirtualKeyOf(e);
    // Releasing another key changes no modifier: a Ctrl marked up for the keys queued
    // by that key's press stays up until they have been handled.
    if (e.type() == QEvent::KeyRelease && !IsModifierKey(key)) return;
    const Qt::KeyboardModifiers m = e.modifiers();
    table[vk::Shift] = m & Qt::ShiftModifier;
    table[vk::Control] = m & Qt::ControlModifier;
    table[vk::Menu] = m & Qt::AltModifier;
    // A modifier key's own event tells its new state, whatever the modifiers said.
    if (IsModifierKey(key)) table[key] = e.type() == QEvent::KeyPress;
}

void KeyboardState::SetKey(int key, bool down) {
    if (key >= 0 && key < static_cast<int>(table.size())) table[key] = down;
}

bool KeyboardState::IsDown(int key) {
    return key >= 0 && key < static_cast<int>(table.size()) && table[key];
}

ShiftState KeyboardState::Shift() {
    ShiftState s = 0;
    if (table[vk::Shift]) s |= ssShift;
    if (table[vk::Control]) s |= ssCtrl;
    if (table[vk::Menu]) s |= ssAlt;
    return s;
}

void FollowFocus() {
    Dispatcher();
}

void QueueKey(QWidget* target, int key, bool up) {
    QObject* receiver = target ? static_cast<QObject*>(target) : Dispatcher();
    QCoreApplication::postEvent(receiver, new QueuedInput(kQueuedKey, target, key, up));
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
    if (!IsSynthetic(*e)) KeyboardState::TakePhysical(*e);
    const int key = VirtualKeyOf(*e);
    const ShiftState shift = ShiftOf(e->modifiers());
    if (key == 0) {
        // A key no US keyboard has still types its layout's character.
        if (const int ch = CharacterOf(*e, key, shift); ch >= 0) control.SendChar(ch);
        return;
    }
    // The character comes from the key as pressed, whatever the key-down handler makes of
    // the key (the Enter of an indented new line still gives its 13).
    const int ch = CharacterOf(*e, key, shift);
    RunKeyDown(control, key, shift);
    if (ch >= 0) control.SendChar(ch);
}

void KeyUp(QsciTextControl& control, QKeyEvent* e) {
    e->accept();
    if (!IsSynthetic(*e)) KeyboardState::TakePhysical(*e);
    const int key = VirtualKeyOf(*e);
    if (key != 0)
        if (KeyHandlers* h = control.Handlers()) h->OnKeyUp(key, ShiftOf(e->modifiers()));
}

bool ControlEvent(QsciTextControl& control, QEvent* e) {
    if (e->type() == kQueuedKey) {
        auto* q = static_cast<QueuedInput*>(e);
        DeliverQueuedKey(&control, q->code, q->up);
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
