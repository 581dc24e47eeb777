// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/markup/help_source_lists.h"

#include <algorithm>

namespace quillbox {

void HelpSourceLists::Check() {
    check_ = CheckHelpSource(control_.GetTextBuffer());
}

void HelpSourceLists::PutCaretAt(int line, int column) {
    const int lastLine = control_.GetLineCount() - 1;
    // std::clamp needs lastLine to be at least 0, so this relies on the control counting one line
    // even for empty text.
    const int start = control_.LineIndex(std::clamp(line - 1, 0, lastLine));
    const int length = control_.LineLength(start);
    control_.SetSelStart(start + std::clamp(column - 1, 0, length));
}

void HelpSourceLists::TextEdited(const EditNotice& edit) {
    if (edit.linesRemoved == edit.linesAdded) return;
    // LineFromChar counts from 0, the entries from 1.
    const int editLine = control_.LineFromChar(edit.offset) + 1;
    for (HelpSourceFinding& f : check_.findings)
        f.line = ShiftedLine(f.line, editLine, edit.linesRemoved, edit.linesAdded);
    for (HelpSourceTopic& t : check_.topics)
        t.line = ShiftedLine(t.line, editLine, edit.linesRemoved, edit.linesAdded);
    // Called once both lists have moved, so the handler never reads half-shifted entries.
    if (onShift) onShift();
}

int ShiftedLine(int line, int editLine, int removed, int added) {
    if (line <= editLine) return line;
    if (line <= editLine + removed) return editLine;
    return line - removed + added;
}

} // namespace quillbox
