// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/spelling_marks.h"

#include <algorithm>

namespace quillbox {

// Keeps the marks on misspelt words in step with a text control. For each line it stores the scan
// state the line begins in, so that scanning can resume at any line. An edit only adjusts that
// table and widens the range of waiting lines; Flush scans them later, and a word lookup flushes
// first.
SpellingMarks::SpellingMarks(TextControl& control, SpellChecker& checker, SpellingMarkSink& sink,
                             std::function<void()> edited)
    : control_(control), checker_(checker), sink_(sink), edited_(std::move(edited)) {
    CheckAll();
    control_.AddEditListener(this);
}

SpellingMarks::~SpellingMarks() {
    control_.RemoveEditListener(this);
    sink_.ClearMarks(0, control_.GetTextLength());
}

// The start of the next line, so the range takes in this line's own line end; the last line ends
// with the text.
int SpellingMarks::LineEnd(int line) const {
    const int next = control_.LineIndex(line + 1);
    return next < 0 ? control_.GetTextLength() : next;
}

// The state comes in as the line begins and goes out as the next line begins.
void SpellingMarks::CheckLine(std::string_view bytes, int start, WordScanState& state) {
    words_.clear();
    ScanLineWords(bytes, start, kind_, display_, state, words_);
    sink_.ClearMarks(start, start + static_cast<int>(bytes.size()));
    for (const ScannedWord& w : words_)
        if (!checker_.Check(w.text)) sink_.Mark(w.offset, w.offset + w.length);
}

void SpellingMarks::CheckAll() {
    pending_.reset();
    kind_ = control_.Kind();
    display_ = control_.Display();
    const std::string text = control_.GetTextBuffer();
    const std::string_view all = text;
    const int lines = control_.GetLineCount();
    lineStates_.assign(static_cast<std::size_t>(lines), WordScanState{});
    WordScanState state;
    for (int line = 0; line < lines; ++line) {
        // Stored before CheckLine moves the state on.
        lineStates_[static_cast<std::size_t>(line)] = state;
        const int start = control_.LineIndex(line);
        CheckLine(all.substr(static_cast<std::size_t>(start),
                             static_cast<std::size_t>(LineEnd(line) - start)),
                  start, state);
    }
}

bool SpellingMarks::Outdated() const {
    return control_.Kind() != kind_ || control_.Display() != display_;
}

void SpellingMarks::TextEdited(const EditNotice& edit) {
    if (Outdated()) {
        CheckAll(); // a load that chose another display
        return;
    }
    const int lines = control_.GetLineCount();
    const int first =
        std::clamp(control_.LineFromChar(edit.offset), 0, static_cast<int>(lineStates_.size()) - 1);
    const auto after = lineStates_.begin() + first + 1;
    const int removable = static_cast<int>(lineStates_.end() - after);
    lineStates_.erase(after, after + std::min(edit.linesRemoved, removable));
    lineStates_.insert(lineStates_.begin() + first + 1, static_cast<std::size_t>(edit.linesAdded),
                       lineStates_[static_cast<std::size_t>(first)]);
    if (static_cast<int>(lineStates_.size()) != lines) {
        CheckAll(); // line ends the notice did not count (a lone CR)
        return;
    }
    // The lines waiting move with the edit, and take in the lines it touched.
    const int shift = edit.linesAdded - edit.linesRemoved;
    const auto moved = [&](int line) {
        return line > first ? std::max(first, line + shift) : line;
    };
    const int from = pending_ ? std::min(moved(pending_->first), first) : first;
    const int to = pending_ ? std::max(moved(pending_->second), first + edit.linesAdded)
                            : first + edit.linesAdded;
    pending_ = std::pair{from, std::min(to, lines - 1)};
    if (edited_) edited_();
}

void SpellingMarks::Flush() {
    if (!pending_) return;
    // The pair is copied, so it outlives the reset.
    const auto [first, lastEdited] = *pending_;
    pending_.reset();
    const int lines = control_.GetLineCount();
    WordScanState state = lineStates_[static_cast<std::size_t>(first)];
    for (int line = first; line < lines; ++line) {
        WordScanState& begun = lineStates_[static_cast<std::size_t>(line)];
        if (line > first) {
            // Past the edited lines, a line that begins in the state it began in before would scan
            // as before, and so would the rest. Within them the text itself may have changed, so
            // equal states prove nothing.
            if (line > lastEdited && begun == state) break;
            begun = state;
        }
        const int start = control_.LineIndex(line);
        CheckLine(control_.GetTextRange(start, LineEnd(line)), start, state);
    }
}

// Both ends of a word count: one at 10 of length 5 answers to offsets 10 to 15. The state is a
// copy, so the scan leaves the table alone.
std::optional<ScannedWord> SpellingMarks::MisspeltWordAt(int offset) {
    Flush();
    const int line = control_.LineFromChar(offset);
    if (line < 0 || line >= static_cast<int>(lineStates_.size())) return std::nullopt;
    WordScanState state = lineStates_[static_cast<std::size_t>(line)];
    const int start = control_.LineIndex(line);
    std::vector<ScannedWord> words;
    ScanLineWords(control_.GetTextRange(start, LineEnd(line)), start, kind_, display_, state,
                  words);
    for (const ScannedWord& w : words)
        if (offset >= w.offset && offset <= w.offset + w.length && !checker_.Check(w.text))
            return w;
    return std::nullopt;
}

// The word's offsets must still fit the text. A spelling the display encoding cannot hold in full
// is refused before anything changes.
bool ReplaceWord(TextControl& control, const ScannedWord& word, const std::string& spelling) {
    const DocumentBytes bytes = TypedTextBytes(spelling, control.Display(), control.Kind());
    if (bytes.leftOut > 0) {
        control.Refuse();
        return false;
    }
    control.BeginUndoAction();
    const bool replaced = control.ReplaceRange(word.offset, word.offset + word.length, bytes.bytes);
    control.EndUndoAction();
    return replaced;
}

} // namespace quillbox
