// SPDX-License-Identifier: GPL-3.0-or-later
// The marks of misspelt words: a whole text's, those an edit leaves (always what a fresh
// check of the edited text gives, while only the touched lines are checked again), the
// word under a point, and a suggestion put in its place.
#include "editor/document/spelling_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "tests/editor/support/fake_spell_checker.h"
#include "tests/editor/support/memory_text_control.h"
#include "tests/support/case_name.h"

namespace quillbox {
namespace {

using testing::FakeSpellChecker;
using testing::MemoryTextControl;

// The marks as the control shows them: they move with the text, as Scintilla's do. Made
// before the marks, so that it hears of each edit first.
class RecordedMarks : public SpellingMarkSink, public EditListener {
public:
    // Starts with one unset flag for each byte of the text. The control must outlive this object,
    // because the destructor calls it to stop listening.
    explicit RecordedMarks(MemoryTextControl& control)
        : control_(control), marked_(static_cast<std::size_t>(control.GetTextLength())) {
        control_.AddEditListener(this);
    }
    ~RecordedMarks() override { control_.RemoveEditListener(this); }

    // Keeps the flags in step with the bytes. The removed ones go first, since inserting first
    // would make the erase hit the new flags. An "o" typed at 7 has removed 0 and added 1, so the
    // flags from 7 on move up by one and the new byte starts unmarked.
    void TextEdited(const EditNotice& e) override {
        marked_.erase(marked_.begin() + e.offset, marked_.begin() + e.offset + e.removed);
        marked_.insert(marked_.begin() + e.offset, static_cast<std::size_t>(e.added), false);
    }
    void ClearMarks(int from, int to) override { Fill(from, to, false); }
    void Mark(int from, int to) override { Fill(from, to, true); }

