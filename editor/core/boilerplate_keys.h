// SPDX-License-Identifier: GPL-3.0-or-later
// What Ctrl+1..Ctrl+8 reach in an editor window: the eight boilerplates. The markup
// commands provide them; the key commands know only this interface.
#pragma once

namespace quillbox {

class InputQueue;
class TextControl;

inline constexpr int kBoilerplateCount = 8;

class BoilerplateKeys {
public:
    virtual ~BoilerplateKeys() = default;
    // Whether boilerplate n (1..8) holds no text.
    virtual bool IsEmpty(int n) const = 0;
    // Types boilerplate n into control; a character its document lacks beeps on input.
    virtual void Type(TextControl& control, InputQueue& input, int n) = 0;
    // Asks for boilerplate n's new text.
    virtual void Change(int n) = 0;
};

} // namespace quillbox
