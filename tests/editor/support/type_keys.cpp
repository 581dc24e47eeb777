// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/editor/support/type_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <map>
#include <stdexcept>

namespace quillbox::test {
namespace {

// Turns a written key sequence into Qt key events and sends them where a keyboard would. TypeKeys
// activates the target's window, then parses the sequence piece by piece: a plain character or
// braced name becomes a KeyStroke that Stroke delivers, while a "{+C}" or "{-C}" goes to Hold.
// Both send through Deliver, which looks up the receiver afresh for each event, and both drain the
// event queue between events. Held modifiers live in a variable shared by all calls, so they last
// from one TypeKeys call to the next until released.
struct KeyStroke {
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers mods;
    QString text;
};

// The keys a US keyboard types with Shift held.
const QString kShiftedUs = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?");

// Qt's codes for letter keys equal the capital's character code, so 'a' and 'A' both give
// Qt::Key_A and differ only in the text and Shift.
KeyStroke CharStroke(QChar c) {
    KeyStroke s;
    s.text = QString(c);
    s.key = static_cast<Qt::Key>(c.toUpper().unicode());
    if (c.isUpper() || kShiftedUs.contains(c)) s.mods |= Qt::ShiftModifier;
    return s;
}

KeyStroke NamedStroke(const QString& name) {
    static const std::map<QString, std::pair<Qt::Key, QString>> named = {
        {"Enter", {Qt::Key_Return, "\r"}},
        {"Tab", {Qt::Key_Tab, "\t"}},
        {"Backspace", {Qt::Key_Backspace, "\b"}},
        {"Esc", {Qt::Key_Escape, "\x1b"}},
        {"Space", {Qt::Key_Space, " "}},
        {"Insert", {Qt::Key_Insert, ""}},
        {"Delete", {Qt::Key_Delete, ""}},
        {"Home", {Qt::Key_Home, ""}},
        {"End", {Qt::Key_End, ""}},
        {"PgUp", {Qt::Key_PageUp, ""}},
        {"PgDn", {Qt::Key_PageDown, ""}},
        {"Left", {Qt::Key_Left, ""}},
        {"Right", {Qt::Key_Right, ""}},
        {"Up", {Qt::Key_Up, ""}},
        {"Down", {Qt::Key_Down, ""}},
    };
    if (auto it = named.find(name); it != named.end())
        return {it->second.first, {}, it->second.second};
    // "F8" gives Key_F1 + 7. A lone "F" is too short for this branch and is typed as a letter;
    // "F25" ends at the throw.
    if (name.size() >= 2 && name[0] == 'F') {
        bool ok = false;
        int n = name.mid(1).toInt(&ok);
        if (ok && n >= 1 && n <= 24) return {static_cast<Qt::Key>(Qt::Key_F1 + n - 1), {}, {}};
    }
    if (name.size() == 1) return CharStroke(name[0]);
    throw std::invalid_argument("unknown key name: " + name.toStdString());
}

KeyStroke ParseBraced(QString body) {
    Qt::KeyboardModifiers mods;
    // Needing more than two characters leaves at least one for the key: "C-S-3" loses "C-" and
    // then "S-", leaving "3", and "C--" is Ctrl with the minus key.
    while (body.size() > 2 && body[1] == '-') {
        if (body[0] == 'C')
            mods |= Qt::ControlModifier;
        else if (body[0] == 'S')
            mods |= Qt::ShiftModifier;
        else if (body[0] == 'A')
            mods |= Qt::AltModifier;
        else
            break;
        body = body.mid(2);
    }
    KeyStroke s = NamedStroke(body);
    s.mods |= mods;
    // A letter with Shift types its capital, as a keyboard does.
    if ((s.mods & Qt::ShiftModifier) && s.text.size() == 1 && s.text[0].isLetter())
        s.text = s.text.toUpper();
    return s;
}

void MakeActive(QWidget* target) {
    QWidget* window = target->window();
    if (!window->isVisible()) window->show();
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    // A child that already has the window's focus keeps it, and the keys then go to that child
    // rather than to the target.
    if (!window->focusWidget()) target->setFocus();
    DrainEvents();
}

// The widget a keyboard would deliver to: the focus of the active window.
QWidget* Receiver(QWidget* fallback) {
    // An open pop-up takes the keyboard ahead of the focus widget, as Qt itself does.
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* focus = QApplication::focusWidget()) return focus;
    return fallback;
}

// One key event as the window system delivers it: shortcuts first, then the widget.
void Deliver(QWidget* target, bool press, int key, Qt::KeyboardModifiers mods,
             const QString& text) {
    QWidget* receiver = Receiver(target);
    QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, mods, text);
    QSpontaneKeyEvent::setSpontaneous(&event);
    // When a shortcut consumes the press, the widget must not see it as well. Releases skip this
    // step.
    if (press && qt_sendShortcutOverrideEvent(receiver, event.timestamp(), key, mods, text)) return;
    QApplication::instance()->notify(receiver, &event);
}

