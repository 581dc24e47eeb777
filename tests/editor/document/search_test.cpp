// SPDX-License-Identifier: GPL-3.0-or-later
// The search routine on a text in memory: the direction's start and count, case, whole
// words with each kind of delimiter, a word at the first position tried, and the
// upper-casing of each display encoding.
#include "editor/document/search.h"

#include <gtest/gtest.h>

#include "tests/editor/support/memory_text_control.h"
#include "tests/support/case_name.h"

namespace quillbox::testing {
namespace {

// Runs the search over short documents written as strings, with the caret or the selection drawn
// into the text, and compares the document drawn the same way afterwards. A found match becomes
// the selection, and a failed search leaves the caret or selection where it was, so one string can
// state both outcomes. The two tests after the table look at the case map that is handed to the
// search, and the last one at how long a search text may be.
struct FindCase {
    const char* what;
    const char* document; // "|" the caret, "[...]" the selection
    const char* searchText;
    SearchOptions options;
    const char* after; // the document afterwards: the match selected, or unchanged
};
// Googletest finds this by the type's namespace and calls it to name a failing row; without it the
// row would be printed as raw bytes.
void PrintTo(const FindCase& c, std::ostream* os) {
    *os << c.what;
}

// The empty braces rest on the defaults of SearchOptions: downward, capitals and small letters
// alike, parts of words accepted. The other constants name just the members they change, and must
// name them in the order of their declaration.
constexpr SearchOptions kDown{};
constexpr SearchOptions kUp{.down = false};
constexpr SearchOptions kDownCase{.matchCase = true};
constexpr SearchOptions kDownWord{.wholeWord = true};
constexpr SearchOptions kUpWord{.down = false, .wholeWord = true};

class FindInTextCases : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindInTextCases, SelectsTheMatchOrLeavesTheSelection) {
    const FindCase& c = GetParam();
    MemoryTextControl control;
    control.LoadShown(c.document);
    const bool found =
        FindInText(control, c.searchText, c.options, UpperCaseMap(DisplayEncoding::Windows1252));
    EXPECT_EQ(control.Shown(), c.after);
    // The return value is held against whether the drawn document changed, so a row needs no field
    // for it: "|wor" stays as it is and must give false, "word| and word" changes and must give
    // true. A row whose expected match is already selected at the start cannot be written this
    // way, as nothing would change.
    EXPECT_EQ(found, control.Shown() != c.document);
}

// Downward the search starts at the end of the selection, upward a match must end at or before its
// start. In "a wor|d" the word covers 2 to 6 and the caret is at 5, so going up finds nothing. The
// character before the start still counts for whole words: in "[foo]foo foo" the search begins at
// 3, but the "foo" there follows a letter, so the one at 7 is taken. Letters a to z and digits
// join a word, while an underscore and the byte E9 end it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindInTextCases,
    ::testing::Values(
        FindCase{"down from right after an earlier one finds the next", "word| and word", "word",
                 kDown, "word and [word]"},
        FindCase{"down from a selected match finds the next", "[word] and word", "word", kDown,
                 "word and [word]"},
        FindCase{"down from the caret at the start finds the first", "|word and word", "word",
                 kDown, "[word] and word"},
        FindCase{"down past the last one finds nothing", "word and word|", "word", kDown,
                 "word and word|"},
        FindCase{"down a text shorter than the search text", "|wor", "word", kDown, "|wor"},
        FindCase{"up from the end finds the last", "word and word|", "word", kUp,
                 "word and [word]"},
        FindCase{"up from a selected match finds the one before", "word and [word]", "word", kUp,
                 "[word] and word"},
        FindCase{"up finds a match that ends at the caret", "a word|", "word", kUp, "a [word]"},
        FindCase{"up never a match that ends after the caret", "a wor|d", "word", kUp, "a wor|d"},
        FindCase{"up from the start finds nothing", "|word", "word", kUp, "|word"},
        FindCase{"an empty search text finds nothing", "|word", "", kDown, "|word"},
        FindCase{"an empty text finds nothing", "|", "word", kDown, "|"},
        FindCase{"case off: capitals match", "|a WORD", "word", kDown, "a [WORD]"},
        FindCase{"case off: title case matches", "|a Word", "word", kDown, "a [Word]"},
        FindCase{"case off: a search text in capitals matches lower case", "|a word", "WORD", kDown,
                 "a [word]"},
        FindCase{"case on: only the same letters", "|Word WORD word", "word", kDownCase,
                 "Word WORD [word]"},
        FindCase{"whole word: not inside a longer word", "|a words sword word", "word", kDownWord,
                 "a words sword [word]"},
        FindCase{"whole word: not before a digit", "|a word2 word", "word", kDownWord,
                 "a word2 [word]"},
        FindCase{"whole word: not after a digit", "|a 2word word", "word", kDownWord,
                 "a 2word [word]"},
        FindCase{"whole word: followed by a full stop", "|a word.", "word", kDownWord, "a [word]."},
        FindCase{"whole word: followed by a space", "|a word b", "word", kDownWord, "a [word] b"},
        FindCase{"whole word: followed by an underscore", "|a word_b", "word", kDownWord,
                 "a [word]_b"},
        FindCase{"whole word: after an underscore", "|a_word", "word", kDownWord, "a_[word]"},
        FindCase{"whole word: after an accented letter", "|\xE9word", "word", kDownWord,
                 "\xE9[word]"},
        FindCase{"whole word: at the end of the text", "|a word", "word", kDownWord, "a [word]"},
        FindCase{"whole word down from offset 0 finds a first word", "|word word", "word",
                 kDownWord, "[word] word"},
        FindCase{"whole word down from offset 0 finds the only word", "|word", "word", kDownWord,
                 "[word]"},
        FindCase{"whole word down finds the word at the first position tried", "foo |bar foo",
                 "bar", kDownWord, "foo [bar] foo"},
        FindCase{"whole word down from before a word finds it", "foo |foo bar", "foo", kDownWord,
                 "foo [foo] bar"},
        FindCase{"whole word down from inside a word skips its rest", "wo|rd rd", "rd", kDownWord,
                 "word [rd]"},
        FindCase{"whole word down right after a selection mid-word skips that word", "[foo]foo foo",
                 "foo", kDownWord, "foofoo [foo]"},
        FindCase{"without whole word offset 0 is tried", "|word word", "word", kDown,
                 "[word] word"},
        FindCase{"whole word up from the end finds the last", "a word b word|", "word", kUpWord,
                 "a word b [word]"},
        FindCase{"whole word up skips a longer word", "a word words|", "word", kUpWord,
                 "a [word] words"},
        FindCase{"whole word up finds a word at offset 0", "word words|", "word", kUpWord,
                 "[word] words"},
        FindCase{"whole word up: nothing but a longer word", "a words|", "word", kUpWord,
                 "a words|"},
        FindCase{"Windows-1252 letters fold", "|caf\xC9", "caf\xE9", kDown, "[caf\xC9]"},
        FindCase{"s caron folds", "|\x8A", "\x9A", kDown, "[\x8A]"},
        FindCase{"y diaeresis folds", "|\x9F", "\xFF", kDown, "[\x9F]"},
        FindCase{"division sign does not fold", "|\xD7", "\xF7", kDown, "|\xD7"},
        FindCase{"sharp s does not fold", "|SS", "\xDF", kDown, "|SS"}),
    [](const auto& info) { return testsupport::CaseName(info.param.what); });

