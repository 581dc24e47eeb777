// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/markup/text_symbols.h"

#include "editor/core/dialog_service.h"
#include "editor/core/edit_guards.h"
#include "editor/core/input_queue.h"
#include "editor/core/session.h"
#include "editor/core/settings_state.h"
#include "editor/core/text_control.h"
#include "editor/core/whole_number.h"
#include "editor/document/document_file.h"
#include "editor/input/key_chain.h"
#include "editor/markup/markup_texts.h"
#include "editor/markup/primitives.h"

#include <algorithm>
#include <string>

namespace quillbox {
namespace {

// Gives WrdWrapOn its value back when the command ends, however it ends.
class WordWrapSuspended {
public:
    // was_ takes the old value before the body clears the setting.
    explicit WordWrapSuspended(Settings& settings) : settings_(settings), was_(settings.WrdWrapOn) {
        settings_.WrdWrapOn = false;
    }
    ~WordWrapSuspended() { settings_.WrdWrapOn = was_; }
    WordWrapSuspended(const WordWrapSuspended&) = delete;
    WordWrapSuspended& operator=(const WordWrapSuspended&) = delete;

private:
    Settings& settings_;
    bool was_;
};

// How many bytes typing one reference adds: its length, less what overwrite mode replaces
// of the rest of the caret's line.
int ReferenceGrowth(const MarkupContext& m, int length) {
    // Nothing is replaced outside overwrite mode or in Danger mode, so the reference adds its full
    // length.
    if (!m.session.OverwriteMode || m.session.DangerMode) return length;
    const int caret = m.control.GetSelStart();
    const int line = m.control.LineFromChar(caret);
    // Bytes from the caret to the end of its line. With a line start of 100, a length of 20 and
    // the caret at 117, 3 are left, so a reference of 6 bytes adds 3.
    const int rest = m.control.LineIndex(line) + m.control.LineLength(caret) - caret;
    return length - std::min(length, std::max(rest, 0));
}

} // namespace

void TypePair(KeyChain& keys, int code) {
    TypeCode(keys, code);
}

void TypeHyphenator(KeyChain& keys) {
    TypeReference(keys, "- ");
}

void TypeReference(KeyChain& keys, std::string_view reference) {
    // Makes the characters typed one by one a single undo step.
    UndoStep step(keys.Control(), true);
    TypeChars(keys, reference);
}

void TypeGeneralReference(KeyChain& keys) {
    UndoStep step(keys.Control(), true);
    TypeChars(keys, "&#;");
    // Leaves the caret before the ";", ready for the number.
    StepLeft(keys);
}

void TypeNoBreakSpaces(const MarkupContext& m) {
    const auto answer = m.dialogs.PromptForText({.caption = markup_text::kSpaceCaption,
                                                 .prompt = markup_text::kSpacePrompt,
                                                 .value = markup_text::kSpacePreset,
                                                 .plainButtons = true});
    // A cancelled prompt or an empty answer leaves the text as it is, as does a count of zero or
    // less below.
    if (!answer || answer->empty()) return;
    const int count = WholeNumberFromText(*answer);
    if (count <= 0) return;

    const std::string_view space = reference::kNoBreakSpace;
    const int length = static_cast<int>(space.size());
    // Keeps word wrap from acting on the typed references. Declared before the undo step, it is
    // destroyed after it, so the setting comes back once the step has closed, on the early return
    // too.
    WordWrapSuspended suspended(m.settings);
    UndoStep step(m.control, true);
    // The room is measured anew for each reference, because typing changes both the text length
    // and the rest of the line. Those typed before the limit stay.
    for (int n = 0; n < count; ++n) {
        // A reference that would not fit is not begun: the count stops here, once.
        if (m.control.GetTextLength() + ReferenceGrowth(m, length) >
            static_cast<int>(kMaxDocumentSize)) {
            m.input.Beep();
            return;
        }
        TypeChars(m.keys, space);
    }
}

} // namespace quillbox
