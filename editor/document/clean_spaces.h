// SPDX-License-Identifier: GPL-3.0-or-later
// Trailing spaces, Danger mode and the line commands of an editor window.
#pragma once

#include "editor/core/session.h"
#include "editor/core/text_control.h"

namespace quillbox {

class KeyChain;

// Lines longer than this are never cleaned or wrapped.
inline constexpr int kMaxCleanLine = 255;

// The length of line `line` (starting at lineStart, holding offset pos), CR LF not
// counted: from the next line's start while that line is counted by LinesCount, else the
// control's own LineLength.
int MeasureLine(const TextControl& control, int line, int lineStart, int pos);

// Cleans the line holding the caret, unless DirtySpaces is on. beforeLast false: removes
// the run of spaces at the line's end. beforeLast true: removes the run of spaces directly
// before the line's last character, which stays. A caret before the run stays; one inside
// or right after it ends where the run began. Lines over 255 characters are left alone.
void CleanSpaces(TextControl& control, const Session& session, bool beforeLast);

// Edit > Dirty Spaces: toggles DirtySpaces and returns the new value (the caller shows it
// in the check mark and in the dirty-spaces panel).
bool ToggleDirtySpaces(Session& session);

// Edit > Danger: toggles DangerMode and returns the new value (for the check mark).
bool ToggleDanger(Session& session);
// Danger mode ends: a file opened or an editor activated starts without it.
void EndDangerMode(Session& session);

// Edit > Insert Line: an empty line above the caret's line, the caret on it; the line
// left is cleaned on the way (through the Left key's handler). One undo step.
void InsertEmptyLine(KeyChain& keys);

// Edit > Delete Line: removes the caret's line with its CR LF, caret at the start of the
// line that followed; on the last line only its characters go.
void DeleteCaretLine(TextControl& control);

} // namespace quillbox
