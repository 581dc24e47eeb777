// SPDX-License-Identifier: GPL-3.0-or-later
// The misspelt words of one text control, marked as the text changes: the whole text when
// the marks start (and when asked to); then each edit only notes the lines it touched, and
// at a pause in the typing (Flush) those lines are checked, and the lines after them as far
// as what they begin in (a tag, a comment, an RTF group) is no longer what it was. A key
// then costs no check at all, and a burst of keys one check of the lines it touched.
#pragma once

#include <functional>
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
    // Checks the whole text; from then on each edit calls edited, and Flush checks what the
    // edits touched. Not owned; all outlive the marks.
    SpellingMarks(TextControl& control, SpellChecker& checker, SpellingMarkSink& sink,
                  std::function<void()> edited = {});
    // Leaves the text unmarked.
    ~SpellingMarks() override;
    SpellingMarks(const SpellingMarks&) = delete;
    SpellingMarks& operator=(const SpellingMarks&) = delete;

    // Checks the whole text again, under the control's display and kind as they are now.
    void CheckAll();
    // Whether the control's display or kind is no longer what the marks were made under.
    bool Outdated() const;
    // Checks the lines edited since the last check.
    void Flush();
    // The misspelt word whose bytes hold the offset (or end there), if there is one; the
    // edits waiting are checked first.
    std::optional<ScannedWord> MisspeltWordAt(int offset);

private:
    void TextEdited(const EditNotice& edit) override;
    int LineEnd(int line) const; // the offset of the next line's start, or the text's end
    // Marks the words of the line that starts at `start` from `state`, which it carries on.
    void CheckLine(std::string_view bytes, int start, WordScanState& state);

    TextControl& control_;
    SpellChecker& checker_;
    SpellingMarkSink& sink_;
    DocumentKind kind_ = DocumentKind::Other;
    DisplayEncoding display_ = DisplayEncoding::Utf8;
    std::vector<WordScanState> lineStates_; // what each line begins in
    std::function<void()> edited_;
    std::vector<ScannedWord> words_; // the words of the line being checked
    // The lines edits touched since the last check, first to last, if any.
    std::optional<std::pair<int, int>> pending_;
};

// Puts a spelling in place of a word, as the document writes it (a reference in a page, an
// escape in RTF), as one undo step; false (refused, nothing changed) when the display
// cannot hold it or the text would pass its limit.
bool ReplaceWord(TextControl& control, const ScannedWord& word, const std::string& spelling);

} // namespace quillbox
