// SPDX-License-Identifier: GPL-3.0-or-later
// Every markup command run from its menu's list, in each typing mode, through a key chain
// on the memory control: the text and the caret it leaves, the steps it queues run as the
// command returns; and the prompts' edge answers. The menus themselves are built from the same
// lists (qt/markup_prompts_test.cpp).
#include "editor/markup/markup_items.h"
#include "tests/editor/document/engine_fixture.h"
#include "tests/editor/support/shown_text.h"
#include "tests/support/case_name.h"

#include <optional>
#include <ostream>
#include <vector>

namespace quillbox::testing {
namespace {

// Runs two tables of cases through one helper, Pick, which finds a menu item by its caption and
// runs it in the key chain. Texts are written with the caret as | and a selection in square
// brackets, both before and after the command. The first table varies the typing mode and the
// selection, the second the answers to the prompts. Modes and answers have to be set before Pick,
// because the command reads them and opens its prompts while it runs. The resulting text can be
// compared as soon as Pick returns.
enum class Mode { Plain, Overwrite, Wrap, Danger };

// The name goes into the failure output and into the test's name, so each mode needs a different
// one. The switch has no default, which lets a compiler warn about a mode left out, and the empty
// string at the end only serves a value outside the enumerators.
const char* ModeName(Mode m) {
    switch (m) {
    case Mode::Plain:
        return "plain";
    case Mode::Overwrite:
        return "overwrite";
    case Mode::Wrap:
        return "wrap at 10";
    case Mode::Danger:
        return "danger";
    }
    return "";
}

// One run of a command. `item` must equal the menu caption exactly, with its ampersand and its
// spaces: the braces item, for example, ends in a space. `answers` go to the prompts in order and
// stay empty for a command that asks nothing.
struct CommandCase {
    const char* what;
    Mode mode;
    const char* item;
    const char* before;
    const char* after;
    std::vector<std::string> answers = {};
};

// GoogleTest finds PrintTo through the argument's namespace and uses it to show the parameter, so
// a failure names the case, its mode and its starting text.
void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.what << " (" << ModeName(c.mode) << ") in \"" << c.before << "\"";
}

// The markup commands over a key chain, run as their menu items run them.
class MarkupCommands : public EngineFixture {
protected:
    // Runs the item with this caption from any of the markup lists, as its menu item does.
    void Pick(const std::string& caption) {
        // The lists are searched in this order and the first match wins, so a caption used in two
        // lists would run the earlier one. Items without a command are passed over. The braced
        // list needs all four functions to return the same type, otherwise the loop would not
        // compile.
        for (const auto& list :
             {HtmlMenuItems(), EditMenuItems(), SymbolsMenuItems(), RtfMenuItems()})
            for (const MarkupItem& item : list)
                if (item.run && caption == item.caption) {
                    // The context is a set of the fixture's own parts, so the command acts on the
                    // same control, dialogs and settings that the test looks at afterwards.
                    const MarkupContext m{control, chain, dialogs, input, settings, session};
                    // Runs the command the way a key would run. Steps it queues wait until the
                    // callback has ended and are done before Run returns, which is why the tests
                    // need no further call to finish them.
                    chain.Run([&] { item.run(m); });
                    return;
                }
        // Without this a mistyped caption could go unnoticed, since several cases expect the text
        // to stay as it was.
        ADD_FAILURE() << "no item " << caption;
    }
    void LoadShown(const std::string& shown) { control.LoadShown(shown); }
};

// WithParamInterface adds only GetParam and the parameter's type. TestWithParam would bring in
// ::testing::Test a second time, beside the one that EngineFixture already has.
class MarkupCommandTest : public MarkupCommands,
                          public ::testing::WithParamInterface<CommandCase> {};

TEST_P(MarkupCommandTest, LeavesItsTextAndCaret) {
    const CommandCase& c = GetParam();
    // The column is set in each mode, but only WrdWrapOn makes it count: the plain and overwrite
    // cases run well past column 10 on one line.
    settings.LineEndColumn = 10;
    // These three switches exclude one another, and Plain leaves all of them off. Each is assigned
    // in each case, so nothing depends on the fixture's defaults.
    settings.WrdWrapOn = c.mode == Mode::Wrap;
    session.OverwriteMode = c.mode == Mode::Overwrite;
    session.DangerMode = c.mode == Mode::Danger;
    // Queued before Pick, as the prompts open and take their answers while the command runs.
    for (const std::string& a : c.answers)
        dialogs.AnswerPrompt(a);
    LoadShown(c.before);
    Pick(c.item);
    EXPECT_EQ(control.Shown(), c.after);
    // An answer left over means that the command asked fewer questions than the case lists, even
    // if the text happens to be right.
    EXPECT_EQ(dialogs.PendingAnswers(), 0u);
    // Holds for each prompt that was shown; a command that asks nothing passes through without a
    // check.
    for (const ShownPrompt& p : dialogs.Prompts())
        EXPECT_TRUE(p.plainButtons) << p.caption;
}

// In overwrite mode each typed character replaces one on the line: "<!-- " and " -->" are 5 + 4 =
// 9 characters, so "cdefghijk" goes and "lm" stays. Typed line breaks replace nothing, and a line
// end in the text stops the replacing. For the topic block only the closing brace is typed, so it
// costs just the "c". In Danger mode the pair commands leave a bare control code: \x13 is 19, as S
// is the nineteenth letter. The | after such an escape also ends it; a letter from a to f there
// would be read as another hex digit.
const CommandCase kCases[] = {
    // HT&ML, plain.
    {"comment", Mode::Plain, "C&omment", "ab|cd", "ab<!-- | -->cd"},
    {"html block", Mode::Plain, "HTML Blo&ck", "ab|cd", "ab<HTML>\r\n|\r\n</HTML>cd"},
    {"head block", Mode::Plain, "Hea&d Block", "|", "<HEAD>\r\n|\r\n</HEAD>"},
    {"title", Mode::Plain, "&Title", "ab|cd", "ab<TITLE>|</TITLE>cd"},
    {"body block", Mode::Plain, "Bod&y Block", "|", "<BODY>\r\n|\r\n</BODY>"},
    {"center", Mode::Plain, "&Center", "|", "<CENTER>\r\n|\r\n</CENTER>"},
    {"preformat in an empty text", Mode::Plain, "Preformat", "|", "<PRE>\r\n|\r\n</PRE>"},
    {"heading", Mode::Plain, "Heading", "ab|cd", "ab<H3>|</H3>cd", {"3"}},
    {"horizontal line", Mode::Plain, "&Horiz. Line", "ab|cd", "ab<HR>\r\n|cd"},
    {"custom line",
     Mode::Plain,
     "C&ustom Line",
     "ab|cd",
     "ab<HR SIZE=3 ALIGN=left>|cd",
     {"SIZE=3", "", "ALIGN=left", ""}},
    {"line break", Mode::Plain, "LineBreak", "ab|cd", "ab<BR>\r\n|cd"},
    {"paragraph", Mode::Plain, "Paragraph", "ab|cd", "ab<P>\r\n|cd"},
    {"line indent", Mode::Plain, "&Line Indent", "ab|cd", "ab<DT><DD>|cd"},
    {"italics", Mode::Plain, "Italics (und)", "ab|cd", "ab<EM>|</EM>cd"},
    {"bold", Mode::Plain, "Bold (und)", "ab|cd", "ab<STRONG>|</STRONG>cd"},
    {"anchor",
     Mode::Plain,
     "&Anchor",
     "ab|cd",
     "ab<A HREF=\"a.htm\"> Home </A>|cd",
     {"HREF=\"a.htm\"", "Home"}},
    {"image",
     Mode::Plain,
     "&Image",
     "ab|cd",
     "ab<IMG SRC=\"a.gif\" ALT=\"A\">|cd",
     {"SRC=\"a.gif\"", "ALT=\"A\"", ""}},
    {"bulleted list", Mode::Plain, "&Bulleted List", "ab|cd", "ab<UL>\r\n|\r\n</UL>cd"},
    {"numbered list", Mode::Plain, "&Numbered List", "ab|cd", "ab<OL>\r\n|\r\n</OL>cd"},
    {"list item", Mode::Plain, "List Item", "ab|cd", "ab<LI>|cd"},
    // Edit menu.
    {"start tag", Mode::Plain, "HTML Start Ta&g      <|>  ^S", "ab|cd", "ab<|>cd"},
    {"end tag", Mode::Plain, "HTML &End Tag       </|> ^X", "ab|cd", "ab</|>cd"},
    {"parentheses", Mode::Plain, "Pa&rentheses          ^P  or  ^(", "ab|cd", "ab(|)cd"},
    {"brackets", Mode::Plain, "&Brackets                ^B  or  ^[", "ab|cd", "ab[|]cd"},
    {"quotes", Mode::Plain, "&Quotes                   ^Q  or  ^\"", "ab|cd", "ab\"|\"cd"},
    {"mail italics", Mode::Plain, "e&mail Italics           ^A", "ab|cd", "ab*|*cd"},
    {"hyphenator", Mode::Plain, "&Hyphenator            ^hyphen", "ab|cd", "ab- |cd"},
    // Txt &Keys.
    {"general symbol", Mode::Plain, "&General Symbol", "ab|cd", "ab&#|;cd"},
    {"left angle", Mode::Plain, "&Left Angle Bracket", "ab|cd", "ab&#60;|cd"},
    {"right angle", Mode::Plain, "&Right Angle Bracket", "ab|cd", "ab&#62;|cd"},
    {"ampersand", Mode::Plain, "&Ampersand", "ab|cd", "ab&#38;|cd"},
    {"double quote", Mode::Plain, "Double &Quote (\")", "ab|cd", "ab&#34;|cd"},
    {"left double quote", Mode::Plain, "L-&Dbl Quote", "ab|cd", "ab&#147;|cd"},
    {"right double quote", Mode::Plain, "R-D&bl Quote", "ab|cd", "ab&#148;|cd"},
    {"left single quote", Mode::Plain, "L-&Sngl Quote", "ab|cd", "ab&#145;|cd"},
    {"right single quote", Mode::Plain, "R-S&ngl Quote", "ab|cd", "ab&#146;|cd"},
    {"space", Mode::Plain, "S&pace", "ab|cd", "ab&#160;&#160;&#160;&#160;&#160;|cd", {"5"}},
    // &RTF.
    {"braces", Mode::Plain, "{|} ", "ab|cd", "ab{|}cd"},
    {"topic block", Mode::Plain, "Topic Block", "ab|cd", "ab{\\rtf1\\ansi\r\n|\r\n}cd"},
    {"font table", Mode::Plain, "Font Table", "ab|cd", "ab{\\fonttbl\r\n|\r\n}cd"},
    {"deff", Mode::Plain, "\\dff", "ab|cd", "ab\\deff|cd"},
    {"color table", Mode::Plain, "Color Table", "ab|cd", "ab{\\colortbl;\r\n|\r\n}cd"},
    {"picture by reference", Mode::Plain, "Picture by Ref.", "ab|cd", "ab\\{bmc |.bmp\\}cd"},
    {"super", Mode::Plain, "\\super", "ab|cd", "ab\\super |cd"},
    {"footnote", Mode::Plain, "{\\&footnote", "ab|cd", "ab{\\footnote |}cd"},
    {"page", Mode::Plain, "\\&page", "ab|cd", "ab\\page |cd"},
    {"par", Mode::Plain, "\\pa&r", "ab|cd", "ab\\par |cd"},
    {"tab", Mode::Plain, "\\&tab", "ab|cd", "ab\\tab |cd"},
    {"line", Mode::Plain, "\\&line", "ab|cd", "ab\\line |cd"},
    {"plain", Mode::Plain, "\\plai&n", "ab|cd", "ab\\plain |cd"},
    {"keep", Mode::Plain, "\\&keep", "ab|cd", "ab\\keep |cd"},
    {"strike", Mode::Plain, "\\strike", "ab|cd", "ab\\strike |cd"},
    {"uldb", Mode::Plain, "\\&uldb", "ab|cd", "ab\\uldb |cd"},
    {"hidden", Mode::Plain, "\\&v (hidden)", "ab|cd", "ab\\v |cd"},

    // Overwrite: typed parts replace what follows on the line, inserted parts nothing.
    {"comment", Mode::Overwrite, "C&omment", "ab|cdefghijklm", "ab<!-- | -->lm"},
    {"comment at a line end", Mode::Overwrite, "C&omment", "ab|cd\r\nxyz", "ab<!-- | -->\r\nxyz"},
    {"html block", Mode::Overwrite, "HTML Blo&ck", "ab|cdefghijklmnopq",
     "ab<HTML>\r\n|\r\n</HTML>pq"},
    {"bold", Mode::Overwrite, "Bold (und)", "|abcdefghijklmnopqrstu", "<STRONG>|</STRONG>rstu"},
    {"heading", Mode::Overwrite, "Heading", "|abcdefghij", "<H2>|</H2>j", {"2"}},
    {"line break", Mode::Overwrite, "LineBreak", "|abcdef", "<BR>\r\n|ef"},
    {"reference", Mode::Overwrite, "&Ampersand", "|abcdefg", "&#38;|fg"},
    {"custom line inserts",
     Mode::Overwrite,
     "C&ustom Line",
     "ab|cd",
     "ab<HR>|cd",
     {"", "", "", ""}},
    {"topic block inserts its head", Mode::Overwrite, "Topic Block", "ab|cd",
     "ab{\\rtf1\\ansi\r\n|\r\n}d"},
    {"control word inserts", Mode::Overwrite, "\\pa&r", "ab|cd", "ab\\par |cd"},

    // Word wrap at column 10: a typed tag that crosses it is broken at a space, and a line
    // without one moves down whole, leaving an empty line.
    {"title across the column", Mode::Wrap, "&Title", "one two|", "one\r\n\r\ntwo<TITLE>|</TITLE>"},
    {"bold across the column", Mode::Wrap, "Bold (und)", "one two|",
     "one\r\n\r\ntwo<STRONG>|</STRONG>"},
    {"list block across the column", Mode::Wrap, "&Bulleted List", "one two x|",
     "one two\r\nx<UL>\r\n|\r\n</UL>"},
    {"reference across the column", Mode::Wrap, "&Ampersand", "one two|", "one\r\ntwo&#38;|"},
    {"inserted word never wraps", Mode::Wrap, "\\strike", "one two|", "one two\\strike |"},
    {"space suspends the wrap",
     Mode::Wrap,
     "S&pace",
     "one two|",
     "one two&#160;&#160;&#160;&#160;&#160;|",
     {"5"}},

    // A selection: typed commands leave it and type at the caret, inserts replace it.
    {"comment keeps the selection", Mode::Plain, "C&omment", "a[bc]d", "abc<!-- | -->d"},
    {"block keeps the selection", Mode::Plain, "Preformat", "a[bc]d", "abc<PRE>\r\n|\r\n</PRE>d"},
    {"heading keeps the selection", Mode::Plain, "Heading", "a[bc]d", "abc<H1>|</H1>d", {"1"}},
    {"bold wraps the selection", Mode::Plain, "Bold (und)", "a[word]d", "a<STRONG>word</STRONG>|d"},
    {"italics wraps the selection", Mode::Plain, "Italics (und)", "a[word]d", "a<EM>word</EM>|d"},
    {"bold wraps across a line break", Mode::Plain, "Bold (und)", "a[b\r\nc]d",
     "a<STRONG>b\r\nc</STRONG>|d"},
    {"bold in overwrite wraps and overwrites nothing", Mode::Overwrite, "Bold (und)", "a[bc]def",
     "a<STRONG>bc</STRONG>|def"},
    {"custom line replaces the selection",
     Mode::Plain,
     "C&ustom Line",
     "a[bc]d",
     "a<HR>|d",
     {"", "", "", ""}},
    {"anchor replaces the selection",
     Mode::Plain,
     "&Anchor",
     "a[bc]d",
     "a<A NAME=\"x\"> y </A>|d",
     {"NAME=\"x\"", "y"}},
    {"image replaces the selection",
     Mode::Plain,
     "&Image",
     "a[b\r\nc]d",
     "a<IMG SRC=\" ALT=\" ALIGN=\">|d",
     {"SRC=\"", "ALT=\"", "ALIGN=\""}},
    {"reference keeps the selection", Mode::Plain, "&Left Angle Bracket", "a[bc]d", "abc&#60;|d"},
    {"topic block replaces the selection", Mode::Plain, "Topic Block", "a[bc]d",
     "a{\\rtf1\\ansi\r\n|\r\n}d"},
    {"footnote replaces the selection", Mode::Plain, "{\\&footnote", "a[b\r\nc]d",
     "a{\\footnote |}d"},
    {"control word replaces the selection", Mode::Plain, "\\&keep", "a[bc]d", "a\\keep |d"},
    {"picture replaces the selection", Mode::Plain, "Picture by Ref.", "a[bc]d",
     "a\\{bmc |.bmp\\}d"},

    // Danger mode: typed characters go in raw, the first replacing the selection.
    {"comment", Mode::Danger, "C&omment", "a[bc]d", "a<!-- | -->d"},
    {"block", Mode::Danger, "Preformat", "a[bc]d", "a<PRE>\r\n|\r\n</PRE>d"},
    {"bold without a selection", Mode::Danger, "Bold (und)", "a|d", "a<STRONG>|</STRONG>d"},
    {"start tag puts code 19", Mode::Danger, "HTML Start Ta&g      <|>  ^S", "a|d", "a\x13|d"},
    {"end tag puts code 24", Mode::Danger, "HTML &End Tag       </|> ^X", "a|d", "a\x18|d"},
    {"parentheses put code 16", Mode::Danger, "Pa&rentheses          ^P  or  ^(", "a|d", "a\x10|d"},
    {"brackets put code 2", Mode::Danger, "&Brackets                ^B  or  ^[", "a|d", "a\x02|d"},
    {"quotes put code 17", Mode::Danger, "&Quotes                   ^Q  or  ^\"", "a|d", "a\x11|d"},
    {"mail italics put code 1", Mode::Danger, "e&mail Italics           ^A", "a|d", "a\x01|d"},
    {"reference unchanged", Mode::Danger, "R-D&bl Quote", "a[bc]d", "a&#148;|d"},
    {"braces put code 3", Mode::Danger, "{|} ", "a|d", "a\x03|d"},
};

// Makes one test of each row; the rows are copied out of the array when the tests are registered.
INSTANTIATE_TEST_SUITE_P(Commands, MarkupCommandTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             // The mode is part of the name because the same `what` appears in
                             // several modes: "comment" is there for plain, overwrite and Danger.
                             // Within one mode it has to be unique, as GoogleTest refuses
                             // duplicate names.
                             return testsupport::CaseName(std::string(ModeName(info.param.mode)) +
                                                          " " + info.param.what);
                         });

