// SPDX-License-Identifier: GPL-3.0-or-later
// The help-source lists of a text control: checked from its text, their lines moved by
// the edits made since, and the caret put at an entry's line and column.
#include "editor/markup/help_source_lists.h"
#include "editor/markup/help_source_texts.h"
#include "tests/editor/support/memory_text_control.h"

#include <gtest/gtest.h>

namespace quillbox::testing {
namespace {

// Two topics, the second with a jump to a missing one on line 5.
constexpr const char* kSource = "{\\rtf1\r\n"
                                "#{\\footnote a}${\\footnote A}\r\n"
                                "{\\uldb to b}{\\v b}\\page\r\n"
                                "#{\\footnote b}${\\footnote B}\r\n"
                                "{\\uldb to c}{\\v c}\\page\r\n"
                                "}\r\n";

TEST(HelpSourceListsTest, FollowTheLineEndsOfLaterEditsUntilTheNextCheck) {
    MemoryTextControl control(kSource);
    HelpSourceLists lists(control);
    control.AddEditListener(&lists);
    lists.Check();
    ASSERT_EQ(lists.Result().findings.size(), 1u);
    EXPECT_EQ(lists.Result().findings[0].line, 5);
    EXPECT_EQ(lists.Result().topics.at(1).line, 4);

    control.SetSelStart(control.LineIndex(1)); // two lines above both
    control.ReplaceSelection("x\r\ny\r\n");
    EXPECT_EQ(lists.Result().findings[0].line, 7);
    EXPECT_EQ(lists.Result().topics[1].line, 6);
    EXPECT_EQ(lists.Result().topics[0].line, 2); // the edit's own line stays

    control.SetSelStart(control.LineIndex(6)); // on the finding's line, after it
    control.ReplaceSelection("z");
    EXPECT_EQ(lists.Result().findings[0].line, 7);

    control.SetSelection(control.LineIndex(1), control.LineIndex(3)); // the two lines again
    control.ReplaceSelection("");
    EXPECT_EQ(lists.Result().findings[0].line, 5);

    lists.Check();
    EXPECT_EQ(lists.Result().findings[0].line, 5);
    EXPECT_EQ(lists.Result().findings[0].column, 18); // after the "z" typed at its start
    control.RemoveEditListener(&lists);
}

TEST(HelpSourceListsTest, LinesInsideRemovedOnesGoToTheEditsLine) {
    struct Case {
        int line, editLine, removed, added, after;
    };
    for (const Case& c : {Case{3, 3, 0, 2, 3}, Case{4, 3, 0, 2, 6}, Case{4, 3, 2, 0, 3},
                          Case{5, 3, 2, 0, 3}, Case{6, 3, 2, 1, 5}, Case{1, 3, 5, 0, 1}})
        EXPECT_EQ(ShiftedLine(c.line, c.editLine, c.removed, c.added), c.after)
            << c.line << " after " << c.removed << "/" << c.added << " on " << c.editLine;
}

TEST(HelpSourceListsTest, PutsTheCaretAtALineAndColumnWithinTheText) {
    MemoryTextControl control(kSource);
    HelpSourceLists lists(control);
    lists.PutCaretAt(5, 3);
    EXPECT_EQ(control.GetSelStart(), control.LineIndex(4) + 2);
    lists.PutCaretAt(2, 500); // past the line's end: its end
    EXPECT_EQ(control.GetSelStart(),
              control.LineIndex(1) + control.LineLength(control.LineIndex(1)));
    lists.PutCaretAt(99, 1); // past the last line: the last
    EXPECT_EQ(control.GetSelStart(), control.LineIndex(control.GetLineCount() - 1));
    lists.PutCaretAt(0, 0);
    EXPECT_EQ(control.GetSelStart(), 0);
}

} // namespace
} // namespace quillbox::testing
