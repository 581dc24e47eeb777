// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/editor/support/chain_keys.h"

#include "editor/input/key_chain.h"

#include <cctype>
#include <map>
#include <stdexcept>
#include <string>

namespace quillbox::testing {
namespace {

// Turns a written key sequence into the key events a keyboard would cause. TypeKeys cuts the text
// into strokes and holds, CharStroke and ParseBraced turn a stroke into a KeyStroke, and Typist
// adds the modifier keys around it and delivers each event to the keyboard state and the chain.
// Modifiers held with "{+C}" stay in the Typist and apply to the strokes after them. A malformed
// part throws std::invalid_argument when it is reached, after the keys before it have been
// delivered.
struct KeyStroke {
    int key = 0;
    ShiftState shift = 0;
    // Empty for keys that type nothing, such as the arrows.
    std::u16string text;
};

// The keys a US keyboard types with Shift held.
constexpr std::string_view kShiftedUs = "~!@#$%^&*()_+{}|:\"<>?";

KeyStroke CharStroke(char c) {
    KeyStroke s;
    // Going through unsigned char keeps a byte above 127 from being sign-extended: 0xE9 becomes
    // U+00E9, not U+FFE9.
    s.text = std::u16string(1, static_cast<char16_t>(static_cast<unsigned char>(c)));
    const auto u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) {
        // Both cases share one key: "a" and "A" give LetterA + 0, and the capital adds Shift.
        s.key = vk::LetterA + (std::toupper(u) - 'A');
        if (std::isupper(u)) s.shift = ssShift;
    } else {
        s.key = keyboard::UsKeyOfCharacter(u);
        if (kShiftedUs.find(c) != std::string_view::npos) s.shift = ssShift;
    }
    return s;
}

KeyStroke NamedStroke(const std::string& name) {
    static const std::map<std::string, std::pair<int, std::u16string>> named = {
        {"Enter", {vk::Return, u"\r"}}, {"Tab", {vk::Tab, u"\t"}}, {"Backspace", {vk::Back, u"\b"}},
        {"Esc", {vk::Escape, u"\x1b"}}, {"Space", {' ', u" "}},    {"Insert", {vk::Insert, u""}},
        {"Delete", {vk::Delete, u""}},  {"Home", {vk::Home, u""}}, {"End", {vk::End, u""}},
        {"PgUp", {vk::Prior, u""}},     {"PgDn", {vk::Next, u""}}, {"Left", {vk::Left, u""}},
        {"Right", {vk::Right, u""}},    {"Up", {vk::Up, u""}},     {"Down", {vk::Down, u""}},
    };
    if (auto it = named.find(name); it != named.end())
        return {it->second.first, 0, it->second.second};
    // Needs a digit after the "F", so a lone "F" is still the letter. "F5" gives F1 + 4; a number
    // outside 1 to 24 falls through to the throw.
    if (name.size() >= 2 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]))) {
        const int n = std::stoi(name.substr(1));
        if (n >= 1 && n <= 24) return {vk::F1 + n - 1, 0, {}};
    }
    if (name.size() == 1) return CharStroke(name[0]);
    throw std::invalid_argument("unknown key name: " + name);
}

KeyStroke ParseBraced(std::string body) {
    ShiftState mods = 0;
    // Peels off one modifier at a time: "C-S-x" leaves "x" with Ctrl and Shift. Asking for more
    // than two characters lets "C--" mean Ctrl with the minus key.
    while (body.size() > 2 && body[1] == '-') {
        if (body[0] == 'C')
            mods |= ssCtrl;
        else if (body[0] == 'S')
            mods |= ssShift;
        else if (body[0] == 'A')
            mods |= ssAlt;
        else
            break;
        body = body.substr(2);
    }
    KeyStroke s = NamedStroke(body);
    // Adds to the shift state, since a character such as "A" or "!" already brings its own Shift.
    s.shift |= mods;
    // A letter with Shift types its capital, as a keyboard does.
    if ((s.shift & ssShift) && s.text.size() == 1 && s.text[0] >= u'a' && s.text[0] <= u'z')
        s.text[0] = static_cast<char16_t>(s.text[0] - u'a' + u'A');
    return s;
}

