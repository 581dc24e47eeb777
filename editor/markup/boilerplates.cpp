// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/markup/boilerplates.h"

#include "editor/core/dialog_service.h"
#include "editor/core/edit_guards.h"
#include "editor/core/settings_state.h"
#include "editor/core/text_control.h"
#include "editor/core/text_encoding.h"
#include "editor/core/virtual_keys.h"
#include "editor/input/key_chain.h"
#include "editor/markup/markup_texts.h"
#include "editor/markup/primitives.h"

#include <algorithm>
#include <string_view>

namespace quillbox {
namespace {

bool IsBoilerplateNumber(int n) {
    // Guards each use of BPlate[n - 1]: 0 would index before the array.
    return n >= 1 && n <= kBoilerplateCount;
}

// Types a document's bytes through the typing engine: ASCII byte by byte, each character of
// the display above it whole, as a key typing it does (which the 7-bit filter lets in).
void TypeDocumentBytes(KeyChain& keys, std::string_view bytes) {
    const bool utf8 = keys.Control().Display() == DisplayEncoding::Utf8;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            keys.Char(byte);
            ++i;
            continue;
        }
        char32_t ch = 0;
        std::size_t length = 1;
        if (utf8)
            length = std::max<std::size_t>(Utf8SequenceAt(bytes, i, ch), 1);
        else
            ch = Windows1252Character(byte);
        if (ch != 0) keys.TypeCharacter(ch);
        i += length;
    }
}

} // namespace

void TypeBoilerplate(KeyChain& keys, const Settings& settings, int n) {
    if (!IsBoilerplateNumber(n)) return;
    // A copy, in the document's bytes: a key the text types may change the boilerplates
    // while it runs. A character the document lacks is left out, with the beep.
    const std::string text = TypedBytes(keys.Control(), settings.BPlate[n - 1]);
    UndoStep step(keys.Control(), true);
    TypeDocumentBytes(keys, text);
}

std::string BoilerplatePrompt(int n) {
    const std::string digit = std::to_string(n);
    return "Use: Ctrl+" + digit + " types | Ctrl+Shift+" + digit + " changes.";
}

void EditBoilerplate(Settings& settings, DialogService& dialogs, int n) {
    if (!IsBoilerplateNumber(n)) return;
    const auto answer = dialogs.PromptForText({.caption = markup_text::kBoilerplateCaption,
                                               .prompt = BoilerplatePrompt(n),
                                               .value = settings.BPlate[n - 1],
                                               .maxLength = static_cast<int>(kShortStringMax),
                                               .plainButtons = true});
    if (answer) settings.BPlate[n - 1] = ShortString(*answer);
}

std::string BoilerplateLabel(const Settings& settings, int n) {
    std::string label = "CTRL+" + std::to_string(n) + ": ";
    if (!IsBoilerplateNumber(n)) return label;
    const std::string& text = settings.BPlate[n - 1];
    const std::size_t shown = Utf8PrefixLength(text, kBoilerplateListWidth);
    if (shown < text.size()) return label + text.substr(0, shown) + "...";
    return label + text;
}

int BoilerplateChoiceOf(const std::string& label) {
    // In "CTRL+3: " index 5 holds "3", so the result is the character code 51, not the number 3.
    return label.size() >= 6 ? static_cast<unsigned char>(label[5]) : -1;
}

void ChangePickedBoilerplate(int choice, BoilerplateKeys& boilerplates, KeyChain& keys) {
    if (choice == -1) return;
    const int n = choice - vk::Digit0;
    keys.After([&boilerplates, n] { boilerplates.Change(n); });
}

bool Boilerplates::IsEmpty(int n) const {
    return !IsBoilerplateNumber(n) || settings_.BPlate[n - 1].empty();
}

} // namespace quillbox