    // The marked runs of the text, separated by " | ".
    std::string Marked() const {
        std::string shown;
        const std::string& text = control_.Text();
        for (std::size_t i = 0; i < marked_.size(); ++i) {
            // A run is taken up at its first byte, where the flag before is unset. Without the
            // second half of the test, "teh" would be listed again as "eh" and "h". Two marked
            // words with no byte between them would show as one run.
            if (!marked_[i] || (i > 0 && marked_[i - 1])) continue;
            std::size_t end = i;
            while (end < marked_.size() && marked_[end])
                ++end;
            if (!shown.empty()) shown += " | ";
            shown += text.substr(i, end - i);
        }
        return shown;
    }

private:
    void Fill(int from, int to, bool on) {
        // The range is half open, so `to` may equal the size. On failure the assertion returns
        // from this function before the fill can write past the end; it compiles here because the
        // function returns void.
        ASSERT_LE(to, static_cast<int>(marked_.size()));
        std::fill(marked_.begin() + from, marked_.begin() + to, on);
    }
    MemoryTextControl& control_;
    // One flag per byte of the control's text. Marked() uses positions in it as positions in the
    // text, so the two lengths must stay equal.
    std::vector<bool> marked_;
};

// Words as the checker is asked for them, with references already decoded to UTF-8: "caf&eacute;"
// is looked up as the last but one. "hiddn" stands in a comment and in hidden RTF text, so a mark
// on it would show that skipped text had been read.
const std::set<std::string> kMisspelt = {"teh", "wrold", "caf\xC3\xA9", "hiddn"};

TEST(SpellingMarks, MarkTheMisspeltWordsOfTheWholeText) {
    MemoryTextControl control("teh <b class=teh>wrold</b> caf&eacute; ok\r\n<!-- hiddn -->");
    // The kind has to be set before the marks are made, because their constructor already checks
    // the whole text and no pause is needed for the first result.
    control.kind = DocumentKind::Html;
    FakeSpellChecker checker(kMisspelt);
    RecordedMarks marks(control);
    {
        // The inner block ends the marks while the recorder is still alive, so what their
        // destructor clears can be read afterwards.
        SpellingMarks spelling(control, checker, marks);
        // The "teh" in the attribute gets no mark. The mark on the last word covers its bytes in
        // the page, the reference included, though the checker was asked for the decoded word.
        EXPECT_EQ(marks.Marked(), "teh | wrold | caf&eacute;");
    }
    EXPECT_EQ(marks.Marked(), "") << "marks ended leave the text unmarked";
}

TEST(SpellingMarks, AKeyChecksNothingAndThePauseOnlyTheWordsOfItsLine) {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "one two three four\r\n";
    MemoryTextControl control(text);
    FakeSpellChecker checker({"fourx"});
    RecordedMarks marks(control);
    int edits = 0;
    SpellingMarks spelling(control, checker, marks, [&edits] { ++edits; });
    // Making the marks has asked for the words of all 200 lines, so the record is emptied to leave
    // just what the key causes.
    checker.checked.clear();
    control.SetSelStart(18 + 20 * 100);
    control.TypeText("x");
    EXPECT_TRUE(checker.checked.empty()) << "a key waits for the pause";
    // The callback comes with the edit itself and does not wait for the pause.
    EXPECT_EQ(edits, 1);
    // Stands for the pause in typing: the lines that wait are checked now, without a timer.
    spelling.Flush();
    // Four words out of 800: the line touched is read again as a whole, from its first word on,
    // and its neighbours are left alone.
    EXPECT_EQ(checker.checked, (std::vector<std::string>{"one", "two", "three", "fourx"}));
    EXPECT_EQ(marks.Marked(), "fourx");
    checker.checked.clear();
    spelling.Flush();
    EXPECT_TRUE(checker.checked.empty()) << "nothing left to check";
}

// Keys typed into a long line before a pause: none waits for the checker, and the pause
// checks the line once.
TEST(SpellingMarks, KeysBeforeAPauseAreCheckedOnceAtThePause) {
    std::string line;
    for (int i = 0; i < 300; ++i)
        line += "teh ok ";
    MemoryTextControl control(line + "wrold");
    FakeSpellChecker checker(kMisspelt);
    RecordedMarks marks(control);
    SpellingMarks spelling(control, checker, marks);
    control.SetSelStart(control.GetTextLength());
    checker.checked.clear();
    for (const char* key : {" ", "t", "e", "h"})
        control.TypeText(key);
    EXPECT_TRUE(checker.checked.empty());
    spelling.Flush();
    // 300 times "teh" and "ok", then "wrold" and the new "teh" make 602. A repeated word is asked
    // for again at each place. A check at every key would have asked 2407 times: 601 after the
    // space and 602 after each letter.
    EXPECT_EQ(checker.checked.size(), 602u);
    std::string expected;
    for (int i = 0; i < 300; ++i)
        expected += "teh | ";
    EXPECT_EQ(marks.Marked(), expected + "wrold | teh");
}

// An edit: [from, to) gives way to `text`.
struct Edit {
    // Byte offsets into the text as the edits before this one left it, not into the row's first
    // text. Equal offsets insert, and an empty text deletes: {9, 9, "x"} followed by {9, 10, ""}
    // puts a letter in and takes it out again.
    int from;
    int to;
    std::string text;
};

struct EditsCase {
    const char* what;
    DocumentKind kind;
    std::string text;
    std::vector<Edit> edits;
};

void PrintTo(const EditsCase& c, std::ostream* os) {
    *os << c.what;
}

class EditedMarksCases : public ::testing::TestWithParam<EditsCase> {};

// After each edit the marks are those a fresh check of the text makes.
TEST_P(EditedMarksCases, AreThoseOfAFreshCheck) {
    const EditsCase& c = GetParam();
    // A pause after each edit, and one pause after all of them (the lines waiting move with
    // the later edits).
    for (const bool pauseAfterEach : {true, false}) {
        MemoryTextControl control(c.text);
        control.kind = c.kind;
        FakeSpellChecker checker(kMisspelt);
        RecordedMarks marks(control);
        SpellingMarks spelling(control, checker, marks);
        for (std::size_t i = 0; i < c.edits.size(); ++i) {
            const Edit& e = c.edits[i];
            // Stops the row if an edit is refused, since the offsets of the later ones count on
            // it.
            ASSERT_TRUE(control.ReplaceRange(e.from, e.to, e.text));
            const bool last = i + 1 == c.edits.size();
            // In the second round the earlier edits just leave their lines waiting, so the
            // comparison is made once, after the last edit.
            if (!pauseAfterEach && !last) continue;
            spelling.Flush();
            // A second control with the present text and no edits behind it. Its marks come from
            // the constructor's full check, which gives the expected result without a string in
            // the row.
            MemoryTextControl fresh(control.Text());
            fresh.kind = c.kind;
            RecordedMarks freshMarks(fresh);
            // Both sides share one checker; its record of words asked is not read in this test.
            SpellingMarks freshSpelling(fresh, checker, freshMarks);
            EXPECT_EQ(marks.Marked(), freshMarks.Marked())
                << (pauseAfterEach ? "pause after edit " : "one pause, edit ") << i << ": "
                << control.Text();
        }
    }
}

// Many rows change marks in lines the edit did not touch. In the comment row, "<!--" at 0 hides
// both "teh" and "wrold". The "-->" at 11 falls right behind the first "teh", so "wrold" and the
// last "teh" are marked again. Deleting 11 to 14 hides them once more, and deleting 0 to 4 brings
// back all three marks. With a single pause at the end, the lines waiting must still lead to that
// last result.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditedMarksCases,
    ::testing::Values(EditsCase{"a typed letter makes and mends a word",
                                DocumentKind::Other,
                                "the wrld\r\nteh",
                                {{7, 7, "o"}, {9, 9, "x"}, {9, 10, ""}, {0, 3, "teh"}}},
                      EditsCase{"a comment opened hides the lines after it and closed shows them",
                                DocumentKind::Html,
                                "ok\r\nteh\r\nwrold\r\nteh",
                                {{0, 0, "<!--"}, {11, 11, "-->"}, {11, 14, ""}, {0, 4, ""}}},
                      EditsCase{"a tag opened across lines",
                                DocumentKind::Html,
                                "a teh\r\nwrold b\r\nteh",
                                {{2, 2, "<img "}, {14, 14, ">"}, {2, 7, ""}}},
                      EditsCase{"lines split and joined",
                                DocumentKind::Other,
                                "teh wrold teh\r\nwrold",
                                {{4, 4, "\r\n"}, {4, 6, ""}, {13, 15, ""}, {0, 0, "\r\n\r\n"}}},
                      EditsCase{
                          "an rtf group opened and closed",
                          DocumentKind::Rtf,
                          "{\\rtf1 teh\r\n{\\v hiddn}\r\nwrold\r\n}",
                          {{7, 7, "{\\*\\x "}, {27, 27, "}"}, {7, 13, ""}, {12, 12, "{\\v "}}},
                      EditsCase{"keys typed into one line open and close a tag and a reference",
                                DocumentKind::Html,
                                "teh ok wrold teh\r\nteh",
                                {{3, 3, "<"},
                                 {5, 5, "b"},
                                 {12, 12, ">"},
                                 {0, 0, "x"},
                                 {5, 6, ""},
                                 {14, 14, "&eacute;"},
                                 {14, 22, ""},
                                 {2, 3, ""},
                                 {4, 5, ""},
                                 {0, 1, ""}}},
                      EditsCase{"a word split and joined again in its line",
                                DocumentKind::Other,
                                "ok tehwrold ok",
                                {{6, 6, " "}, {6, 7, ""}, {3, 3, "x"}, {3, 4, ""}, {0, 14, "teh"}}},
                      EditsCase{"the whole text replaced",
                                DocumentKind::Html,
                                "teh\r\nok",
                                {{0, 7, "wrold <!-- teh\r\nteh --> teh\r\n"}}}),
    [](const ::testing::TestParamInfo<EditsCase>& info) {
        // Googletest accepts letters, digits and underscores in a case name and wants names unique
        // within a suite, so two rows must not share a description.
        return testsupport::CaseName(info.param.what);
    });

TEST(SpellingMarks, FindTheMisspeltWordUnderAnOffset) {
    MemoryTextControl control("ok teh <a href=teh>x</a>\r\nwrold");
    control.kind = DocumentKind::Html;
    FakeSpellChecker checker(kMisspelt);
    RecordedMarks marks(control);
    SpellingMarks spelling(control, checker, marks);
    // "teh" covers 3 to 5. Offset 6 is the place right behind it, where the caret stands after
    // typing the word, and still counts as on it.
    for (int offset : {3, 5, 6}) {
        const auto word = spelling.MisspeltWordAt(offset);
        ASSERT_TRUE(word) << offset;
        EXPECT_EQ(word->offset, 3);
        EXPECT_EQ(word->text, "teh");
    }
    EXPECT_FALSE(spelling.MisspeltWordAt(1)) << "a word spelt right";
    // Offset 16 lies in the "teh" of the href value. The word is on the list, but the scan skips
    // tags, so there is nothing to find.
    EXPECT_FALSE(spelling.MisspeltWordAt(16)) << "inside a tag";
    // The second line starts at 26, so 28 is inside its word and the result is there to
    // dereference.
    EXPECT_EQ(spelling.MisspeltWordAt(28)->text, "wrold");
}

// `spelling` is the suggestion in UTF-8, whatever the document's form; `replaced` is the whole
// text expected after it is put in.
struct ReplaceCase {
    const char* what;
    DocumentKind kind;
    std::string text;
    std::string spelling;
    std::string replaced;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) {
    *os << c.what;
}

class ReplaceWordCases : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceWordCases, PutsTheSpellingAsTheDocumentWritesItAsOneStep) {
    const ReplaceCase& c = GetParam();
    MemoryTextControl control(c.text);
    control.kind = c.kind;
    FakeSpellChecker checker({"cafe", "teh"});
    RecordedMarks marks(control);
    SpellingMarks spelling(control, checker, marks);
    // One offset serves all rows, so a new row must have its misspelt word at 7 or ending there.
    // In "a b teh c" the word covers 4 to 6 and 7 is just behind it.
    const auto word = spelling.MisspeltWordAt(7);
    ASSERT_TRUE(word);
    EXPECT_TRUE(ReplaceWord(control, *word, c.spelling));
    EXPECT_EQ(control.Text(), c.replaced);
    // No Flush comes before this: the flags go with the bytes taken out, and the new bytes come in
    // unmarked.
    EXPECT_EQ(marks.Marked(), "");
    // One undo must bring back the whole text, which holds only if the replacement was a single
    // step.
    control.UndoLast();
    EXPECT_EQ(control.Text(), c.text);
}

