// SPDX-License-Identifier: GPL-3.0-or-later
// The misspelt words of one text control, marked as the text changes: the whole text when
// the marks start (and when asked to), then after each edit only the lines it touched, and
// the lines after them as far as what they begin in (a tag, a comment, an RTF group) is
// no longer what it was.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/core/text_control.h"
#include "editor/document/spell_checker.h"
#include "editor/document/spelling_words.h"

namespace quillbox {

// Where the marks are shown (the control's squiggles): ranges of the document's bytes.
class SpellingMarkSink {
public:
    virtual ~SpellingMarkSink() = default;
    virtual void ClearMarks(int from, int to) = 0;
    virtual void Mark(int from, int to) = 0;
};

class SpellingMarks : private EditListener {
public:
    // Checks the whole text and from then on each edit. Not owned; all outlive the marks.
    SpellingMarks(TextControl& control, SpellChecker& checker, SpellingMarkSink& sink);
    // Leaves the text unmarked.
    ~SpellingMarks() override;
    SpellingMarks(const SpellingMarks&) = delete;
    SpellingMarks& operator=(const SpellingMarks&) = delete;

    // Checks the whole text again, under the control's display and kind as they are now.
    void CheckAll();
    // Whether the control's display or kind is no longer what the marks were made under.
    bool Outdated() const;
    // The misspelt word whose bytes hold the offset (or end there), if there is one.
    std::optional<ScannedWord> MisspeltWordAt(int offset) const;

private:
    void TextEdited(const EditNotice& edit) override;
    int LineEnd(int line) const; // the offset of the next line's start, or the text's end
    // Marks the words of the line that starts at `start` from `state`, which it carries on;
    // words_ and misspelt_ are then the line's words and which of them are marked.
    void CheckLine(std::string_view bytes, int start, WordScanState& state);
    // The same for the line words_ holds, after an edit inside it: only the words that are
    // not the line's words of before (moved with the edit) are checked and marked, so a key
    // typed into a long line checks the word it touched, not every word of the line.
    void CheckEditedLine(std::string_view bytes, int start, WordScanState& state,
                         const EditNotice& edit);

    TextControl& control_;
    SpellChecker& checker_;
    SpellingMarkSink& sink_;
    DocumentKind kind_ = DocumentKind::Other;
    DisplayEncoding display_ = DisplayEncoding::Utf8;
    std::vector<WordScanState> lineStates_; // what each line begins in
    // The words of the line last checked (after an edit: the edited line), and which of
    // them are marked; editedLineStart_ is that line's start while it is the edited one.
    std::vector<ScannedWord> words_;
    std::vector<bool> misspelt_;
    int editedLineStart_ = -1;
};

// Puts a spelling in place of a word, as the document writes it (a reference in a page, an
// escape in RTF), as one undo step; false (refused, nothing changed) when the display
// cannot hold it or the text would pass its limit.
bool ReplaceWord(TextControl& control, const ScannedWord& word, const std::string& spelling);

} // namespace quillbox
