// Trailing-space cleaning, the Dirty Spaces and Danger switches, Insert and Delete Line.
#include "editor/document/clean_spaces.h"

#include "editor/core/edit_guards.h"
#include "editor/core/virtual_keys.h"

#include <string>

namespace quillbox {

namespace {

// Where an offset ends after the characters [from, to) were removed: inside the run or
// right after it, at the run's start.
int AfterRemoval(int offset, int from, int to) {
    if (offset < from) return offset;
    if (offset <= to) return from;
    return offset - (to - from);
}

} // namespace

int MeasureLine(const TextControl& memo, int line, int lineStart, int pos) {
    if (line + 1 < memo.LinesCount()) return memo.LineIndex(line + 1) - lineStart - 2;
    return memo.LineLength(pos);
}

void CleanSpaces(TextControl& memo, const Session& session, bool beforeLast) {
    if (session.DirtySpaces) return;
    const int pos = memo.GetSelStart();
    const int line = memo.LineFromChar(pos);
    const int lineStart = memo.LineIndex(line);
    const int length = MeasureLine(memo, line, lineStart, pos);
    if (length > kMaxCleanLine) return;
    const std::string text = memo.GetLine(line);
    if (static_cast<int>(text.size()) != length) return;

    // The run of spaces [from, to) within the line.
    int to = length;
    if (beforeLast) {
        if (length < 2) return;
        to = length - 1;
    }
    int from = to;
    while (from > 0 && text[from - 1] == ' ')
        --from;
    if (from == to) return;

    const int selLength = memo.GetSelLength();
    const int runFrom = lineStart + from, runTo = lineStart + to;
    UpdatesSuspended suspended(memo);
    memo.SetSelection(runFrom, runTo);
    memo.ClearSelection();
    const int start = AfterRemoval(pos, runFrom, runTo);
    if (selLength > 0)
        memo.SetSelection(start, AfterRemoval(pos + selLength, runFrom, runTo));
    else
        memo.SetSelStart(start);
}

bool ToggleDirtySpaces(Session& session) {
    session.DirtySpaces = !session.DirtySpaces;
    return session.DirtySpaces;
}

bool ToggleDanger(Session& session) {
    session.DangerMode = !session.DangerMode;
    return session.DangerMode;
}

void InsertEmptyLine(TextControl& memo) {
    UndoStep step(memo, true);
    memo.SetSelStart(memo.LineIndex(memo.LineFromChar(memo.GetSelStart())));
    memo.ReplaceSelection("\r\n");
    // Through the key-down handler: cleans the line the caret now stands on (the one the
    // command started on), then the control steps back onto the new empty line.
    memo.SendKey(vk::Left);
}

void DeleteCaretLine(TextControl& memo) {
    const int line = memo.LineFromChar(memo.GetSelStart());
    const int lineStart = memo.LineIndex(line);
    memo.LinesDelete(line);
    memo.SetSelStart(lineStart);
}

} // namespace quillbox
