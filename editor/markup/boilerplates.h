// SPDX-License-Identifier: GPL-3.0-or-later
// The eight boilerplate texts: typed with Ctrl+1..8, changed through a one-line prompt,
// listed by the Boilerplates List.
#pragma once

#include "editor/input/boilerplate_keys.h"

#include <string>

namespace quillbox {

struct Settings;
class DialogService;
class KeyChain;
class TextControl;

// The list shows this many characters of a text, then "...".
inline constexpr std::size_t kBoilerplateListWidth = 30;

// Types boilerplate n (1..8) through the typing engine, as one undo step, converted once
// into the document's bytes (core/typed_text.h): a character the display lacks is left
// out, with a beep; one above ASCII goes in whole, as a key typing it does.
void TypeBoilerplate(KeyChain& keys, const Settings& settings, int n);

// Asks for boilerplate n's new text, preset to the current one; OK stores the answer
// (empty undefines it), Cancel changes nothing.
void EditBoilerplate(Settings& settings, DialogService& dialogs, int n);

// The prompt text for boilerplate n: "Use: Ctrl+n types | Ctrl+Shift+n changes."
std::string BoilerplatePrompt(int n);

// Label n of the Boilerplates List: "CTRL+n: " and the text, cut to 30 characters and "...".
std::string BoilerplateLabel(const Settings& settings, int n);

// The choice a click on a label makes: the code of the caption's sixth character (the
// digit), or -1 when the caption is too short.
int BoilerplateChoiceOf(const std::string& label);

// After the list closed: when a boilerplate was picked (a choice other than -1), its
// change prompt, queued in the key chain behind the running key.
void ChangePickedBoilerplate(int choice, BoilerplateKeys& boilerplates, KeyChain& keys);

// The boilerplates as the key commands reach them.
class Boilerplates final : public BoilerplateKeys {
public:
    Boilerplates(Settings& settings, DialogService& dialogs)
        : settings_(settings), dialogs_(dialogs) {}
    bool IsEmpty(int n) const override;
    void Type(KeyChain& keys, int n) override { TypeBoilerplate(keys, settings_, n); }
    void Change(int n) override { EditBoilerplate(settings_, dialogs_, n); }

private:
    Settings& settings_;
    DialogService& dialogs_;
};

} // namespace quillbox