// The same letter is written in the way of the document: UTF-8 bytes in plain text, a named
// reference in a page even where the page already holds the raw letter, and a hex escape in RTF.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceWordCases,
    ::testing::Values(ReplaceCase{"plain utf8", DocumentKind::Other, "the cafe.", "caf\xC3\xA9",
                                  "the caf\xC3\xA9."},
                      ReplaceCase{"page reference", DocumentKind::Html, "<b>\xC3\xA9 cafe</b>",
                                  "caf\xC3\xA9", "<b>\xC3\xA9 caf&eacute;</b>"},
                      ReplaceCase{"rtf escape", DocumentKind::Rtf, "{\\b cafe}", "caf\xC3\xA9",
                                  "{\\b caf\\'e9}"},
                      ReplaceCase{"plain word in the middle", DocumentKind::Other, "a b teh c",
                                  "the", "a b the c"}),
    [](const ::testing::TestParamInfo<ReplaceCase>& info) {
        return testsupport::CaseName(info.param.what);
    });

TEST(ReplaceWord, ASpellingTheDisplayCannotHoldIsRefused) {
    MemoryTextControl control("caf\xE9 teh");
    // E9 followed by a space is not valid UTF-8, so the control shows this text as Windows-1252.
    // The rest of the test depends on that.
    ASSERT_EQ(control.Display(), DisplayEncoding::Windows1252);
    // Built by hand without a checker: "caf", the byte E9 and a space take 0 to 4, so the word
    // starts at 5.
    const ScannedWord word{5, 3, "teh"};
    // The two bytes are U+0142, for which Windows-1252 has no code. The text must stay whole and
    // the refusal is counted once.
    EXPECT_FALSE(ReplaceWord(control, word, "\xC5\x82"));
    EXPECT_EQ(control.Text(), "caf\xE9 teh");
    EXPECT_EQ(control.refusals, 1);
    // U+00E9 does exist in Windows-1252, so its two UTF-8 bytes go in as the single byte E9.
    EXPECT_TRUE(ReplaceWord(control, word, "th\xC3\xA9"));
    EXPECT_EQ(control.Text(), "caf\xE9 th\xE9");
}

} // namespace
} // namespace quillbox
