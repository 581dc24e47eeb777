// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/status_line.h"

#include "editor/core/session.h"

namespace quillbox {

namespace {

// Builds the status bar's captions as strings: a prefix and a number, or one of two fixed texts,
// from the values passed in. Number fits a number to its panel for the tab and word-wrap captions.
// CaretLineColumnCaption works the position out from the control and resets the caller's caret
// mark.
std::string Number(int n, NumberField field) {
    std::string s = std::to_string(n);
    switch (field) {
    case NumberField::RightAligned2:
        // 7 becomes " 7" and 123 stays as it is; the size test keeps the unsigned subtraction from
        // wrapping.
        return s.size() < 2 ? std::string(2 - s.size(), ' ') + s : s;
    case NumberField::FirstTwo:
        return s.substr(0, 2);
    case NumberField::Whole:
        return s;
    }
    return s;
}

} // namespace

std::string LineColumnCaption(int line, int column) {
    return " " + std::to_string(line) + " : " + std::to_string(column);
}

std::string TabCaption(int tabs, NumberField field) {
    return status_text::kTab + Number(tabs, field);
}

std::string WindowNumberCaption(int n) {
    return status_text::kWindowNumber + std::to_string(n);
}

std::string WordWrapCaption(bool on, int lineEndColumn, NumberField field) {
    return on ? status_text::kWordWrap + Number(lineEndColumn, field) : status_text::kWordWrapOff;
}

std::string InsertCaption(bool overwrite) {
    return overwrite ? status_text::kOverwrite : status_text::kInsert;
}

std::string DirtySpacesCaption(bool dirtySpaces) {
    return dirtySpaces ? status_text::kDirtyOn : status_text::kDirtyOff;
}

std::string LineEndsCaption(LineEnds lineEnds) {
    return lineEnds == LineEnds::Lf ? status_text::kLineEndsLf : "";
}

std::string CaretLineColumnCaption(const TextControl& control, int& caretMark) {
    // A mark equal to the selection's start means the selection changed at its far end.
    int offset = control.GetSelStart();
    if (caretMark != -1 && caretMark == offset) offset += control.GetSelLength();
    int line = control.LineFromChar(offset);
    // Offset 15 on a line starting at 12 is column 4.
    int column = offset - control.LineIndex(line) + 1;
    // Cleared after its one use, so a stale mark cannot shift a later caption.
    caretMark = -1;
    return LineColumnCaption(line + 1, column);
}

} // namespace quillbox