// One way of answering a command's prompts. The number of answers is also the number of prompts
// that must be shown, so a row with a cancel ends its list there. `beeps` is left out where the
// command should stay silent.
struct AnswerCase {
    const char* what;
    const char* item;
    std::vector<std::optional<std::string>> answers; // nothing: Cancel
    const char* after;
    int beeps = 0;
};

// The name alone is enough here, because each row starts from the same text.
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.what;
}

// Kept apart from MarkupCommandTest because its rows need cancels and beeps. The modes are not set
// here, so these cases run with whatever the fixture starts with.
class MarkupAnswerTest : public MarkupCommands, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(MarkupAnswerTest, TheAnswersGiveTheText) {
    const AnswerCase& c = GetParam();
    // Answers and cancels go into the queue in the order in which the prompts will take them, so
    // the position of the cancel decides which prompt it closes.
    for (const auto& a : c.answers)
        a ? dialogs.AnswerPrompt(*a) : dialogs.CancelPrompt();
    LoadShown("ab|cd");
    Pick(c.item);
    EXPECT_EQ(control.Shown(), c.after);
    // Of all the rows only the cancelled heading expects a beep; a cancelled line, anchor, image
    // or space is silent.
    EXPECT_EQ(input.beeps, c.beeps);
    // Shows that a cancel ends the questions: the custom line has four prompts, but after a cancel
    // at the third only three may have been opened.
    EXPECT_EQ(dialogs.Prompts().size(), c.answers.size());
}

