// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/print_lines.h"

#include <algorithm>

namespace quillbox {

// Works out which document lines a printout covers and which characters of each one it prints. A
// PrintLines object is filled once from the control, then asked for each line's text as the
// printout goes along. For a selection it keeps its own copies of the first and last lines, while
// the lines between are taken from the text the caller has just read. Line numbers are mapped back
// to those of the time of the selection by taking off the lines added since.
int PrintLineLength(const TextControl& control, int line) {
    // Line starts at 100 and 150 give 150 - 100 - 2 = 48 characters.
    if (line + 1 < control.LinesCount())
        return control.LineIndex(line + 1) - control.LineIndex(line) - 2;
    return control.LineLength(control.LineIndex(line));
}

PrintLines PrintLines::WholeText(const TextControl& control) {
    PrintLines lines;
    lines.count_ = control.LinesCount();
    return lines;
}

// The selection must hold at least one character, which PrintText checks before it calls this.
PrintLines PrintLines::Selection(const TextControl& control) {
    PrintLines lines;
    lines.selection_ = true;
    const int start = control.GetSelStart();
    // The last selected character itself, not the position after it. With lines starting at 100
    // and 150, a selection of 60 from 105 ends at 164: the column is 5, the last line has 15
    // selected characters and two lines print.
    const int last = start + control.GetSelLength() - 1;
    lines.first_ = control.LineFromChar(start);
    lines.lastLine_ = control.LineFromChar(last);
    lines.count_ = lines.lastLine_ - lines.first_ + 1;
    lines.column_ = start - control.LineIndex(lines.first_);
    lines.lastCount_ = last - control.LineIndex(lines.lastLine_) + 1;
    lines.singleCount_ = last - start + 1;
    lines.firstCopy_ = control.GetLine(lines.first_);
    lines.lastCopy_ = control.GetLine(lines.lastLine_);
    return lines;
}

namespace {

// s from `from`, at most n characters; nothing when from lies past its end.
std::string Part(const std::string& s, std::size_t from, std::size_t n = std::string::npos) {
    // substr throws when it starts past the end, which can happen once a limit has made the text
    // shorter than the column.
    return from < s.size() ? s.substr(from, n) : std::string();
}

} // namespace

std::string PrintLines::TextOf(int line, const std::string& now, int shift,
                               std::size_t limit) const {
    const int original = line - shift;
    if (!selection_ || (original != first_ && original != lastLine_))
        return now.substr(0, std::min(limit, now.size()));
    const auto c = static_cast<std::size_t>(column_);
    const std::string indent(c, ' ');
    // One line holds both ends, so it is indented and cut by the count. The limit applies first:
    // with a limit of 84 and column 80, at most 4 characters follow the blanks.
    if (original == first_ && first_ == lastLine_) {
        const std::string copy = firstCopy_.substr(0, std::min(limit, firstCopy_.size()));
        return indent + Part(copy, c, static_cast<std::size_t>(singleCount_));
    }
    if (original == first_)
        return indent + Part(firstCopy_.substr(0, std::min(limit, firstCopy_.size())), c);
    // The count may include the line's CR LF, which the copy may lack, so it is held to the copy's
    // size.
    const std::string copy = lastCopy_.substr(0, std::min(limit, lastCopy_.size()));
    return copy.substr(0, std::min(static_cast<std::size_t>(lastCount_), copy.size()));
}

} // namespace quillbox