struct ModifierKey {
    ShiftState mod;
    int key;
};
// The order here is the order in which Stroke presses the modifiers, and also releases them.
constexpr ModifierKey kModifierKeys[] = {
    {ssShift, vk::Shift}, {ssCtrl, vk::Control}, {ssAlt, vk::Menu}};

class Typist {
public:
    Typist(KeyChain& chain, keyboard::KeyboardState& keyboard)
        : chain_(chain), keyboard_(keyboard) {}

    // One key event as the front end hands it on.
    void Deliver(bool press, int key, ShiftState shift, const std::u16string& text) {
        // The state table is updated before the chain is called, so a handler that reads it finds
        // this key already changed.
        keyboard_.TakePhysical(key, press, shift);
        if (press)
            chain_.Key(key, shift, keyboard::KeyDownCharacter({key, shift, false, text}));
        else
            chain_.KeyUp(key, shift);
    }
    // The modifier's bit is set before the press and cleared after the release, so both events
    // carry it.
    void Hold(ShiftState mod, bool down) {
        for (const ModifierKey& m : kModifierKeys) {
            if (m.mod != mod) continue;
            if (down) held_ |= mod;
            Deliver(down, m.key, held_, {});
            if (!down) held_ &= ~mod;
        }
    }
    void Stroke(const KeyStroke& s) {
        // A modifier that is already held is not pressed again: in "{+S}A{-S}" the "A" adds no
        // second Shift.
        const ShiftState extra = s.shift & ~held_;
        ShiftState mods = held_;
        for (const ModifierKey& m : kModifierKeys) {
            if (!(extra & m.mod)) continue;
            // The state grows key by key. "{C-S-x}" sends Shift with Shift, then Control with
            // both, then x with both; on the way up Shift still carries both and Control only its
            // own.
            mods |= m.mod;
            Deliver(true, m.key, mods, {});
        }
        Deliver(true, s.key, mods, s.text);
        Deliver(false, s.key, mods, s.text);
        for (const ModifierKey& m : kModifierKeys) {
            if (!(extra & m.mod)) continue;
            Deliver(false, m.key, mods, {});
            mods &= ~m.mod;
        }
    }

private:
    KeyChain& chain_;
    keyboard::KeyboardState& keyboard_;
    // Lasts for one TypeKeys call, so a sequence should release what it holds: the next call
    // starts from zero.
    ShiftState held_ = 0;
};

ShiftState ModifierOf(char c) {
    switch (c) {
    case 'C':
        return ssCtrl;
    case 'S':
        return ssShift;
    case 'A':
        return ssAlt;
    default:
        throw std::invalid_argument("unknown modifier");
    }
}

} // namespace

void TypeKeys(KeyChain& chain, keyboard::KeyboardState& keyboard, std::string_view keys) {
    Typist typist(chain, keyboard);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Matches just the four-character form, so "{+}" on its own remains the plus key.
        if (keys[i] == '{' && i + 3 < keys.size() && (keys[i + 1] == '+' || keys[i + 1] == '-') &&
            keys[i + 3] == '}') {
            typist.Hold(ModifierOf(keys[i + 2]), keys[i + 1] == '+');
            // Three here and one from the loop pass the four characters.
            i += 3;
        } else if (keys[i] == '{') {
            // "{{}" is the brace itself; otherwise the name runs to the next "}".
            const std::size_t end = keys.find('}', i + 2);
            if (end == std::string_view::npos)
                throw std::invalid_argument("unclosed { in key sequence");
            // The search above starts two places on, so the name has at least one character and
            // "{}}" gives the closing brace.
            typist.Stroke(ParseBraced(std::string(keys.substr(i + 1, end - i - 1))));
            i = end;
        } else {
            typist.Stroke(CharStroke(keys[i]));
        }
    }
}

} // namespace quillbox::testing
