// SPDX-License-Identifier: GPL-3.0-or-later
// The printout's arithmetic: lines per page, the page plan, the header.
#include "editor/document/print_layout.h"

#include <gtest/gtest.h>

namespace quillbox {
namespace {

TEST(LinesPerPage, IsThePageInLinesLessEightAndNeverBelowOne) {
    EXPECT_EQ(LinesPerPage(1000, 10), 92);
    EXPECT_EQ(LinesPerPage(1009, 10), 92); // whole lines only
    EXPECT_EQ(LinesPerPage(90, 10), 1);    // nine lines: one left
    EXPECT_EQ(LinesPerPage(80, 10), 1);    // P of 0: one line a page
    EXPECT_EQ(LinesPerPage(10, 10), 1);    // P below 0
    EXPECT_EQ(LinesPerPage(100, 0), 1);    // a channel that measured nothing
}

TEST(PagePlan, FillsPagesOfPAndLeavesTheRestToTheLast) {
    EXPECT_EQ(PagePlan(0, 5), std::vector<int>{0});
    EXPECT_EQ(PagePlan(5, 5), std::vector<int>{5});
    EXPECT_EQ(PagePlan(6, 5), (std::vector<int>{5, 1}));
    EXPECT_EQ(PagePlan(12, 5), (std::vector<int>{5, 5, 2}));
    EXPECT_EQ(PagePlan(3, 1), (std::vector<int>{1, 1, 1}));
}

TEST(PrintHeader, NumbersThePageOnlyWhenAsked) {
    EXPECT_EQ(PrintHeader(1, false, "/home/ann/a.txt"), "       /home/ann/a.txt");
    EXPECT_EQ(PrintHeader(12, true, "/home/ann/a.txt"), "       12  /home/ann/a.txt");
    EXPECT_EQ(PrintHeader(1, false, ""), "       ");
}

} // namespace
} // namespace quillbox
