// SPDX-License-Identifier: GPL-3.0-or-later
// Format > Re-wrap Paragraph: the paragraph around the caret, or the lines a selection
// touches, wrapped again at the wrap column by the typing engine's rules. A line holds as
// many words as end within the column (a word longer than that keeps a line of its own);
// a break turns the last space of the run between two words into CR LF, and the run's other
// spaces stay at the line's end only with Dirty Spaces on. A line end inside a paragraph
// stands for one space (with Dirty Spaces on, after the line's own trailing spaces). The
// first line keeps its indentation; the second line's is repeated on every line after it.
#pragma once

#include <string>
#include <string_view>

#include "editor/core/session.h"
#include "editor/core/settings_state.h"
#include "editor/core/text_control.h"
#include "editor/core/typed_text.h"

namespace quillbox {

// How a paragraph is found and wrapped. Paragraphs lie between blank lines (spaces only;
// a tab is a letter, as to the typing engine). In a page a line starting with a block tag (P,
// H1-H6, UL, OL, LI, DL, DT, DD, PRE, TABLE, TR, TD, TH, DIV, BLOCKQUOTE, CENTER, HR, ADDRESS,
// opening or closing) begins one, and a line inside PRE (or holding a PRE tag) belongs to none. In
// RTF a line holding the control word \par ends one.
struct RewrapRules {
    int column = 72; // the last column a line may fill
    bool dirtySpaces = false;
    DocumentKind kind = DocumentKind::Other;
};

// The text's bytes [from, to) give way to `bytes`; the selection, moved with its characters,
// is [selStart, selEnd).
struct RewrapEdit {
    int from = 0;
    int to = 0;
    std::string bytes;
    int selStart = 0;
    int selEnd = 0;
    bool Changes(std::string_view text) const {
        return text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)) !=
               bytes;
    }
};

// The re-wrap of `text` (CR LF line ends) with the selection [selStart, selEnd): with an
// empty selection the caret's paragraph, else each paragraph among the lines it touches.
// The edit spans whole lines, their last line end excluded; none (from == to, no bytes)
// when the caret stands on no paragraph.
RewrapEdit RewrapText(std::string_view text, int selStart, int selEnd, const RewrapRules& rules);

enum class RewrapOutcome {
    Rewrapped,
    Unchanged, // no paragraph there, or wrapped already
    TooLarge,  // the text would pass the size limit: refused with the beep, nothing changed
};

// The command on the control: one undo step, the caret (or the selection) on the same
// characters. Works at LineEndColumn whether word wrap is on or not.
RewrapOutcome RewrapParagraph(TextControl& control, const Settings& settings,
                              const Session& session);

} // namespace quillbox