TEST(UpperCaseMap, UnderUtf8OnlyAsciiLettersFold) {
    // "Ě" (C4 9A) and "Ċ" (C4 8A) differ only in a byte the Windows-1252 map folds.
    MemoryTextControl control("\xC4\x8A and \xC4\x9A");
    // The Windows-1252 map would turn 9A into 8A, make the two letters equal and stop the search
    // at offset 0.
    EXPECT_TRUE(FindInText(control, "\xC4\x9A", kDown, UpperCaseMap(DisplayEncoding::Utf8)));
    // Offsets count bytes: two for the first letter and five for " and " make 7.
    EXPECT_EQ(control.GetSelStart(), 7);
    control.Load("aBc");
    EXPECT_TRUE(FindInText(control, "abc", kDown, UpperCaseMap(DisplayEncoding::Utf8)));
}

TEST(UpperCaseMap, MapsEachByteOnceAndOnlyLettersChange) {
    const CaseMap& map = UpperCaseMap(DisplayEncoding::Windows1252);
    int changed = 0;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int c = 0; c < 256; ++c)
        if (map[static_cast<std::size_t>(c)] != c) ++changed;
    // E0 to FE is 31 bytes, and leaving out F7 makes the 30. The sharp s, DF, lies just below that
    // range and keeps its value. The sum is 60, so one byte too many or too few in the map shows
    // here.
    EXPECT_EQ(changed, 26 + 30 + 4); // a-z, à-þ but ÷, š œ ž ÿ
    EXPECT_EQ(map['_'], '_');
    // Taking 20 hex from F7, as for the letters around it, would give D7 and make the division
    // sign match the multiplication sign.
    EXPECT_EQ(map[0xF7], 0xF7);
}

TEST(FindInText, CutsTheSearchTextTo255) {
    const std::string text = std::string(255, 'a') + "b";
    MemoryTextControl control(text);
    // The search text has 256 bytes and differs from the document in the last one, so it can be
    // found only if that byte is dropped before comparing.
    EXPECT_TRUE(FindInText(control, std::string(255, 'a') + "c", kDown,
                           UpperCaseMap(DisplayEncoding::Utf8)));
    // The selection covers the 255 bytes compared, not the 256 passed in.
    EXPECT_EQ(control.GetSelLength(), 255);
}

} // namespace
} // namespace quillbox::testing