struct ModifierKey {
    Qt::KeyboardModifier mod;
    Qt::Key key;
};
constexpr ModifierKey kModifierKeys[] = {{Qt::ShiftModifier, Qt::Key_Shift},
                                         {Qt::ControlModifier, Qt::Key_Control},
                                         {Qt::AltModifier, Qt::Key_Alt}};

// Modifiers held down across strokes ("{+C}" ... "{-C}").
Qt::KeyboardModifiers held;

Qt::KeyboardModifier ModifierOf(QChar c) {
    switch (c.unicode()) {
    case 'C':
        return Qt::ControlModifier;
    case 'S':
        return Qt::ShiftModifier;
    case 'A':
        return Qt::AltModifier;
    default:
        throw std::invalid_argument("unknown modifier");
    }
}

// The modifier is added before its press and removed only after its release, so both events carry
// it.
void Hold(QWidget* target, Qt::KeyboardModifier mod, bool down) {
    for (const ModifierKey& m : kModifierKeys) {
        if (m.mod != mod) continue;
        if (down) held |= mod;
        Deliver(target, down, m.key, held, {});
        if (!down) held &= ~mod;
    }
    DrainEvents();
}

void Stroke(QWidget* target, const KeyStroke& s) {
    // Modifiers already held are not pressed again: with Ctrl held, "{C-S-3}" presses and releases
    // only Shift around the 3, and Ctrl stays down.
    const Qt::KeyboardModifiers extra = s.mods & ~held;
    Qt::KeyboardModifiers mods = held;
    for (const ModifierKey& m : kModifierKeys) {
        if (!(extra & m.mod)) continue;
        mods |= m.mod;
        Deliver(target, true, m.key, mods, {});
        DrainEvents();
    }
    Deliver(target, true, s.key, mods, s.text);
    DrainEvents();
    Deliver(target, false, s.key, mods, s.text);
    DrainEvents();
    for (const ModifierKey& m : kModifierKeys) {
        if (!(extra & m.mod)) continue;
        Deliver(target, false, m.key, mods, {});
        mods &= ~m.mod;
        DrainEvents();
    }
}

} // namespace

void DrainEvents() {
    // Handlers may queue further events while one round runs; later rounds pick these up. The
    // count is fixed, with no early exit.
    for (int round = 0; round < 50; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

void TypeKeys(QWidget* target, const QString& keys) {
    MakeActive(target);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (keys[i] == '{' && i + 3 < keys.size() && (keys[i + 1] == '+' || keys[i + 1] == '-') &&
            keys[i + 3] == '}') {
            Hold(target, ModifierOf(keys[i + 2]), keys[i + 1] == '+');
            i += 3;
        } else if (keys[i] == '{') {
            // "{{}" is the brace itself; otherwise the name runs to the next "}".
            qsizetype end = keys.indexOf('}', i + 2);
            // The search starts two characters on, so "{}}" names the closing brace. Keys before
            // an unclosed brace have already been typed when this throws.
            if (end < 0) throw std::invalid_argument("unclosed { in key sequence");
            Stroke(target, ParseBraced(keys.mid(i + 1, end - i - 1)));
            i = end;
        } else {
            Stroke(target, CharStroke(keys[i]));
        }
    }
}

QWidget* KeyboardTarget() {
    QWidget* popup = QApplication::activePopupWidget();
    return popup ? popup : QApplication::focusWidget();
}

void TypeWhereTheKeyboardIs(const QString& text) {
    for (const QChar c : text) {
        // Looked up for each character, because the previous one may have opened or closed a
        // pop-up.
        QWidget* target = KeyboardTarget();
        if (!target) throw std::logic_error("no widget has the keyboard");
        QTest::keyClick(target, c.toLatin1());
        QTest::qWait(5);
    }
}

} // namespace quillbox::test
