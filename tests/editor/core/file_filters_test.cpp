// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs' filters: finding a filter by the text a dialog shows, and the masks each
// filter gives a file list.
#include "editor/core/file_filters.h"

#include <gtest/gtest.h>

namespace quillbox {
namespace {

TEST(FilterIndexOfText, FindsEachFilterByItsTextWithBlanksSimplified) {
    const std::pair<const char*, int> cases[] = {
        {"Text Files (*.txt) ", 1},   // as the table holds it
        {"Text Files (*.txt)", 1},    // as a dialog gives it back
        {"All Files (*.*)", 2},       //
        {"All Files (*.*) ", 2},      //
        {"  All   Files (*.*)", 2},   //
        {"Pages (*.pt?)", 3},         //
        {"Rich Txt Fmt (*.rtf)", 5},  //
        {"HTML files (*.htm)", 6},    //
        {"C++ Src Files (*.cpp)", 9}, //
        {"", 1},                      // nothing shown: the first filter
        {"Other Files (*.xyz)", 1},   //
        {"all files (*.*)", 1},       // the texts' case counts
    };
    for (const auto& [text, index] : cases)
        EXPECT_EQ(FilterIndexOfText(text), index) << '"' << text << '"';
}

TEST(FilterIndexOfText, EveryFilterTextFindsItsOwnIndex) {
    for (std::size_t i = 0; i < kOpenFilters.size(); ++i)
        EXPECT_EQ(FilterIndexOfText(kOpenFilters[i].text), static_cast<int>(i) + 1)
            << kOpenFilters[i].text;
}

TEST(FilterMasks, GivesEachFilterItsMasksWithEveryFileForStarDotStar) {
    using Masks = std::vector<std::string>;
    const std::pair<int, Masks> cases[] = {
        {1, {"*.txt"}},           // the trailing blank is no mask
        {2, {"*"}},               // every file, README too
        {3, {"*.pt?"}},           //
        {6, {"*.htm", "*.html"}}, //
        {9, {"*.cpp"}},           //
        {0, {"*.txt"}},           // out of range: the first filter
        {10, {"*.txt"}},          //
    };
    for (const auto& [index, masks] : cases)
        EXPECT_EQ(FilterMasks(index), masks) << index;
}

} // namespace
} // namespace quillbox
