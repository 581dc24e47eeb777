// SPDX-License-Identifier: GPL-3.0-or-later
// What Ctrl+1..Ctrl+8 reach in an editor window: the eight boilerplates. The markup
// commands provide them; the key commands know only this interface.
#pragma once

namespace quillbox {

class KeyChain;

inline constexpr int kBoilerplateCount = 8;

class BoilerplateKeys {
public:
    virtual ~BoilerplateKeys() = default;
    // Whether boilerplate n (1..8) holds no text.
    virtual bool IsEmpty(int n) const = 0;
    // Types boilerplate n through the chain; a character its document lacks beeps.
    virtual void Type(KeyChain& keys, int n) = 0;
    // Asks for boilerplate n's new text.
    virtual void Change(int n) = 0;
};

} // namespace quillbox
