// SPDX-License-Identifier: GPL-3.0-or-later
// The typing engine behind a key chain on the memory control: word wrap, Tab, back-tab and
// Tab Insert, control-character inserts, overwrite, Danger mode, the safeguards and undo.
#include "editor/document/typing_engine_texts.h"
#include "tests/editor/document/engine_fixture.h"
#include "tests/support/case_name.h"

namespace quillbox::testing {
namespace {

// The word wrap and overwrite suites share this row type. Keys are written with named keys in
// braces, such as "{Tab}", and plain letters stand for themselves.
struct Case {
    const char* name;
    std::string before; // "|" marks the caret
    const char* keys;
    std::string after;
};

// The text before, the keys and the text after, for GoogleTest's messages:
// "ab cd|", keys "e" -> "ab cde|".
void PrintTo(const Case& c, std::ostream* os) {
    *os << Brief(c.before) << ", keys " << Brief(c.keys) << " -> " << Brief(c.after);
}

// ---- Word wrap at column 72 ------------------------------------------------------------

class WordWrap : public EngineFixture, public ::testing::WithParamInterface<Case> {};

// Shown() puts the caret mark back into the text, so a row fails when the break is right but the
// caret ends up on the wrong line.
TEST_P(WordWrap, TypedKeysWrapAsExpected) {
    settings.WrdWrapOn = true;
    Load(GetParam().before);
    Type(GetParam().keys);
    EXPECT_EQ(Shown(), GetParam().after);
}

// A line may fill column 72. In the first row "s" would be character 73, so the last space, at
// column 68, gives way to the break and "word" goes down with the caret. A line without a space
// goes down whole below an empty line, and once that empty line is above it, it just grows. For a
// break in the middle of a line, 60 letters, a space and 20 more make 81 characters; "x" shifts
// the space to column 62 and the break replaces it there.
INSTANTIATE_TEST_SUITE_P(
    Column72, WordWrap,
    ::testing::Values(
        Case{"LetterMovesLastWordDown", kLine72 + "|", "s", Rep('a', 67) + "\r\nwords|"},
        Case{"LetterMovesLastWordDownAboveAnotherLine", kLine72 + "|\r\nnext", "s",
             Rep('a', 67) + "\r\nwords|\r\nnext"},
        Case{"SpaceAtEndOfLastLineOpensEmptyLine", kLine72 + "|", " ", kLine72 + "\r\n|"},
        Case{"SpaceAtEndOpensEmptyLineAndCleansTheNext", kLine72 + "|\r\nnext  ", " ",
             kLine72 + "\r\n|\r\nnext"},
        Case{"SpaceBeforeLastCharacterBreaksThere", Rep('x', 72) + "|y", " ",
             Rep('x', 72) + "\r\n|y"},
        Case{"LineWithoutSpacesMovesDownOnce", Rep('x', 72) + "|", "z",
             "\r\n" + Rep('x', 72) + "z|"},
        Case{"LineWithoutSpacesInParagraphMovesDownOnce", "para\r\n" + Rep('x', 72) + "|", "z",
             "para\r\n\r\n" + Rep('x', 72) + "z|"},
        Case{"LongWordBelowEmptyLineGrows", "\r\n" + Rep('x', 73) + "|", "zz",
             "\r\n" + Rep('x', 73) + "zz|"},
        Case{"WordAfterLongWordGoesBelow", "\r\n" + Rep('x', 74) + "|", " next",
             "\r\n" + Rep('x', 74) + "\r\nnext|"},
        Case{"MidLineBreaksAtLastSpaceBeforeColumn72", Rep('a', 4) + "|" + kSpaceAt61.substr(4),
             "x", "aaaax|" + Rep('a', 56) + "\r\n" + Rep('b', 20)},
        Case{"MidLineAfterBreakMovesWithItsText",
             Rep('a', 60) + " " + Rep('b', 8) + "|" + Rep('b', 12), "x",
             Rep('a', 60) + "\r\n" + Rep('b', 8) + "x|" + Rep('b', 12)},
        Case{"CaretRightBeforeRemovedSpaceEndsTheShortLine", Rep('a', 60) + "| " + Rep('b', 20),
             "x", Rep('a', 60) + "x|\r\n" + Rep('b', 20)},
        Case{"RightBeforeLastCharacterBreaksNothing", Rep('a', 60) + " " + Rep('b', 13) + "|c", "x",
             Rep('a', 60) + " " + Rep('b', 13) + "x|c"},
        Case{"ShortLineIsNotWrapped", "ab cd|", "e", "ab cde|"}),
    kByName);

// The space stands at column 72 until "x" pushes it to 73. The break then goes in after the space
// and keeps it, unlike breaks at an earlier space, which replace it.
TEST_F(EngineFixture, MidLineBreakAfterSpaceAtColumn72KeepsTheSpace) {
    settings.WrdWrapOn = true;
    Load(Rep('a', 9) + "|" + Rep('a', 62) + " tail");
    Type("x");
    EXPECT_EQ(Shown(), Rep('a', 9) + "x|" + Rep('a', 62) + " \r\ntail");
}

// The control's default character action replaces a selection, as the key chain tests show.
// Through the typing engine "x" goes in behind the selected "ab", and the selection collapses.
TEST_F(EngineFixture, TypedLetterLeavesSelectedTextInPlace) {
    Load("abcd");
    control.SetSelection(0, 2);
    Type("x");
    EXPECT_EQ(control.GetTextBuffer(), "abxcd");
    EXPECT_EQ(control.GetSelLength(), 0);
}

TEST_F(EngineFixture, ParagraphTypedWithWrapOnKeepsEveryLineWithinColumn72) {
    settings.WrdWrapOn = true;
    Load("|");
    std::string words;
    // Ten words of five letters and thirty of six, each with a space, make 60 + 210 = 270
    // characters.
    for (int i = 0; i < 40; ++i)
        words += "word" + std::to_string(i) + " ";
    Send(words);
    const std::string text = control.GetTextBuffer();
    std::size_t start = 0;
    int lines = 0;
    // The comparison lets in a start equal to the text's size, so an empty last line, left by a
    // space that wrapped, is still counted.
    while (start <= text.size()) {
        auto end = text.find("\r\n", start);
        // The last line has no break after it. Taking the text's end here also ends the loop,
        // since the next start lies two past it.
        if (end == std::string::npos) end = text.size();
        EXPECT_LE(end - start, 72u) << "line " << lines;
        ++lines;
        start = end + 2;
    }
    // Three lines of 72 characters hold 216, and the two spaces lost to their breaks bring that to
    // 218, well short of 270. Fewer than four lines would mean that text was lost.
    EXPECT_GE(lines, 4);
    std::string joined = text;
    // Each break is turned back into one space, so the joined text matches just when wrapping
    // replaced single spaces and neither lost nor doubled a character.
    for (auto p = joined.find("\r\n"); p != std::string::npos; p = joined.find("\r\n"))
        joined.replace(p, 2, " ");
    // The right side ends in exactly one space: the one typed last, whether it stayed a space or
    // became a break.
    EXPECT_EQ(joined, words.substr(0, words.size() - 1) + " ");
}

// ---- Overwrite ---------------------------------------------------------------------------

class Overwrite : public EngineFixture, public ::testing::WithParamInterface<Case> {};

// Word wrap is on for these rows too, so that they show overwriting holds the break back.
TEST_P(Overwrite, ReplacesTheCharacterAfterTheCaret) {
    session.OverwriteMode = true;
    settings.WrdWrapOn = true;
    Load(GetParam().before);
    Type(GetParam().keys);
    EXPECT_EQ(Shown(), GetParam().after);
}

// A line break is not overwritten: at the line's end "x" is added. The long line has 81 characters
// before and after, so replacing one leaves it past column 72 without a break.
INSTANTIATE_TEST_SUITE_P(Modes, Overwrite,
                         ::testing::Values(Case{"AtLineEndAdds", "ab|\r\ncd", "x", "abx|\r\ncd"},
                                           Case{"MidLineReplacesOne", "a|bc", "xy", "axy|"},
                                           Case{"LongLineIsNotBroken",
                                                Rep('a', 4) + "|" + kSpaceAt61.substr(4), "x",
                                                "aaaax|" + kSpaceAt61.substr(5)}),
                         kByName);

// The caret goes from column 2 to the stop at column 8, which takes six spaces, and "bcd" has to
// survive although overwrite is on. Both wrap settings are run because the spaces go in at once
// without wrap and one by one with it.
TEST_F(EngineFixture, TabInsertInOverwriteModeReplacesNothing) {
    session.OverwriteMode = true;
    for (bool wrap : {false, true}) {
        settings.WrdWrapOn = wrap;
        Load("a|bcd");
        TabInsert();
        EXPECT_EQ(Shown(), "a      |bcd") << "word wrap " << wrap;
    }
}

// ---- Tab, back-tab and Tab Insert ------------------------------------------------------------

struct TabCase {
    const char* name;
    // The interval between stops. Zero makes Tab do nothing, a negative value types a real tab
    // character, and with wrap on an interval of at least the wrap column types nothing.
    int tabs;
    bool wrap;
    std::string before;
    const char* keys; // "F8" runs Tab Insert first
    std::string after;
};

// The text before, the keys, the text after and the settings, for GoogleTest's messages:
// "ab|cd", keys "{Tab}" -> "abcdefg|hijkl", tabs 8, wrap off.
void PrintTo(const TabCase& c, std::ostream* os) {
    *os << Brief(c.before) << ", keys " << Brief(c.keys) << " -> " << Brief(c.after) << ", tabs "
        << c.tabs << ", wrap " << (c.wrap ? "on" : "off");
}

class Tabs : public EngineFixture, public ::testing::WithParamInterface<TabCase> {};

TEST_P(Tabs, MoveOrInsert) {
    const TabCase& c = GetParam();
    settings.Tabs = c.tabs;
    settings.WrdWrapOn = c.wrap;
    Load(c.before);
    std::string keys = c.keys;
    // A match at position 0 means the row starts with "F8". That prefix is a mark for this test,
    // not keys to type, so it is cut off before the rest is sent.
    if (keys.rfind("F8", 0) == 0) {
        TabInsert();
        keys.erase(0, 2);
    }
    // A row of "F8" alone has nothing left to type: Tab Insert has already done its work.
    if (!keys.empty()) Type(keys.c_str());
    EXPECT_EQ(Shown(), c.after);
    // The engine keeps these three states between keys. One left set would change what a later Tab
    // does, so they must be clear after every row, including those that wrapped or typed nothing.
    EXPECT_FALSE(typing.TabInsertPending());
    EXPECT_FALSE(typing.TabSpacesActive());
    EXPECT_FALSE(typing.TabCausedWrap());
}

// Stops lie at columns 8, 16 and so on, and the caret's column is one more than the characters
// before it. From column 1 Tab needs 7 spaces, from column 8 a full 8, and from column 15 just 1.
// Inside a line Tab moves without inserting, and a stop at or past the end leads to the next line.
// Back-tab from column 5 finds no stop on its line and goes to the line above: to column 16 there,
// or to its end if it is shorter. With wrap on, a space that causes a break is the last one typed.
INSTANTIATE_TEST_SUITE_P(
    Stops, Tabs,
    ::testing::Values(
        TabCase{"EndOfLineColumn1Inserts7", 8, false, "|", "{Tab}", Rep(' ', 7) + "|"},
        TabCase{"EndOfLineColumn8Inserts8", 8, false, "abcdefg|", "{Tab}",
                "abcdefg" + Rep(' ', 8) + "|"},
        TabCase{"EndOfLineColumn15Inserts1", 8, false, Rep('a', 14) + "|", "{Tab}",
                Rep('a', 14) + " |"},
        TabCase{"InsideLineOnlyMoves", 8, false, "ab|cdefghijkl", "{Tab}", "abcdefg|hijkl"},
        TabCase{"InsideLineStopPastEndGoesToNextLine", 8, false, "ab|cd\r\nxy", "{Tab}",
                "abcd\r\n|xy"},
        TabCase{"InsideLineStopAtEndGoesToNextLine", 8, false, "ab|cdefg\r\nxy", "{Tab}",
                "abcdefg\r\n|xy"},
        TabCase{"InsideLastLineStopsAtTextEnd", 8, false, "ab|cd", "{Tab}", "abcd|"},
        TabCase{"InsideLineCleansTrailingSpacesFirst", 8, false, "ab|cd   \r\nxy", "{Tab}",
                "abcd\r\n|xy"},
        TabCase{"BackTabColumn17To16", 8, false, Rep('a', 16) + "|b", "{S-Tab}",
                Rep('a', 15) + "|ab"},
        TabCase{"BackTabColumn16To8", 8, false, Rep('a', 15) + "|b", "{S-Tab}",
                Rep('a', 7) + "|" + Rep('a', 8) + "b"},
        TabCase{"BackTabFirstLineToTextStart", 8, false, "abcd|e", "{S-Tab}", "|abcde"},
        TabCase{"BackTabToLastStopOfLineAbove", 8, false, Rep('a', 20) + "\r\nabcd|e", "{S-Tab}",
                Rep('a', 15) + "|" + Rep('a', 5) + "\r\nabcde"},
        TabCase{"BackTabToEndOfShortLineAbove", 8, false, "abc\r\nabcd|e", "{S-Tab}",
                "abc|\r\nabcde"},
        TabCase{"Tabs0DoesNothing", 0, false, "ab|cd", "{Tab}", "ab|cd"},
        TabCase{"NegativeTabsTypesTabCharacter", -1, false, "ab|", "{Tab}", "ab\t|"},
        TabCase{"TabInsertInsideLine", 8, false, "ab|cd", "F8", "ab     |cd"},
        TabCase{"TabInsertAtStopInsertsFullInterval", 8, false, "abcdefg|h", "F8",
                "abcdefg" + Rep(' ', 8) + "|h"},
        TabCase{"WrapOnEndOfShortLineStopsAtWrapColumn", 8, true, Rep('a', 70) + "|", "{Tab}{Tab}",
                Rep('a', 70) + "\r\n|"},
        TabCase{"WrapOnSpacesStopAtTheWrapTheyCause", 8, true, "aaaa|" + kSpaceAt61.substr(4), "F8",
                "aaaa |" + Rep('a', 56) + "\r\n" + Rep('b', 20)},
        TabCase{"WrapOnSpaceAtWrapColumnEndsTheTab", 8, true, "aaaa|" + Rep('a', 67) + " tail",
                "F8", "aaaa |" + Rep('a', 67) + " \r\ntail"},
        TabCase{"WrapOnTabsAtLeastWrapColumnTypeNothing", 80, true, "ab|cd", "F8", "ab|cd"},
        TabCase{"WrapOnInsideLineTypesSpacesOneByOne", 8, true, "ab|cd", "F8", "ab     |cd"}),
    kByName);

// With 70 letters before it the caret is at column 71. The first Tab Insert needs one space to
// reach column 72; the second goes past it, so "b" moves down and both spaces before it are
// removed.
TEST_F(EngineFixture, TabBeforeLastCharacterWithWrapOnBreaksBeforeIt) {
    settings.WrdWrapOn = true;
    Load(Rep('a', 70) + "|b");
    TabInsert(); // one space: column 72
    EXPECT_EQ(Shown(), Rep('a', 70) + " |b");
    TabInsert(); // one more space, then the break
    EXPECT_EQ(Shown(), Rep('a', 70) + "\r\n|b");
}

TEST_F(EngineFixture, TabInsertStaysPendingOverTabsZeroAndBackTab) {
    Load("ab|cd");
    // An interval of zero gives Tab Insert nothing to do, so the request waits for a Tab that can
    // carry it out.
    settings.Tabs = 0;
    TabInsert();
    EXPECT_TRUE(typing.TabInsertPending());
    settings.Tabs = 8;
    // Back-tab moves the caret to the text's start but does not use up the waiting request.
    Type("{S-Tab}");
    EXPECT_TRUE(typing.TabInsertPending());
    EXPECT_EQ(Shown(), "|abcd");
    // From column 1 the waiting request makes this Tab insert 7 spaces up to column 8, where a
    // plain Tab would have moved over the text. It is spent after that.
    Type("{Tab}");
    EXPECT_EQ(Shown(), Rep(' ', 7) + "|abcd");
    EXPECT_FALSE(typing.TabInsertPending());
}

// The first Tab Insert stops early because its space wraps the line. If that state lasted, the Tab
// on the new text would be cut short or insert spaces; instead it moves to the end of the last
// line.
TEST_F(EngineFixture, NextTabAfterOneThatWrappedBehavesNormally) {
    settings.WrdWrapOn = true;
    Load("aaaa|" + kSpaceAt61.substr(4));
    TabInsert();
    Load("ab|cd");
    Type("{Tab}");
    EXPECT_EQ(Shown(), "abcd|");
}

// ---- Control-character inserts ---------------------------------------------------------------

struct InsertCase {
    // The letter's place in the alphabet, as Ctrl with a letter gives it: 1 for "a", 16 for "p",
    // 24 for "x".
    int code;
    const char* keys;  // the key typed with Ctrl held
    std::string after; // from "x|y"
};

// The keys typed and the text they make from "x|y", for GoogleTest's messages:
// keys "{C-a}" -> "x*|*y".
void PrintTo(const InsertCase& c, std::ostream* os) {
    *os << "keys " << Brief(c.keys) << " -> " << Brief(c.after);
}

class ControlInserts : public EngineFixture, public ::testing::WithParamInterface<InsertCase> {};

// This test and the next use the same rows by two routes, a key with Ctrl held and the bare code
// from a command, so the two can't drift apart unnoticed.
TEST_P(ControlInserts, TypedWithCtrlHeld) {
    Load("x|y");
    Type(GetParam().keys);
    EXPECT_EQ(Shown(), GetParam().after);
}

TEST_P(ControlInserts, SentByACommand) {
    Load("x|y");
    Send(std::string(1, static_cast<char>(GetParam().code)));
    EXPECT_EQ(Shown(), GetParam().after);
}

// Pairs leave the caret between their halves, so the engine has to step back left after inserting:
// one step for "()", two for "--|--". Codes 4 and 5 insert plain text and leave the caret behind
// it.
INSTANTIATE_TEST_SUITE_P(
    Table, ControlInserts,
    ::testing::Values(InsertCase{1, "{C-a}", "x*|*y"}, InsertCase{2, "{C-b}", "x[|]y"},
                      InsertCase{3, "{C-c}", "x{|}y"}, InsertCase{4, "{C-d}", "x--|y"},
                      InsertCase{5, "{C-e}", "x...|y"}, InsertCase{16, "{C-p}", "x(|)y"},
                      InsertCase{17, "{C-q}", "x\"|\"y"}, InsertCase{19, "{C-s}", "x<|>y"},
                      InsertCase{21, "{C-u}", "x--|--y"}, InsertCase{24, "{C-x}", "x</|>y"}),
    [](const auto& info) { return "Code" + std::to_string(info.param.code); });

// Ctrl goes down once and stays down for both letters. The first gives "*|*", the second puts
// "[|]" inside it, and "z" after the release goes in as a plain letter.
TEST_F(EngineFixture, CtrlHeldOverSeveralInsertsKeepsWorking) {
    Load("|");
    Type("{+C}ab{-C}z");
    EXPECT_EQ(Shown(), "*[z|]*");
}

// Codes 6 and 27 have no insert of their own, and the control adds no text for them.
TEST_F(EngineFixture, OtherControlCodesPassToTheControl) {
    Load("x|");
    Send("\x06\x1b");
    EXPECT_EQ(Shown(), "x|");
}

// Some inserts queue their caret moves behind the running key, while code 19 makes its move
// directly. The caret must already stand inside the pair when the call returns.
TEST_F(EngineFixture, AtOnceLeftHasMovedBeforeTheHandlerReturns) {
    Load("x|");
    chain.Char(19); // no draining: an at-once step does not wait for the queue
    EXPECT_EQ(Shown(), "x<|>");
}

// ---- Danger mode, 7-bit filter, PendingEnter ---------------------------------------------

TEST_F(EngineFixture, DangerModePutsRawCodesIntoTheText) {
    session.DangerMode = true;
    Load("a|");
    // Outside this mode the first key would insert "[]" and the second would delete. Here they put
    // the codes 2 and 8 into the text.
    Type("{C-b}{Backspace}");
    Send("\xE9\x01");
    EXPECT_EQ(control.GetTextBuffer(), "a\x02\x08\xE9\x01");
    // In Danger mode a typed letter does replace the selection: "a" is gone and "z" stands in its
    // place.
    control.SetSelection(0, 1);
    Type("z");
    EXPECT_EQ(control.GetTextBuffer(), "z\x02\x08\xE9\x01");
}

// Byte E9 goes into the text in Danger mode; sent the same way without it, the code leaves no
// trace.
TEST_F(EngineFixture, CharactersAbove127AreDroppedOutsideDangerMode) {
    Load("a|");
    Send("\xE9\xFF");
    EXPECT_EQ(Shown(), "a|");
}

TEST_F(EngineFixture, PendingEnterSwallowsTheNextReturnOnce) {
    Load("a|");
    // The flag works once: the first Return clears it and adds nothing, and the second breaks the
    // line as usual.
    chain.pendingEnter = true;
    Send("\r");
    EXPECT_EQ(Shown(), "a|");
    EXPECT_FALSE(chain.pendingEnter);
    Send("\r");
    EXPECT_EQ(Shown(), "a\r\n|");
}

// ---- The safeguards ------------------------------------------------------------------------

TEST_F(EngineFixture, WrapOnLongLineWarnsAndDropsEveryKey) {
    settings.WrdWrapOn = true;
    const std::string line = Rep('a', 300);
    Load(line + "|");
    // Two keys show that the warning is not held back after its first time.
    Type("xy");
    // One box for each key.
    const ShownBox box{"        TURN OFF WORDWRAP\r\n\r\nLines of 255+ Chars not ordinary text.\r\n"
                       "May need Dirty Spaces, too, if .RTF file.\r\n"
                       "File may have lost spaces already.\r\nYou may wish to discard && reOpen.",
                       MsgKind::Error, mbOKOnly, "EMERGENCY", true};
    EXPECT_EQ(dialogs.Boxes(), (std::vector<ShownBox>{box, box}));
    // The keys are not inserted; the wrap still ran once on the line's first 255
    // characters, which hold no space: the line moved below an empty one.
    EXPECT_EQ(control.GetTextBuffer(), "\r\n" + line);
}

TEST_F(EngineFixture, TabInsertOnLongLineWarnsAndInsertsNothing) {
    const std::string text = Rep('a', 10) + Rep('b', 290);
    // The line has 300 characters in all. The caret stands near its start, so it is the line's
    // length that counts, not the caret's column.
    Load(Rep('a', 10) + "|" + Rep('b', 290));
    TabInsert();
    EXPECT_EQ(dialogs.Boxes(),
              (std::vector<ShownBox>{{"          Don't use Tab Insert\r\n\r\n"
                                      "on Lines Longer than 255 Characters.\r\n"
                                      "This can cause instability.",
                                      MsgKind::Error, mbOKOnly, "EMERGENCY", true}}));
    EXPECT_EQ(control.GetTextBuffer(), text);
    // The refused request is dropped, unlike one made with an interval of zero, so the next Tab is
    // a plain one.
    EXPECT_FALSE(typing.TabInsertPending());
}

// ---- Undo ----------------------------------------------------------------------------------

struct UndoCase {
    const char* name;
    bool wrap;
    bool overwrite;
    std::string before;
    // The mark is the same character as a lowercase "w", so a row can't send that letter on its
    // own.
    std::string chars; // sent as a command sends them; "\x77" (F8) runs Tab Insert
};

// The text before, what is sent and the modes, for GoogleTest's messages:
// "ab|cd", Tab Insert, wrap off, insert.
void PrintTo(const UndoCase& c, std::ostream* os) {
    *os << Brief(c.before) << ", " << (c.chars == "\x77" ? "Tab Insert" : "sends " + Brief(c.chars))
        << ", wrap " << (c.wrap ? "on" : "off") << (c.overwrite ? ", overwrite" : ", insert");
}

class OneUndoStep : public EngineFixture, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(OneUndoStep, UndoRestoresTheTextBeforeTheKey) {
    const UndoCase& c = GetParam();
    settings.WrdWrapOn = c.wrap;
    session.OverwriteMode = c.overwrite;
    Load(c.before);
    // The buffer has no caret mark, so the comparison covers the text alone.
    const std::string before = control.GetTextBuffer();
    if (c.chars == "\x77")
        TabInsert();
    else
        Send(c.chars);
    // This stops the test if the input changed nothing, because the undo check would then prove
    // nothing.
    ASSERT_NE(control.GetTextBuffer(), before);
    control.UndoLast();
    EXPECT_EQ(control.GetTextBuffer(), before);
}

// Each row's input leads to more than one change of the text or caret. "WrapBySpace" breaks the
// line and also strips the spaces from the end of the next one, and a single undo must bring those
// back too. "\x15" is code 21, whose caret moves are queued, and "\x18" is code 24, whose move is
// made at once.
INSTANTIATE_TEST_SUITE_P(
    Expansions, OneUndoStep,
    ::testing::Values(UndoCase{"WrapByLetter", true, false, kLine72 + "|", "s"},
                      UndoCase{"WrapBySpace", true, false, kLine72 + "|\r\nnext  ", " "},
                      UndoCase{"WrapMidLine", true, false, "aaaa|" + kSpaceAt61.substr(4), "x"},
                      UndoCase{"TabSpacesAtOnce", false, false, "ab|cd", "\x77"},
                      UndoCase{"TabSpacesOneByOne", true, false, "ab|cd", "\x77"},
                      UndoCase{"TabSpacesThatWrap", true, false, "aaaa|" + kSpaceAt61.substr(4),
                               "\x77"},
                      UndoCase{"ControlInsertQueued", false, false, "x|", "\x15"},
                      UndoCase{"ControlInsertAtOnce", false, false, "x|", "\x18"},
                      UndoCase{"OverwrittenCharacter", false, true, "a|bc", "x"}),
    kByName);

// A run of typed characters is one undo step; a caret move, another edit or a command ends
// it, and a wrap stays a step of its own.
struct RunCase {
    const char* name;
    bool wrap;
    std::string before;
    const char* keys;
    // Rows with the same keys and a higher count look one step further back, so together they show
    // where the steps begin and end.
    int undos;
    std::string after; // the text; "|" as a reader's mark only
};
void PrintTo(const RunCase& c, std::ostream* os) {
    *os << Brief(c.before) << ", keys " << Brief(c.keys) << ", " << c.undos << " undo(s) -> "
        << Brief(c.after);
}

class TypingRun : public EngineFixture, public ::testing::WithParamInterface<RunCase> {};

// The steps left after the chosen number of undos are not checked here; other rows with the same
// keys cover them.
TEST_P(TypingRun, UndoesAsOneStep) {
    const RunCase& c = GetParam();
    settings.WrdWrapOn = c.wrap;
    Load(c.before);
    Type(c.keys);
    for (int i = 0; i < c.undos; ++i)
        control.UndoLast();
    std::string text = c.after; // where an undo leaves the caret is the control's affair
    // The mark has to go before the comparison because the buffer never holds one for the caret.
    std::erase(text, '|');
    EXPECT_EQ(control.GetTextBuffer(), text);
}

// After "abc{Backspace}d" the first undo takes "d" and leaves "ab", and the second restores the
// deleted "c". In the wrap rows 67 letters and a space put the caret at column 69, and "word"
// fills the line to 72. The "s" wraps as a step of its own and "x" starts a new run, so three
// undos take away "x", then the wrap with its "s", then "word".
INSTANTIATE_TEST_SUITE_P(
    Runs, TypingRun,
    ::testing::Values(RunCase{"WordIsOneStep", false, "one |", "word", 1, "one |"},
                      RunCase{"CaretMoveEndsRun", false, "|", "wo{Left}{Right}rd", 1, "wo|"},
                      RunCase{"BackspaceEndsRun", false, "|", "abc{Backspace}d", 1, "ab|"},
                      RunCase{"BackspaceIsAStepOfItsOwn", false, "|", "abc{Backspace}d", 2, "abc|"},
                      RunCase{"EnterEndsRun", false, "|", "ab{Enter}cd", 1, "ab\r\n|"},
                      RunCase{"PairEndsRun", false, "|", "ab{C-p}cd", 1, "ab(|)"},
                      RunCase{"PairIsAStepOfItsOwn", false, "|", "ab{C-p}cd", 2, "ab|"},
                      RunCase{"RunAfterWrapIsItsOwn", true, Rep('a', 67) + " |", "wordsx", 1,
                              Rep('a', 67) + "\r\nwords|"},
                      RunCase{"WrapIsAStepOfItsOwn", true, Rep('a', 67) + " |", "wordsx", 2,
                              kLine72 + "|"},
                      RunCase{"RunBeforeWrapIsItsOwn", true, Rep('a', 67) + " |", "wordsx", 3,
                              Rep('a', 67) + " |"}),
    kByName);

} // namespace
} // namespace quillbox::testing
