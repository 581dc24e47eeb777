// SPDX-License-Identifier: GPL-3.0-or-later
// Which words a spelling check reads in plain text, pages and RTF documents, what it
// decodes inside them, and that a scan carried from line to line finds what one over the
// whole text finds.
#include "editor/document/spelling_words.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/case_name.h"

namespace quillbox {
namespace {

// Scans short plain, HTML and RTF texts for words and writes the result as one string to compare.
// The bytes shown are cut from the text by each word's offset and length, so a row checks
// positions as well as decoding. Two further tests look at the offsets as numbers and at the state
// a caller passes from the scan of one line to the next.
struct WordsCase {
    const char* what;
    DocumentKind kind;
    std::string text;
    // The words found, each as its bytes in the text, and "=" with its characters when
    // they differ, separated by " | ".
    std::string words;
    // Last and with a default, so that rows in UTF-8 can leave it out.
    DisplayEncoding display = DisplayEncoding::Utf8;
};

void PrintTo(const WordsCase& c, std::ostream* os) {
    *os << c.what;
}

// For "caf&eacute;" this gives the bytes, then "=" and the decoded word; for "Hello" just the
// word.
std::string Shown(const std::string& text, const std::vector<ScannedWord>& words) {
    std::string shown;
    for (const ScannedWord& w : words) {
        if (!shown.empty()) shown += " | ";
        // An offset past the end would throw, while a length that is too long is cut at the end of
        // the text and shows as a wrong word.
        const std::string bytes = text.substr(w.offset, w.length);
        shown += bytes;
        // The word's own text is UTF-8 in either display encoding, so the single byte E9 of a
        // Windows-1252 text counts as different and gets its "=" part.
        if (bytes != w.text) shown += "=" + w.text;
    }
    return shown;
}

class WordsToCheckCases : public ::testing::TestWithParam<WordsCase> {};

TEST_P(WordsToCheckCases, FindsTheWordsToCheck) {
    const WordsCase& c = GetParam();
    EXPECT_EQ(Shown(c.text, WordsToCheck(c.text, c.kind, c.display)), c.words);
}

constexpr auto kPlain = DocumentKind::Other;
constexpr auto kHtml = DocumentKind::Html;
constexpr auto kRtf = DocumentKind::Rtf;

INSTANTIATE_TEST_SUITE_P(
    Cases, WordsToCheckCases,
    ::testing::Values(
        WordsCase{"plain every word", kPlain, "Teh cat, the <b>dog</b>.",
                  "Teh | cat | the | b | dog | b"},
        WordsCase{"plain apostrophe inside a word only", kPlain, "'don't' dogs' rock'n'roll",
                  "don't | dogs | rock'n'roll"},
        WordsCase{"plain word with a digit left out", kPlain, "abc123 3rd x", "x"},
        WordsCase{"plain hyphen splits", kPlain, "well-known\r\nline", "well | known | line"},
        WordsCase{"plain utf8 letters", kPlain, "caf\xC3\xA9 na\xC3\xAFve \xE2\x80\x94 ok",
                  "caf\xC3\xA9 | na\xC3\xAFve | ok"},
        WordsCase{"plain windows 1252 letters", kPlain, "caf\xE9 \x93quoted\x94",
                  "caf\xE9=caf\xC3\xA9 | quoted", DisplayEncoding::Windows1252},
        WordsCase{"plain curly apostrophe joins", kPlain, "don\xE2\x80\x99t", "don\xE2\x80\x99t"},
        WordsCase{"html tags and attributes skipped", kHtml,
                  "<p class=\"intro text\" id=x>Hello <a href='wurld.htm'>wurld</a></p>",
                  "Hello | wurld"},
        WordsCase{"html comment skipped", kHtml, "one <!-- hiddn words --> two", "one | two"},
        WordsCase{"html comment across lines", kHtml, "a <!-- x\r\ny z\r\n--> b", "a | b"},
        WordsCase{"html tag across lines", kHtml, "<img\r\nalt=\"spam eggs\"\r\nsrc=x> end", "end"},
        WordsCase{"html quoted value with a closing bracket", kHtml, "<a title=\"a>b\">c</a>", "c"},
        WordsCase{"html apostrophe in a tag is no quote", kHtml, "<a b=c d'e>word</a>", "word"},
        WordsCase{"html named reference inside a word", kHtml, "caf&eacute; na&iuml;ve",
                  "caf&eacute;=caf\xC3\xA9 | na&iuml;ve=na\xC3\xAFve"},
        WordsCase{"html numeric references inside a word", kHtml, "caf&#233; caf&#xE9;s",
                  "caf&#233;=caf\xC3\xA9 | caf&#xE9;s=caf\xC3\xA9s"},
        WordsCase{"html reference standing alone skipped", kHtml,
                  "a &eacute; &copy; &auml;&ouml; b", "a | b"},
        WordsCase{"html non-letter reference separates", kHtml, "one&nbsp;two&amp;three",
                  "one | two | three"},
        WordsCase{"html unknown or unended reference separates", kHtml, "ab&zzz;cd ef&eacute",
                  "ab | zzz | cd | ef | eacute"},
        WordsCase{"html apostrophe reference joins", kHtml, "don&rsquo;t",
                  "don&rsquo;t=don\xE2\x80\x99t"},
        WordsCase{"html lone angle bracket is text", kHtml, "a < b and c<5", "a | b | and | c"},
        WordsCase{"rtf control words skipped", kRtf, "{\\rtf1\\ansi \\b bold\\b0  text\\par}",
                  "bold | text"},
        WordsCase{"rtf font and colour tables skipped", kRtf,
                  "{\\rtf1{\\fonttbl{\\f0\\froman Times New Roman;}}{\\colortbl;\\red0;}Body}",
                  "Body"},
        WordsCase{"rtf starred destination skipped", kRtf, "{\\*\\generator Wurd 9;}seen", "seen"},
        WordsCase{"rtf hidden text skipped", kRtf,
                  "{\\uldb Link}{\\v ctx_link_id} after \\v hidden\\v0  shown",
                  "Link | after | shown"},
        WordsCase{"rtf hidden ends with its group", kRtf, "{\\v secret {\\b deeper}} open", "open"},
        WordsCase{"rtf plain ends hidden text", kRtf, "\\v gone\\plain  back", "back"},
        WordsCase{
            "rtf context footnote and its mark skipped", kRtf,
            "#{\\footnote ctx_topic_one} ${\\footnote Topic Tittle} K{\\footnote keywrd;other}",
            "Topic | Tittle | keywrd | other"},
        WordsCase{"rtf footnote mark in a group of its own", kRtf,
                  "{\\up #}{\\footnote ctxstring}{\\up K}{\\footnote kw}", "kw"},
        WordsCase{"rtf escape inside a word", kRtf, "caf\\'e9 na\\'efve",
                  "caf\\'e9=caf\xC3\xA9 | na\\'efve=na\xC3\xAFve"},
        WordsCase{"rtf unicode escape inside a word with its stand-in", kRtf,
                  "Gda\\u324?sk Gda\\u324\\'3fsk",
                  "Gda\\u324?sk=Gda\xC5\x84sk | Gda\\u324\\'3fsk=Gda\xC5\x84sk"},
        WordsCase{"rtf escape standing alone skipped", kRtf, "a \\'e9 \\u322? b", "a | b"},
        WordsCase{"rtf optional hyphen keeps the word", kRtf, "hy\\-phen", "hy\\-phen=hyphen"},
        WordsCase{"rtf control symbols separate", kRtf, "one\\~two\\\\three\\{four",
                  "one | two | three | four"},
        WordsCase{"rtf group across lines", kRtf, "{\\fonttbl\r\n{\\f0 Arial;}\r\n}\r\nText",
                  "Text"},
        WordsCase{"rtf curly apostrophe escape joins", kRtf, "don\\'92t",
                  "don\\'92t=don\xE2\x80\x99t"}),
    [](const ::testing::TestParamInfo<WordsCase>& info) {
        return testsupport::CaseName(info.param.what);
    });

TEST(WordsToCheck, OffsetsCountTheDocumentsBytes) {
    const std::string text = "<b>x</b> caf&eacute;\r\nsecond line";
    const std::vector<ScannedWord> words = WordsToCheck(text, kHtml, DisplayEncoding::Utf8);
    // Stops here if the count is wrong, because the lines below index into the list.
    ASSERT_EQ(words.size(), 4u);
    EXPECT_EQ(words[1].offset, 9);
    // Three letters and the eight bytes of the reference, not the four characters they stand for.
    EXPECT_EQ(words[1].length, 11);
    // The word before ends at 20 and the line end takes two bytes. Tags and line ends count
    // although they yield no words.
    EXPECT_EQ(words[2].offset, 22);
    EXPECT_EQ(words[2].text, "second");
}

TEST(ScanLineWords, LeavesTheStateTheNextLineStartsIn) {
    WordScanState state;
    std::vector<ScannedWord> words;
    // The state and the list are both passed on: the scan changes the state in place and adds its
    // words behind those already there. "open" is not added, as the comment has begun by then.
    ScanLineWords("a <!-- open", 0, kHtml, DisplayEncoding::Utf8, state, words);
    EXPECT_EQ(state.html, WordScanState::Html::Comment);
    // The second argument is where the line starts in the document and is added to positions
    // within the line: "b" is at 10, so its offset is 12 + 10 = 22. "close" still belongs to the
    // comment.
    ScanLineWords("close --> b", 12, kHtml, DisplayEncoding::Utf8, state, words);
    // With the comment closed nothing is carried over, and the state equals a new one.
    EXPECT_EQ(state, WordScanState{});
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[1].offset, 22);

    WordScanState rtf;
    ScanLineWords("{\\fonttbl{\\f0 Arial;}", 0, kRtf, DisplayEncoding::Utf8, rtf, words);
    // Two groups open and the inner one closes, which leaves one open at the end of the line.
    EXPECT_EQ(rtf.depth, 1);
    // Skipping began in the group at depth 1, so the inner group's end does not stop it.
    EXPECT_EQ(rtf.skipFrom, 1);
    // This brace closes the group in which skipping began, and both values return to their start.
    // The words are not looked at again, so the offset 0 does not matter.
    ScanLineWords("}", 0, kRtf, DisplayEncoding::Utf8, rtf, words);
    EXPECT_EQ(rtf, WordScanState{});
}

} // namespace
} // namespace quillbox