// A std::string, so that "SRC=" + kQuote joins text; two string literals cannot be added. It has
// to stand before kAnswers, which uses it during initialization.
const std::string kQuote = "\"";
// The heading rows fit a rule that looks at the first character only and holds it between '1' and
// '6': "12" gives 1, "a" lies above '6' and gives 6, a space lies below '1' and gives 1, and an
// empty answer gives 1 as well. Other answers go in as typed, without a check, so an accepted
// preset keeps its single open quote. The custom line drops empty parts together with their space,
// while the image with both last answers cleared keeps one space before ">". A count of zero,
// below zero or empty adds no spaces.
const AnswerCase kAnswers[] = {
    {"heading 0", "Heading", {"0"}, "ab<H1>|</H1>cd"},
    {"heading 7", "Heading", {"7"}, "ab<H6>|</H6>cd"},
    {"heading empty", "Heading", {""}, "ab<H1>|</H1>cd"},
    {"heading a", "Heading", {"a"}, "ab<H6>|</H6>cd"},
    {"heading 12", "Heading", {"12"}, "ab<H1>|</H1>cd"},
    {"heading space 3", "Heading", {" 3"}, "ab<H1>|</H1>cd"},
    {"heading cancelled", "Heading", {std::nullopt}, "ab|cd", 1},
    {"custom line all cleared", "C&ustom Line", {"", "", "", ""}, "ab<HR>|cd"},
    {"custom line all accepted",
     "C&ustom Line",
     {"SIZE=", "WIDTH=", "ALIGN=", "NOSHADE"},
     "ab<HR SIZE= WIDTH= ALIGN= NOSHADE>|cd"},
    {"custom line cancelled at the third", "C&ustom Line", {"SIZE=3", "", std::nullopt}, "ab|cd"},
    {"anchor presets", "&Anchor", {"HREF=" + kQuote, ""}, "ab<A HREF=\">  </A>|cd"},
    {"anchor cleared", "&Anchor", {"", ""}, "ab<A >  </A>|cd"},
    {"anchor cancelled at the second", "&Anchor", {"HREF=", std::nullopt}, "ab|cd"},
    {"image presets",
     "&Image",
     {"SRC=" + kQuote, "ALT=" + kQuote, "ALIGN=" + kQuote},
     "ab<IMG SRC=\" ALT=\" ALIGN=\">|cd"},
    {"image align cleared",
     "&Image",
     {"SRC=" + kQuote, "ALT=" + kQuote, ""},
     "ab<IMG SRC=\" ALT=\">|cd"},
    {"image alt and align cleared", "&Image", {"SRC=" + kQuote, "", ""}, "ab<IMG SRC=\" >|cd"},
    {"image cancelled at the third", "&Image", {"SRC=", "ALT=", std::nullopt}, "ab|cd"},
    {"space 0", "S&pace", {"0"}, "ab|cd"},
    {"space -2", "S&pace", {"-2"}, "ab|cd"},
    {"space empty", "S&pace", {""}, "ab|cd"},
    {"space cancelled", "S&pace", {std::nullopt}, "ab|cd"},
};

// No mode is added to these names, so `what` alone has to be unique in the whole table.
INSTANTIATE_TEST_SUITE_P(Answers, MarkupAnswerTest, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return testsupport::CaseName(info.param.what); });

} // namespace
} // namespace quillbox::testing
