// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/spelling_marks.h"

#include <algorithm>

namespace quillbox {

SpellingMarks::SpellingMarks(TextControl& control, SpellChecker& checker, SpellingMarkSink& sink)
    : control_(control), checker_(checker), sink_(sink) {
    CheckAll();
    control_.AddEditListener(this);
}

SpellingMarks::~SpellingMarks() {
    control_.RemoveEditListener(this);
    sink_.ClearMarks(0, control_.GetTextLength());
}

int SpellingMarks::LineEnd(int line) const {
    const int next = control_.LineIndex(line + 1);
    return next < 0 ? control_.GetTextLength() : next;
}

void SpellingMarks::CheckLine(std::string_view bytes, int start, WordScanState& state) {
    words_.clear();
    ScanLineWords(bytes, start, kind_, display_, state, words_);
    sink_.ClearMarks(start, start + static_cast<int>(bytes.size()));
    misspelt_.assign(words_.size(), false);
    for (std::size_t i = 0; i < words_.size(); ++i) {
        misspelt_[i] = !checker_.Check(words_[i].text);
        if (misspelt_[i]) sink_.Mark(words_[i].offset, words_[i].offset + words_[i].length);
    }
}

void SpellingMarks::CheckEditedLine(std::string_view bytes, int start, WordScanState& state,
                                    const EditNotice& edit) {
    // The line's words of before where the edit left them, each with its mark; a word the
    // edit touched is gone, and so is its mark, over its bytes and the bytes put in.
    const int shift = edit.added - edit.removed;
    const int editEnd = edit.offset + edit.removed;
    std::vector<ScannedWord> before;
    std::vector<bool> beforeMisspelt;
    sink_.ClearMarks(edit.offset, edit.offset + edit.added);
    for (std::size_t i = 0; i < words_.size(); ++i) {
        ScannedWord w = words_[i];
        const int end = w.offset + w.length;
        if (end < edit.offset) {
            // wholly before the edit
        } else if (w.offset > editEnd) {
            w.offset += shift;
        } else {
            if (misspelt_[i])
                sink_.ClearMarks(std::min(w.offset, edit.offset),
                                 end <= edit.offset ? end : std::max(end + shift, edit.offset));
            continue;
        }
        before.push_back(std::move(w));
        beforeMisspelt.push_back(misspelt_[i]);
    }

    words_.clear();
    ScanLineWords(bytes, start, kind_, display_, state, words_);
    // A word that is one of before keeps its mark; the others are checked. No two words of
    // one scan share a byte, so the marks cleared here hold no word kept.
    misspelt_.assign(words_.size(), false);
    std::vector<bool> kept(words_.size(), false);
    std::size_t b = 0;
    for (std::size_t i = 0; i < words_.size(); ++i) {
        for (; b < before.size() && before[b].offset < words_[i].offset; ++b)
            if (beforeMisspelt[b])
                sink_.ClearMarks(before[b].offset, before[b].offset + before[b].length);
        if (b < before.size() && before[b] == words_[i]) {
            kept[i] = true;
            misspelt_[i] = beforeMisspelt[b++];
        } else {
            sink_.ClearMarks(words_[i].offset, words_[i].offset + words_[i].length);
        }
    }
    for (; b < before.size(); ++b)
        if (beforeMisspelt[b])
            sink_.ClearMarks(before[b].offset, before[b].offset + before[b].length);
    for (std::size_t i = 0; i < words_.size(); ++i) {
        if (kept[i]) continue;
        misspelt_[i] = !checker_.Check(words_[i].text);
        if (misspelt_[i]) sink_.Mark(words_[i].offset, words_[i].offset + words_[i].length);
    }
}

void SpellingMarks::CheckAll() {
    editedLineStart_ = -1;
    kind_ = control_.Kind();
    display_ = control_.Display();
    const std::string text = control_.GetTextBuffer();
    const std::string_view all = text;
    const int lines = control_.GetLineCount();
    lineStates_.assign(static_cast<std::size_t>(lines), WordScanState{});
    WordScanState state;
    for (int line = 0; line < lines; ++line) {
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
    const int lastEdited = first + edit.linesAdded;
    const bool inLine = edit.linesAdded == 0 && edit.linesRemoved == 0;
    std::vector<ScannedWord> editedLine;
    std::vector<bool> editedMisspelt;
    WordScanState state = lineStates_[static_cast<std::size_t>(first)];
    for (int line = first; line < lines; ++line) {
        WordScanState& begun = lineStates_[static_cast<std::size_t>(line)];
        if (line > first) {
            if (line > lastEdited && begun == state) break;
            begun = state;
        }
        const int start = control_.LineIndex(line);
        const std::string bytes = control_.GetTextRange(start, LineEnd(line));
        if (line == first && inLine && editedLineStart_ == start)
            CheckEditedLine(bytes, start, state, edit);
        else
            CheckLine(bytes, start, state);
        if (line == first) {
            editedLine.swap(words_);
            editedMisspelt.swap(misspelt_);
        }
    }
    // The edited line's words stay for the next edit inside it.
    editedLineStart_ = inLine ? control_.LineIndex(first) : -1;
    words_ = std::move(editedLine);
    misspelt_ = std::move(editedMisspelt);
}

std::optional<ScannedWord> SpellingMarks::MisspeltWordAt(int offset) const {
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
