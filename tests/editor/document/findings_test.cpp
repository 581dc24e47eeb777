// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/findings.h"

#include <gtest/gtest.h>

#include "tests/editor/support/memory_text_control.h"

namespace quillbox {
namespace {

using testing::MemoryTextControl;

// The text is kept as given after two spaces, so an empty one leaves "1:1  " with its spaces still
// at the end.
TEST(FindingLine, LineColumnTwoSpacesText) {
    EXPECT_EQ(FindingLine({3, 17, "Warning: missing </b>"}), "3:17  Warning: missing </b>");
    EXPECT_EQ(FindingLine({1, 1, ""}), "1:1  ");
}

// Where a finding is placed when the list is set: in the text, never past a line's end or
// the text's end.
TEST(Findings, SetPlacesEachInTheText) {
    struct Case {
        const char* name;
        Finding given;
        Finding placed;
        int offset;
    } cases[] = {
        {"first line", {1, 3, "a"}, {1, 3, "a"}, 2},
        {"second line", {2, 2, "b"}, {2, 2, "b"}, 7},
        {"at a line's end", {1, 5, "c"}, {1, 5, "c"}, 4},
        {"past a line's end", {1, 40, "d"}, {1, 5, "d"}, 4},
        {"line zero is the first", {0, 2, "e"}, {1, 2, "e"}, 1},
        {"column zero is the first", {2, 0, "f"}, {2, 1, "f"}, 6},
        {"past the last line", {9, 1, "g"}, {3, 3, "g"}, 14},
        {"the last line", {3, 1, "h"}, {3, 1, "h"}, 12},
    };
    MemoryTextControl control("abcd\r\nefgh\r\nij");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Findings findings(control);
        findings.Set({c.given});
        ASSERT_EQ(findings.List().size(), 1u);
        EXPECT_EQ(findings.List()[0], c.placed);
        EXPECT_EQ(findings.OffsetOf(0), c.offset);
    }
}

// Three findings on "one\r\ntwo\r\nthree\r\n" (at 1:2, 2:3 and 3:5), one edit, where each
// finding is then.
TEST(Findings, FollowEachEdit) {
    // The defaulted comparison serves the check of which places differ before and after the edit.
    struct At {
        int line, column;
        bool operator==(const At&) const = default;
    };
    struct Case {
        const char* name;
        int from, to;
        const char* inserted;
        At first, second, third;
    } cases[] = {
        {"a line added above all", 0, 0, "new\r\n", {2, 2}, {3, 3}, {4, 5}},
        {"a line removed above two", 0, 5, "", {1, 1}, {1, 3}, {2, 5}},
        {"typed before one on its line", 5, 5, "xx", {1, 2}, {2, 5}, {3, 5}},
        {"typed after the last", 17, 17, "zz", {1, 2}, {2, 3}, {3, 5}},
        {"typed right at one", 7, 7, "y", {1, 2}, {2, 4}, {3, 5}},
        {"its text removed", 5, 8, "", {1, 2}, {2, 1}, {3, 5}},
        {"lines joined", 8, 10, "", {1, 2}, {2, 3}, {2, 8}},
        {"a line split before one", 10, 10, "\r\n", {1, 2}, {2, 3}, {4, 5}},
        {"all replaced", 0, 17, "x", {1, 1}, {1, 1}, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryTextControl control("one\r\ntwo\r\nthree\r\n");
        Findings findings(control);
        findings.Set({{1, 2, "a"}, {2, 3, "b"}, {3, 5, "c"}});
        int told = 0;
        std::vector<std::size_t> moved;
        // Hooked up after Set, so only the edit is counted. The indices are read inside the call,
        // while they describe this edit.
        findings.moved = [&] {
            ++told;
            moved = findings.Moved();
        };
        control.ReplaceRange(c.from, c.to, c.inserted);
        const Finding want[] = {{c.first.line, c.first.column, "a"},
                                {c.second.line, c.second.column, "b"},
                                {c.third.line, c.third.column, "c"}};
        ASSERT_EQ(findings.List().size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(findings.List()[i], want[i]) << "finding " << i;
            // LineIndex counts lines from 0 and a finding from 1; the offset must agree with the
            // line and column after each edit.
            const int line = findings.List()[i].line - 1;
            EXPECT_EQ(findings.OffsetOf(i),
                      control.LineIndex(line) + findings.List()[i].column - 1);
        }
        std::vector<std::size_t> wantMoved;
        // These must match the places given to Set above. Moved goes by line and column, not by
        // offset: "xx" typed at 5 shifts the third finding's offset from 14 to 16, but it stays at
        // 3:5 and is not listed. When no place changes, the callback must not run at all.
        const At before[] = {{1, 2}, {2, 3}, {3, 5}};
        const At after[] = {c.first, c.second, c.third};
        for (std::size_t i = 0; i < 3; ++i)
            if (after[i] != before[i]) wantMoved.push_back(i);
        EXPECT_EQ(told, wantMoved.empty() ? 0 : 1);
        EXPECT_EQ(moved, wantMoved);
    }
}

TEST(Findings, ANewListReplacesTheOld) {
    MemoryTextControl control("a\r\nb\r\n");
    Findings findings(control);
    findings.Set({{1, 1, "old"}, {2, 1, "old"}});
    findings.Set({{2, 2, "new"}});
    ASSERT_EQ(findings.List().size(), 1u);
    EXPECT_EQ(findings.List()[0], (Finding{2, 2, "new"}));
    // The new finding is followed from its own place: one line added above takes 2:2 to 3:2.
    control.ReplaceRange(0, 0, "\r\n");
    EXPECT_EQ(findings.List()[0], (Finding{3, 2, "new"}));
    findings.Set({});
    EXPECT_TRUE(findings.List().empty());
    control.ReplaceRange(0, 0, "x"); // an empty list hears edits too, and nothing moves
}

// Once the list ends, the control's edits reach it no more.
TEST(Findings, EndedListHearsNothing) {
    // The control outlives the list on purpose. A list still registered after its end would be
    // called here as a destroyed object.
    MemoryTextControl control("a\r\n");
    {
        Findings findings(control);
        findings.Set({{1, 1, "x"}});
    }
    control.ReplaceRange(0, 0, "\r\n");
    EXPECT_EQ(control.Text(), "\r\na\r\n");
}

} // namespace
} // namespace quillbox
