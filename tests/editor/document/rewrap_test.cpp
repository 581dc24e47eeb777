// SPDX-License-Identifier: GPL-3.0-or-later
// Re-wrap Paragraph on the memory text control: a table of paragraphs in plain text, pages
// and RTF, then the command's undo step, its refusal at the size limit, and its agreement
// with what the typing engine makes of the same words. Word wrap stays off in the table:
// the command works at the stored column either way.
#include "editor/document/document_file.h"
#include "editor/document/rewrap.h"
#include "tests/editor/document/engine_fixture.h"

namespace quillbox::testing {
namespace {

// One row of the table. Rows are written as plain brace lists, so the order of the fields is the
// order of the values, and swapping two fields of like type would change every row without a
// compile error.
struct RewrapCase {
    const char* name;
    DocumentKind kind;
    // Goes into LineEndColumn and is the last column a word may end on: at 10, "abcd efghi" is ten
    // characters and stays on one line, while "abcd efghij" is eleven and breaks. 0 is a valid
    // value and leaves each word on its own line.
    int column;
    // With this set, spaces at a line end survive the join: "two" with three spaces after it,
    // joined to "three", has four between them, the fourth standing for the line break.
    bool dirtySpaces;
    std::string before; // "|" marks the caret, "[" and "|]" a selection
    // Equal to before in the rows where the command must leave the text alone; the test then
    // expects Unchanged and no undo step.
    std::string after;
};

// GoogleTest finds this by argument-dependent lookup when it describes a failing row, so it has to
// stay in the namespace of RewrapCase. Without it the row would be printed as raw bytes.
void PrintTo(const RewrapCase& c, std::ostream* os) {
    *os << Brief(c.before) << " -> " << Brief(c.after) << " at " << c.column
        << (c.dirtySpaces ? ", dirty spaces" : "");
}

class RewrapFixture : public EngineFixture {
protected:
    // The "[" alone decides how the text is loaded, so a row whose document should hold a literal
    // "[" cannot be written with this loader.
    void LoadCase(const std::string& shown) {
        if (shown.find('[') != std::string::npos)
            LoadSelected(shown);
        else
            Load(shown);
    }
};

// WithParamInterface adds the row to a fixture that is already a test class; TestWithParam would
// bring in a second ::testing::Test base. The four instantiations below all feed this one suite.
class Rewrap : public RewrapFixture, public ::testing::WithParamInterface<RewrapCase> {};

// Each row checks three things that must agree: the text with its markers, the returned outcome
// and the number of undo steps.
TEST_P(Rewrap, WrapsTheParagraphAndKeepsTheCaretOnItsCharacter) {
    const RewrapCase& c = GetParam();
    control.kind = c.kind;
    settings.LineEndColumn = c.column;
    session.DirtySpaces = c.dirtySpaces;
    LoadCase(c.before);
    // Taken after loading, when the markers are gone, so it can be compared with the control's
    // text after the command.
    const std::string before = control.Text();
    const RewrapOutcome outcome = RewrapParagraph(control, settings, session);
    EXPECT_EQ(ShownSelected(), c.after);
    // Worked out from the text alone. A command that moved the caret and left the text as it was
    // still has to report Unchanged and add no undo step.
    const bool changed = control.Text() != before;
    EXPECT_EQ(outcome, changed ? RewrapOutcome::Rewrapped : RewrapOutcome::Unchanged);
    EXPECT_EQ(control.undoSteps, changed ? 1 : 0);
}

constexpr auto kPlain = DocumentKind::Other;
constexpr auto kHtml = DocumentKind::Html;
constexpr auto kRtf = DocumentKind::Rtf;

// In the first row "one two three four" is 18 characters and "five" would make 23, past 20, so the
// line breaks there; "five six seven eight" is exactly 20 and stays whole. In the indentation row
// the second line's four spaces are given to the lines after it, replacing the third line's single
// space. In the tab row the joined line counts nine characters, one for each tab.
INSTANTIATE_TEST_SUITE_P(
    Plain, Rewrap,
    ::testing::Values(RewrapCase{"ragged lines fill up to the column", kPlain, 20, false,
                                 "one two\r\nthree fo|ur five six seven\r\neight",
                                 "one two three fo|ur\r\nfive six seven eight"},
                      RewrapCase{"a word ending on the column stays", kPlain, 10, false,
                                 "abcd efghi\r\nj|", "abcd efghi\r\nj|"},
                      RewrapCase{"a word one past the column goes down", kPlain, 10, false,
                                 "abcd efghij k|", "abcd\r\nefghij k|"},
                      RewrapCase{"blank lines bound the paragraph", kPlain, 5, false,
                                 "x y\r\nz\r\n\r\nbb\r\ncc dd| ee\r\n\r\np q\r\nr",
                                 "x y\r\nz\r\n\r\nbb cc\r\ndd| ee\r\n\r\np q\r\nr"},
                      RewrapCase{"a line of spaces is blank", kPlain, 20, false,
                                 "a\r\n   \r\nb|\r\nc", "a\r\n   \r\nb| c"},
                      RewrapCase{"first and second indentation kept", kPlain, 20, false,
                                 "  The first line\r\n    second line is\r\n more text here|",
                                 "  The first line\r\n    second line is\r\n    more text here|"},
                      RewrapCase{"one line gets no indentation below", kPlain, 10, false,
                                 "  aaaa bbbb cccc|", "  aaaa\r\nbbbb cccc|"},
                      RewrapCase{"a tab is a letter, as in typing", kPlain, 10, false,
                                 "\tone\r\n\ttwo| three", "\tone \ttwo|\r\nthree"},
                      RewrapCase{"a long word keeps a line of its own", kPlain, 10, false,
                                 "a verylongwordhere b|", "a\r\nverylongwordhere\r\nb|"},
                      RewrapCase{"a long first word stays first", kPlain, 4, false, "abcdefg h|",
                                 "abcdefg\r\nh|"},
                      RewrapCase{"trailing spaces go", kPlain, 20, false, "one two   \r\nthree  |",
                                 "one two three|"},
                      RewrapCase{"dirty spaces keep them", kPlain, 20, true,
                                 "one two   \r\nthree  |", "one two    three  |"},
                      RewrapCase{"dirty spaces stay at a break", kPlain, 8, true,
                                 "one two   \r\nthree|", "one two   \r\nthree|"},
                      RewrapCase{"a break in a run of spaces takes them", kPlain, 8, false,
                                 "one two  three|", "one two\r\nthree|"},
                      RewrapCase{"dirty spaces: a break takes only the last", kPlain, 8, true,
                                 "one two  three|", "one two \r\nthree|"},
                      RewrapCase{"spaces inside a line stay", kPlain, 30, false,
                                 "End.  Next\r\nword|", "End.  Next word|"},
                      RewrapCase{"caret before the broken space ends the line", kPlain, 8, false,
                                 "one two| three", "one two|\r\nthree"},
                      RewrapCase{"caret in removed indentation goes to the word", kPlain, 3, false,
                                 "a\r\n b\r\n |  c", "a b\r\n |c"},
                      RewrapCase{"caret at a joined line end stands on the space", kPlain, 20,
                                 false, "one|\r\ntwo", "one| two"},
                      RewrapCase{"the line end after the paragraph stays", kPlain, 20, false,
                                 "one\r\ntwo|\r\n", "one two|\r\n"},
                      RewrapCase{"a blank line is no paragraph", kPlain, 20, false,
                                 "a\r\nb\r\n|\r\nc\r\nd", "a\r\nb\r\n|\r\nc\r\nd"},
                      RewrapCase{"column 0 puts each word on a line", kPlain, 0, false, "a b c|",
                                 "a\r\nb\r\nc|"},
                      RewrapCase{"a tag is only a word in plain text", kPlain, 20, false,
                                 "<P>one\r\n<P>two|", "<P>one <P>two|"}),
    kByName);

// With a selection just the lines it touches are wrapped, even inside a paragraph: in the first
// row "a" is not joined to "b", nor "e" to "d", although column 20 has room for both. A line whose
// start is merely the selection's end does not count as touched. In the last row the caret goes in
// at the selection's front and comes out at its end.
INSTANTIATE_TEST_SUITE_P(
    Selection, Rewrap,
    ::testing::Values(RewrapCase{"each touched paragraph on its own", kPlain, 20, false,
                                 "a\r\nb[\r\n\r\nc\r\nd|]\r\ne\r\n\r\nf",
                                 "a\r\nb[\r\n\r\nc d|]\r\ne\r\n\r\nf"},
                      RewrapCase{"a selection ending at a line start spares it", kPlain, 20, false,
                                 "[one\r\ntwo\r\n|]three", "[one two\r\n|]three"},
                      RewrapCase{"the selection stays on its characters", kPlain, 5, false,
                                 "a [|b c d] e", "a [b c\r\nd|] e"}),
    kByName);

// A block tag counts when it is the first thing on its line after any indentation, in either case,
// opening or closing. The name must match as a whole, hence the H7 and PREFIX rows, which join.
// The first PRE row uses column 5 so that its eight-character line would break if it were treated
// as ordinary text.
INSTANTIATE_TEST_SUITE_P(
    Html, Rewrap,
    ::testing::Values(
        RewrapCase{"a block tag begins a paragraph", kHtml, 20, false,
                   "<P>one two\r\n<P>three| four\r\nfive", "<P>one two\r\n<P>three| four five"},
        RewrapCase{"the paragraph above stays apart", kHtml, 30, false,
                   "text before\r\n<H3>Title|\r\nmore", "text before\r\n<H3>Title| more"},
        RewrapCase{"closing and lower-case tags too", kHtml, 30, false,
                   "<ul>\r\n<li>item one\r\ngoes| on\r\n</ul>",
                   "<ul>\r\n<li>item one goes| on\r\n</ul>"},
        RewrapCase{"an indented block tag begins one", kHtml, 30, false,
                   "<TD>a\r\n  <TD ALIGN=right>b\r\nc|", "<TD>a\r\n  <TD ALIGN=right>b c|"},
        RewrapCase{"no block tag: H7", kHtml, 30, false, "a\r\n<H7>b|", "a <H7>b|"},
        RewrapCase{"no block tag: PREFIX", kHtml, 30, false, "a\r\n<PREFIX>b|", "a <PREFIX>b|"},
        RewrapCase{"a tag inside a line begins nothing", kHtml, 30, false, "one <P>two\r\nthree|",
                   "one <P>two three|"},
        RewrapCase{"text inside PRE is never re-wrapped", kHtml, 5, false,
                   "<PRE>\r\na  b c d\r\ne|\r\n</PRE>", "<PRE>\r\na  b c d\r\ne|\r\n</PRE>"},
        RewrapCase{"the PRE lines bound the paragraph", kHtml, 30, false,
                   "<pre>x y\r\nz</pre>\r\none\r\ntwo|", "<pre>x y\r\nz</pre>\r\none two|"},
        RewrapCase{"a selection passes PRE by", kHtml, 30, false,
                   "[a\r\nb\r\n<Pre>\r\nc\r\nd\r\n</Pre>\r\ne\r\nf|]",
                   "[a b\r\n<Pre>\r\nc\r\nd\r\n</Pre>\r\ne f|]"}),
    kByName);

// The line holding \par is the last of its paragraph even when text follows the \par, so "a\par b"
// is not joined with "c". \pard is a different control word, and in the escaped row the document
// holds two backslashes, which stand for one literal backslash followed by the letters "par".
INSTANTIATE_TEST_SUITE_P(
    Rtf, Rewrap,
    ::testing::Values(RewrapCase{"par ends a paragraph", kRtf, 30, false,
                                 "one\\par\r\ntwo\r\nthree|", "one\\par\r\ntwo three|"},
                      RewrapCase{"the par line closes the one above", kRtf, 30, false,
                                 "one\r\ntwo\\par|\r\nthree", "one two\\par|\r\nthree"},
                      RewrapCase{"par inside a line ends there too", kRtf, 30, false,
                                 "a\\par b\r\nc\r\nd|", "a\\par b\r\nc d|"},
                      RewrapCase{"pard ends nothing", kRtf, 30, false, "a\\pard\r\nb|",
                                 "a\\pard b|"},
                      RewrapCase{"an escaped backslash ends nothing", kRtf, 30, false,
                                 "a\\\\par\r\nb|", "a\\\\par b|"},
                      RewrapCase{"blank lines bound it as in plain text", kRtf, 30, false,
                                 "a\r\n\r\nb\r\nc|", "a\r\n\r\nb c|"}),
    kByName);

// The command as a whole.

class RewrapCommand : public RewrapFixture {};

// The text has lines that must be both joined and broken at column 10, so the command makes
// several changes that one undo has to take back together.
TEST_F(RewrapCommand, UndoesInOneStep) {
    settings.LineEndColumn = 10;
    Load("one two three\r\nfour five six| seven\r\neight");
    const std::string before = control.Text();
    ASSERT_EQ(RewrapParagraph(control, settings, session), RewrapOutcome::Rewrapped);
    // Without a real change the comparison after the undo would hold trivially.
    ASSERT_NE(control.Text(), before);
    control.UndoLast();
    EXPECT_EQ(control.Text(), before);
    // A second step left over would mean the command had recorded its edit in pieces.
    EXPECT_FALSE(control.CanUndo());
}

// The paragraph grows by the indentation it repeats: a re-wrap that would pass the limit
// changes nothing and is refused.
TEST_F(RewrapCommand, RefusesToPassTheSizeLimit) {
    settings.LineEndColumn = 10;
    // The eight spaces of the second line are repeated on each later line. At column 10 the first
    // line takes "a b c d e", nine characters, and f to j get a line each of eight spaces and a
    // letter. The paragraph grows from 28 bytes to 9 + 5 * 11 = 64.
    const std::string paragraph = "a\r\n        b c d e f g h i j|";
    // Fills the document to exactly the limit: the - 1 is for the caret mark, which is not loaded,
    // and the - 4 for the two line ends. Those make a blank line, which keeps the filler out of
    // the paragraph.
    const std::string filler(kMaxDocumentSize - (paragraph.size() - 1) - 4, 'x');
    Load(filler + "\r\n\r\n" + paragraph);
    const std::string before = control.Text();
    EXPECT_EQ(RewrapParagraph(control, settings, session), RewrapOutcome::TooLarge);
    EXPECT_EQ(control.Text(), before);
    // The control counts one refusal for the whole command, and the undo check below shows that no
    // partial edit was recorded.
    EXPECT_EQ(control.refusals, 1);
    EXPECT_FALSE(control.CanUndo());
}

// A full document is no reason to refuse in itself; what counts is the size after the wrap. Here
// the two-byte line end becomes one space, so the text shrinks by a byte.
TEST_F(RewrapCommand, AtTheLimitItStillWraps) {
    settings.LineEndColumn = 10;
    // Joined, the two words make nine characters, which fits column 10.
    const std::string paragraph = "aaaa\r\nbbbb|";
    const std::string filler(kMaxDocumentSize - (paragraph.size() - 1) - 4, 'x');
    Load(filler + "\r\n\r\n" + paragraph);
    EXPECT_EQ(RewrapParagraph(control, settings, session), RewrapOutcome::Rewrapped);
    EXPECT_EQ(control.Text(), filler + "\r\n\r\naaaa bbbb");
    EXPECT_EQ(control.refusals, 0);
}

// What the typing engine makes of words typed at the end of a line, the re-wrap makes of
// the same words on one line: the same breaks, and the same text when wrapped already.
TEST_F(RewrapCommand, BreaksWhereTypingBreaks) {
    // Three widths put the breaks at different words, so an agreement by chance at one column is
    // not enough.
    for (const int column : {12, 20, 31}) {
        SCOPED_TRACE(column);
        settings.LineEndColumn = column;
        // Needed for the typed half of the comparison.
        settings.WrdWrapOn = true;
        // Starts each column from an empty document, so that the text of the previous turn is gone
        // before typing begins.
        Load("|");
        // Single spaces, no indentation and no word longer than the narrowest column keep the
        // comparison to the choice of breaks. The text is longer than 31 characters, so it has to
        // break at each column.
        const char* words = "Writers who use hard wrap ask first for a command that wraps "
                            "a paragraph again after an edit in its middle";
        Type(words);
        const std::string typed = control.Text();
        Load(std::string(words) + "|");
        // The words are loaded as one long line, so Unchanged here would mean that nothing was
        // wrapped; the ASSERT then ends the test instead of comparing further.
        ASSERT_EQ(RewrapParagraph(control, settings, session), RewrapOutcome::Rewrapped);
        EXPECT_EQ(control.Text(), typed);
        // Wrapping a wrapped text must settle at once: a second run at the same column finds
        // nothing to change.
        EXPECT_EQ(RewrapParagraph(control, settings, session), RewrapOutcome::Unchanged);
    }
}

} // namespace
} // namespace quillbox::testing
