// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/input/qt/key_events.h"

#include "editor/input/key_chain.h"

#include <QGuiApplication>

namespace quillbox::keys {
namespace {

using keyboard::KeyboardState;

// Keys without a character: virtual key and Qt key.
struct NamedKey {
    int key;
    int qtKey;
};
// Searched in both directions, by Qt key in VirtualKeyOfQtKey and by virtual key in QtKeyOf, and
// the first match wins.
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
    // Only the keypad's operators differ from the main keys. Its other keys, such as Enter or the
    // arrows, leave the switch and are matched below like their main counterparts.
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
    // Qt reports Shift+Tab as a key of its own. Here it becomes plain Tab again, and Shift is
    // carried by the modifiers; QtKeyOf makes the reverse choice.
    if (qtKey == Qt::Key_Backtab) return vk::Tab;
    if (qtKey == Qt::Key_Enter) return vk::Return;
    if (qtKey == Qt::Key_AltGr) return vk::Menu;
    for (const NamedKey& n : kNamedKeys)
        if (n.qtKey == qtKey) return n.key;
    // Qt's codes of the printable ASCII keys are their characters.
    return keyboard::UsKeyOfCharacter(qtKey);
}

} // namespace

int QtKeyOf(int key, ShiftState shift) {
    if (key >= vk::LetterA && key < vk::LetterA + 26) return Qt::Key_A + (key - vk::LetterA);
    // Keypad 5 gives Qt::Key_5, the code Qt also uses for the main 5, so the result alone does not
    // tell the two apart.
    if (key >= keyboard::kNumpad0 && key < keyboard::kNumpad0 + 10)
        return Qt::Key_0 + (key - keyboard::kNumpad0);
    if (key >= vk::F1 && key < vk::F1 + keyboard::kFunctionKeys) return Qt::Key_F1 + (key - vk::F1);
    if (key == vk::Tab && (shift & ssShift)) return Qt::Key_Backtab;
    for (const NamedKey& n : kNamedKeys)
        if (n.key == key) return n.qtKey;
    const int ch = keyboard::UsKeyCharacter(key, shift & ssShift);
    return ch > 0 ? ch : Qt::Key_unknown;
}

// Only Shift, Alt and Ctrl are carried over; the keypad and Meta modifiers are dropped, so
// ModifiersOf cannot bring them back.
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
    // The pointer form of the cast gives null for an ordinary event instead of throwing.
    return dynamic_cast<const SyntheticKeyEvent*>(&e);
}

int VirtualKeyOf(const QKeyEvent& e) {
    // A synthetic event carries its virtual key, so it needs no translation and skips the scan
    // code lookup.
    if (auto* s = dynamic_cast<const SyntheticKeyEvent*>(&e)) return s->virtualKey;
    // What a native scan code means depends on the platform, so it is consulted under X11 only.
    // When the lookup gives 0, the Qt key decides.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        if (const int key = keyboard::KeyAtScanCode(e.nativeScanCode())) return key;
    return VirtualKeyOfQtKey(e.key(), e.modifiers());
}

int CharacterOf(const QKeyEvent& e, int key, ShiftState shift) {
    return keyboard::KeyDownCharacter({key, shift, IsSynthetic(e), e.text().toStdU16String()});
}

void TakePhysical(KeyboardState& keyboard, const QKeyEvent& e) {
    // Any event type other than KeyPress is recorded as a release.
    keyboard.TakePhysical(VirtualKeyOf(e), e.type() == QEvent::KeyPress, ShiftOf(e.modifiers()));
}

void KeyDown(KeyChain& chain, KeyboardState& keyboard, QKeyEvent* e) {
    e->accept();
    // The keyboard state follows real keys only, and is brought up to date before the chain runs,
    // since the chain runs the key's handlers before it returns.
    if (!IsSynthetic(*e)) TakePhysical(keyboard, *e);
    const int key = VirtualKeyOf(*e);
    const ShiftState shift = ShiftOf(e->modifiers());
    // A key of 0 still goes to the chain, which then skips the key-down and types the character if
    // there is one.
    chain.Key(key, shift, CharacterOf(*e, key, shift));
}

void KeyUp(KeyChain& chain, KeyboardState& keyboard, QKeyEvent* e) {
    e->accept();
    if (!IsSynthetic(*e)) TakePhysical(keyboard, *e);
    chain.KeyUp(VirtualKeyOf(*e), ShiftOf(e->modifiers()));
}

} // namespace quillbox::keys
