// SPDX-License-Identifier: GPL-3.0-or-later
// Trailing-space cleaning, the Dirty Spaces and Danger switches, Insert and Delete Line.
#include "editor/document/clean_spaces.h"

#include "editor/core/edit_guards.h"
#include "editor/core/virtual_keys.h"
#include "editor/input/key_chain.h"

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

int MeasureLine(const TextControl& control, int line, int lineStart, int pos) {
    if (line + 1 < control.LinesCount()) return control.LineIndex(line + 1) - lineStart - 2;
    return control.LineLength(pos);
}

void CleanSpaces(TextControl& control, const Session& session, bool beforeLast) {
    if (session.DirtySpaces) return;
    const int pos = control.GetSelStart();
    const int line = control.LineFromChar(pos);
    const int lineStart = control.LineIndex(line);
    const int length = MeasureLine(control, line, lineStart, pos);
    if (length > kMaxCleanLine) return;
    const std::string text = control.GetLine(line);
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

    const int selLength = control.GetSelLength();
    const int runFrom = lineStart + from, runTo = lineStart + to;
    UpdatesSuspended suspended(control);
    control.SetSelection(runFrom, runTo);
    control.ClearSelection();
    const int start = AfterRemoval(pos, runFrom, runTo);
    if (selLength > 0)
        control.SetSelection(start, AfterRemoval(pos + selLength, runFrom, runTo));
    else
        control.SetSelStart(start);
}

bool ToggleDirtySpaces(Session& session) {
    session.DirtySpaces = !session.DirtySpaces;
    return session.DirtySpaces;
}

bool ToggleDanger(Session& session) {
    session.DangerMode = !session.DangerMode;
    return session.DangerMode;
}

void EndDangerMode(Session& session) {
    session.DangerMode = false;
}

void InsertEmptyLine(KeyChain& keys) {
    TextControl& control = keys.Control();
    UndoStep step(control, true);
    control.SetSelStart(control.LineIndex(control.LineFromChar(control.GetSelStart())));
    control.ReplaceSelection("\r\n");
    // Through the key commands: cleans the line the caret now stands on (the one the
    // command started on), then the default action steps back onto the new empty line.
    keys.KeyDown(vk::Left, 0);
}

void DeleteCaretLine(TextControl& control) {
    const int line = control.LineFromChar(control.GetSelStart());
    const int lineStart = control.LineIndex(line);
    control.LinesDelete(line);
    control.SetSelStart(lineStart);
}

} // namespace quillbox
