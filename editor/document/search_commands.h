// SPDX-License-Identifier: GPL-3.0-or-later
// What the Search menu and the Find and Replace dialogs do, apart from the dialogs: each
// button reads the dialog's fields (given here as a FindRequest or ReplaceRequest), keeps
// the texts in the settings for every editor, searches the text control and reports
// through the message box. The texts are as typed (UTF-8); they are searched for in the
// document's bytes of its display encoding.
#pragma once

#include <optional>
#include <string>

#include "editor/core/dialog_service.h"
#include "editor/core/input_queue.h"
#include "editor/core/settings_state.h"
#include "editor/core/text_control.h"
#include "editor/core/typed_text.h"
#include "editor/document/search.h"

namespace quillbox {

struct SearchContext {
    TextControl& control;
    Settings& settings;
    DialogService& dialogs;
    InputQueue& input;
    DisplayEncoding encoding;
};

// The Find dialog's fields when its Find Next is pressed (or Find Again runs).
struct FindRequest {
    std::string findText;
    SearchOptions options;
};

enum class ReplaceButton { FindNext, Replace, ReplaceAll };

// The Replace dialog's fields when one of its buttons is pressed.
struct ReplaceRequest {
    std::string findText;
    std::string replaceText;
    SearchOptions options;
    ReplaceButton button = ReplaceButton::FindNext;
};

// What a typed find text is searched for as: its bytes (core/typed_text.h), or nothing
// (which matches nowhere) when the document's encoding cannot hold one of its characters.
std::string SearchedBytes(const std::string& typed, DisplayEncoding encoding);

// The Find dialog's search: the text becomes the one Find Again repeats; the match is
// selected, or the "Search Failure" box says it cannot be found. True when found.
bool FindFromDialog(const SearchContext& s, const FindRequest& request);

// What one of the Replace dialog's buttons does. Replace and Replace All first replace the
// selection when it holds the find text in any capitals; then the next match is selected
// (Find Next, Replace) or every match from the caret on is replaced (Replace All), as one
// undo step shown once. A replace text's character that the document's encoding lacks is
// left out, with a beep. A Replace All that the size limit stops keeps what it replaced,
// beeps once and says how many were replaced.
void ReplaceFromDialog(const SearchContext& s, const ReplaceRequest& request);

// Go To Line: asks for a line number and puts the caret at that line's start. A number past
// the line count means the last line, a negative one the first; an answer that is no
// number, or 0, gets a box saying which numbers are lines, and the caret stays. True when
// the caret moved.
bool GoToLine(TextControl& control, DialogService& dialogs);

// The line Go To Line goes to for the nonzero number typed, of count lines: below 1 the
// first, past the count the last.
int LineToGoTo(int typed, int count);

// The line for the answer as typed; nothing for 0 or an answer that is no whole number.
std::optional<int> LineToGoTo(const std::string& typed, int count);

} // namespace quillbox
