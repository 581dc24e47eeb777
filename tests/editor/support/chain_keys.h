// SPDX-License-Identifier: GPL-3.0-or-later
// Types a key sequence into a key chain as the Qt front end delivers a keyboard's keys:
// each key down with the character the Windows rules give it, then up, the keyboard state
// table kept as the real keys keep it. No widget, no menu shortcut, no application hook.
// The syntax is TypeKeys' (type_keys.h): "abc", "{Enter}", "{S-Enter}", "{C-9}", "{A-0}",
// "{+C}" ... "{-C}".
#pragma once

#include "editor/core/keyboard.h"

#include <string_view>

namespace quillbox {
class KeyChain;
}

namespace quillbox::testing {

void TypeKeys(KeyChain& chain, keyboard::KeyboardState& keyboard, std::string_view keys);

} // namespace quillbox::testing
