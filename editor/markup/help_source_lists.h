// SPDX-License-Identifier: GPL-3.0-or-later
// The help-source check of one text control's text as its window lists it: the findings,
// the topics and the summary, each entry at a line and column that follow the edits made
// since the check (a line added above an entry moves it down), until the next check. Its
// owner adds it to the control's edit listeners and removes it while the control lives.
#pragma once

#include "editor/core/text_control.h"
#include "editor/markup/help_source_check.h"

#include <functional>
#include <string>

namespace quillbox {

class HelpSourceLists : public EditListener {
public:
    explicit HelpSourceLists(TextControl& control) : control_(control) {}

    // Checks the control's text now.
    void Check();

    const HelpSourceCheck& Result() const { return check_; }
    std::string Summary() const { return HelpSourceSummary(check_); }

    // The caret at the line and byte column (both 1-based), kept within the text: a line
    // past the last is the last, a column past the line's end is its end.
    void PutCaretAt(int line, int column);

    void TextEdited(const EditNotice& edit) override;
    // Run after an edit has moved entries.
    std::function<void()> onShift;

private:
    TextControl& control_;
    HelpSourceCheck check_;
};

// Where a line (1-based) stands after an edit that, on `editLine` (1-based), removed
// `removed` line ends and added `added`: lines after the edit move with it, lines inside
// the removed ones go to the edit's line.
int ShiftedLine(int line, int editLine, int removed, int added);

} // namespace quillbox
