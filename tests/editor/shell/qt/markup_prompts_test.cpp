// SPDX-License-Identifier: GPL-3.0-or-later
// The markup commands' prompts and their edge answers, the menus with their captions and
// shortcuts, the RTF set-up's transitions, undo, and texts past the short-string limits.
#include "editor/document/document_file.h"
#include "editor/document/qt/status_bar.h"
#include "tests/editor/shell/qt/markup_fixture.h"
#include "tests/editor/support/editor_window_probe.h"
#include "tests/support/case_name.h"

#include <ostream>

namespace quillbox::testing {
namespace {

// Drives the markup commands the way a user does, through menu items, shortcuts and prompts in a
// real editor window, and checks the text, caret, modes and marks that come of it. A test that
// needs answers queues them before it picks an item or types a key, because the prompts come up
// while the command runs. The document is then read back in the same caret notation it was loaded
// in, so one string covers both text and caret. The set-up tests run one menu item twice and
// compare the settings, the session, the check marks and the status panels after each run.
QStringList ItemsOf(QMenu* menu) {
    QStringList items;
    // An entry becomes "-" for a separator, its text alone, or text, "|" and shortcut: Heading
    // with Ctrl+H reads "Heading|Ctrl+H".
    for (QAction* a : menu->actions())
        items << (a->isSeparator()
                      ? QStringLiteral("-")
                      : a->text() +
                            (a->shortcut().isEmpty() ? QString() : "|" + a->shortcut().toString()));
    return items;
}

using MarkupMenuTest = MarkupFixture;

TEST_F(MarkupMenuTest, TheMenusStandAfterEditWithTheirItemsAndShortcuts) {
    QStringList titles;
    for (QMenu* m : editor->EditorMenus())
        titles << m->title();
    EXPECT_EQ(titles,
              (QStringList{"&File", "&Edit", "HT&ML", "Txt &Keys", "&RTF", "&Search", "F&ormat"}));
    EXPECT_EQ(ItemsOf(menus->htmlMenu), (QStringList{"C&omment",
                                                     "HTML Blo&ck",
                                                     "Hea&d Block",
                                                     "&Title",
                                                     "Bod&y Block",
                                                     "&Center",
                                                     "Preformat|Ctrl+T",
                                                     "Heading|Ctrl+H",
                                                     "&Horiz. Line",
                                                     "C&ustom Line",
                                                     "LineBreak|Ctrl+K",
                                                     "Paragraph|Ctrl+R",
                                                     "&Line Indent",
                                                     "Italics (und)|Ctrl+I",
                                                     "Bold (und)|Ctrl+L",
                                                     "&Anchor",
                                                     "&Image",
                                                     "&Bulleted List",
                                                     "&Numbered List",
                                                     "List Item|Ctrl+J"}));
    EXPECT_EQ(
        ItemsOf(menus->symbolsMenu),
        (QStringList{"HTML symbols in text", "-", "&General Symbol", "-", "&Left Angle Bracket",
                     "&Right Angle Bracket", "&Ampersand", "Double &Quote (\")", "L-&Dbl Quote",
                     "R-D&bl Quote", "L-&Sngl Quote", "R-S&ngl Quote|Ctrl+N", "S&pace|Ctrl+V"}));
    QStringList rtf = ItemsOf(menus->rtfMenu);
    // Separators are dropped here, so this list fixes the order of the RTF items but not their
    // grouping.
    rtf.removeAll("-");
    // In "{|} |Ctrl+C" the first bar and the blank belong to the caption; the second bar is the
    // one ItemsOf puts before the shortcut.
    EXPECT_EQ(rtf, (QStringList{"SetUp: WW off, DS on", "{|} |Ctrl+C", "Topic Block", "Font Table",
                                "\\dff", "Color Table", "Picture by Ref.", "\\super",
                                "{\\&footnote", "\\&page", "\\pa&r", "\\&tab", "\\&line",
                                "\\plai&n", "\\&keep", "\\strike", "\\&uldb", "\\&v (hidden)",
                                "Check Help &Source|Ctrl+Shift+F7"}));
    QStringList edit = ItemsOf(editor->EditorMenus()[1]);
    // The text of this item carries its key after a tab as well as having a real shortcut, so both
    // stand in the string looked for.
    const auto from = edit.indexOf("&Delete Line\tCtrl+BkSp|Ctrl+Backspace");
    // Without this stop a missing item would give -1, and the slice below would silently start at
    // the top of the menu.
    ASSERT_GE(from, 0);
    EXPECT_EQ(
        edit.mid(from + 1, 9),
        (QStringList{"Pa&rentheses          ^P  or  ^(", "&Brackets                ^B  or  ^[",
                     "&Quotes                   ^Q  or  ^\"", "e&mail Italics           ^A",
                     "&Hyphenator            ^hyphen", "-", "HTML Start Ta&g      <|>  ^S",
                     "HTML &End Tag       </|> ^X", "-"}));
}

TEST_F(MarkupMenuTest, TheSymbolsHeadingDoesNothing) {
    Load("ab|");
    Pick("HTML symbols in text");
    EXPECT_EQ(Shown(), "ab|");
}

// One shortcut: the key in TypeKeys notation, where "{C-t}" is Ctrl+T, and the document expected
// afterwards, with its caret.
struct ShortcutCase {
    const char* what;
    const char* keys;
    const char* after;
    // Null for a command that asks nothing; no answer is queued then.
    const char* answer = nullptr;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name a failing row instead of
// dumping its bytes.
void PrintTo(const ShortcutCase& c, std::ostream* os) {
    *os << c.what << " " << c.keys;
}

// The fixture is already a GoogleTest Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MarkupShortcutTest : public MarkupFixture,
                           public ::testing::WithParamInterface<ShortcutCase> {};

// Typed keys reach the items before the typing engine: Ctrl+C gives one pair of braces and
// Ctrl+V pastes nothing.
TEST_P(MarkupShortcutTest, TheKeyRunsItsItemOnce) {
    const ShortcutCase& c = GetParam();
    // The answer must be waiting before the key is typed, since the prompt opens and closes while
    // Type is still running.
    if (c.answer) dialogs.AnswerPrompt(c.answer);
    Load("ab|cd");
    Type(c.keys);
    EXPECT_EQ(Shown(), c.after);
}

// Each row starts from "ab|cd". An answer of 4 goes into both heading tags with the caret left
// between them, and an answer of 2 gives two &#160; references with the caret behind them.
const ShortcutCase kShortcuts[] = {
    {"preformat", "{C-t}", "ab<PRE>\r\n|\r\n</PRE>cd"},
    {"heading", "{C-h}", "ab<H4>|</H4>cd", "4"},
    {"line break", "{C-k}", "ab<BR>\r\n|cd"},
    {"paragraph", "{C-r}", "ab<P>\r\n|cd"},
    {"list item", "{C-j}", "ab<LI>|cd"},
    {"italics", "{C-i}", "ab<EM>|</EM>cd"},
    {"bold", "{C-l}", "ab<STRONG>|</STRONG>cd"},
    {"right single quote", "{C-n}", "ab&#146;|cd"},
    {"space", "{C-v}", "ab&#160;&#160;|cd", "2"},
    {"braces", "{C-c}", "ab{|}cd"},
};

// The test names are made from the descriptions, so these must differ from row to row.
INSTANTIATE_TEST_SUITE_P(Keys, MarkupShortcutTest, ::testing::ValuesIn(kShortcuts),
                         [](const auto& info) { return testsupport::CaseName(info.param.what); });

// Takes each command through its whole chain of prompts: one for Heading, four for the custom
// line, two for the anchor, three for the image and one for the spaces, eleven rows in all. An
// empty answer moves on to the next prompt.
TEST_F(MarkupMenuTest, PromptsShowTheirCaptionsAndPresets) {
    dialogs.CancelPrompt();
    Pick("Heading");
    for (int i = 0; i < 4; ++i)
        dialogs.AnswerPrompt("");
    Pick("C&ustom Line");
    dialogs.AnswerPrompt("");
    dialogs.AnswerPrompt("");
    Pick("&Anchor");
    for (int i = 0; i < 3; ++i)
        dialogs.AnswerPrompt("");
    Pick("&Image");
    dialogs.CancelPrompt();
    Pick("S&pace");
    QStringList shown;
    // A row is caption, label and preset, so "Text to Click", which has no preset, ends in a bare
    // bar.
    for (const ShownPrompt& p : dialogs.Prompts())
        shown << QString::fromStdString(p.caption + "|" + p.prompt + "|" + p.value);
    EXPECT_EQ(shown, (QStringList{
                         "Heading Level|Enter 1 to 6 as level|1",
                         "LineThickness (pixels)[BLANK SKIPS]|Enter SIZE=Number-of-Pixels|SIZE=",
                         "Width (pixels or percent)[BLANK SKIPS]|Enter "
                         "WIDTH=number-of-pixels-or-n%|WIDTH=",
                         "Alignment [BLANK SKIPS]|Enter Align=left-or-right-or-center|ALIGN=",
                         "Remove Shading[BLANK SKIPS]|Enter NOSHADE|NOSHADE",
                         "HREF= or NAME=|Enter HREF=\"address\" or NAME=\"address\"|HREF=\"",
                         "Text to Click|Enter text to be screened for clicking|",
                         "SRC|Enter SRC=\"address\"|SRC=\"",
                         "Alternate Text|Enter label for Text Browsers|ALT=\"",
                         "Align Image|Enter Enter ALIGN=\"position\" (empty omits)|ALIGN=\"",
                         "Space Chars in Text|Enter number-of-spaces|5",
                     }));
}

TEST_F(MarkupMenuTest, SpaceWithANonNumberReportsTheConversionError) {
    // The command suspends word wrap while it types, so the flag is set first to show that a
    // failed conversion does not leave it off.
    settings.WrdWrapOn = true;
    dialogs.AnswerPrompt("abc");
    Load("ab|");
    Pick("S&pace");
    EXPECT_EQ(frame.errors, (std::vector<std::string>{"'abc' is not a valid integer value"}));
    EXPECT_EQ(Shown(), "ab|");
    EXPECT_TRUE(settings.WrdWrapOn);
}

TEST_F(MarkupMenuTest, SpaceSuspendsWordWrapWithoutTouchingItsMarkOrPanel) {
    // "one two" is 7 characters and five references of 6 add 30, so the line reaches 37, far past
    // column 10; with wrap still acting it would be broken.
    settings.LineEndColumn = 10;
    editor->ToggleWordWrap(); // on, with its check mark and panel
    // Read after the toggle, so that the later comparison is with the panel as it stands when wrap
    // is on.
    const std::string panel = Probe(editor).statusBar()->wordWrap->Caption();
    dialogs.AnswerPrompt("5");
    Load("one two|");
    Pick("S&pace");
    EXPECT_EQ(Shown(), "one two&#160;&#160;&#160;&#160;&#160;|");
    EXPECT_TRUE(settings.WrdWrapOn);
    EXPECT_TRUE(Probe(editor).wordWrapAction()->isChecked());
    EXPECT_EQ(Probe(editor).statusBar()->wordWrap->Caption(), panel);
}

TEST_F(MarkupMenuTest, SpaceTypesWhatFitsTheDocumentThenBeepsOnce) {
    // A reference "&#160;" is six bytes, so 22 bytes of room take three of them (18) and leave 4,
    // too few for a fourth. The remaining thousands asked for must neither go in by halves nor
    // beep one by one.
    const int room = 6 * 3 + 4; // three references and four bytes to spare
    Load(std::string(kMaxDocumentSize - room, 'x') + "|");
    dialogs.AnswerPrompt("32767");
    Pick("S&pace");
    EXPECT_EQ(control->GetTextLength(), static_cast<int>(kMaxDocumentSize) - 4);
    EXPECT_EQ(input.beeps, 1);
}

TEST_F(MarkupMenuTest, EachCommandUndoesInOneStep) {
    for (const char* item : {"HTML Blo&ck", "Bold (und)", "Topic Block", "{\\&footnote"}) {
        Load("ab|cd");
        Pick(item);
        // Proves that the command changed something; otherwise the check after the undo could pass
        // without an undo.
        ASSERT_NE(control->GetTextBuffer(), "abcd") << item;
        control->UndoLast();
        EXPECT_EQ(control->GetTextBuffer(), "abcd") << item;
    }
    // The spaces are tried apart from the loop because they need an answer; all three references
    // must go with one undo.
    dialogs.AnswerPrompt("3");
    Load("ab|cd");
    Pick("S&pace");
    control->UndoLast();
    EXPECT_EQ(control->GetTextBuffer(), "abcd");
}

TEST_F(MarkupMenuTest, LongSelectionsAndAnswersGoInWhole) {
    // 600 letters are well over the 255 that a single length byte can count.
    const std::string long_text(600, 'w');
    Load("a[" + long_text + "]b");
    Pick("Bold (und)");
    // With a selection the caret ends behind the closing tag; without one it stays between the
    // tags, as in the shortcut table.
    EXPECT_EQ(Shown(), "a<STRONG>" + long_text + "</STRONG>|b");
    // The answers are used in this order: first the whole HREF attribute with its quotes, then the
    // text to click, which gets a blank on either side.
    dialogs.AnswerPrompt("HREF=\"" + long_text + "\"");
    dialogs.AnswerPrompt(long_text);
    Load("|");
    Pick("&Anchor");
    EXPECT_EQ(Shown(), "<A HREF=\"" + long_text + "\"> " + long_text + " </A>|");
}

TEST_F(MarkupMenuTest, AWrapTheDocumentCannotTakeLeavesTheSelection) {
    // The two tags need 8 + 9 = 17 bytes and only 10 are free, so neither may go in, not even the
    // opening one that would fit alone.
    const std::string text(kMaxDocumentSize - 10, 'w');
    Load("[" + text + "]");
    Pick("Bold (und)");
    EXPECT_EQ(control->GetTextBuffer(), text);
}

TEST_F(MarkupMenuTest, PictureByReferenceStepsBackAsSixLeftKeys) {
    Load("ab |");
    Pick("Picture by Ref.");
    // The six steps back pass ".bmp\}", which is six characters. Nine characters then stand before
    // the caret, hence column 10 in the panel below.
    EXPECT_EQ(Shown(), "ab \\{bmc |.bmp\\}");
    // The last queued Left's release refreshed the line and column panel.
    EXPECT_EQ(Probe(editor).statusBar()->lineColumn->Caption(), " 1 : 10");
}

// One run of the set-up: the modes before it, while it is on, and after it is switched off again.
struct SetupCase {
    const char* what;
    bool wrapBefore, spacesBefore;
    bool wrapOn, spacesOn; // while the set-up is on
    bool wrapByHand;       // word wrap switched on by hand during the set-up
    bool wrapAfter, spacesAfter;
};

void PrintTo(const SetupCase& c, std::ostream* os) {
    *os << c.what;
}

class RtfSetupTest : public MarkupFixture, public ::testing::WithParamInterface<SetupCase> {
protected:
    // Each mode shows in three places that must agree: its flag, its menu check mark and its
    // status panel. Word wrap lives in the settings, dirty spaces in the session.
    void ExpectModes(bool wrap, bool spaces) {
        EXPECT_EQ(settings.WrdWrapOn, wrap);
        EXPECT_EQ(Probe(editor).wordWrapAction()->isChecked(), wrap);
        // A panel counts as on when its caption lacks "OFF".
        EXPECT_EQ(Probe(editor).statusBar()->wordWrap->Caption().find("OFF") == std::string::npos,
                  wrap);
        EXPECT_EQ(session.DirtySpaces, spaces);
        EXPECT_EQ(Probe(editor).dirtySpacesAction()->isChecked(), spaces);
        EXPECT_EQ(Probe(editor).statusBar()->dirtySpaces->Caption().find("OFF") ==
                      std::string::npos,
                  spaces);
    }
};

TEST_P(RtfSetupTest, OnAndOffAgain) {
    const SetupCase& c = GetParam();
    // The toggles run only for modes a row wants on, so the rows rely on both modes being off in a
    // fresh fixture.
    if (c.wrapBefore) editor->ToggleWordWrap();
    if (c.spacesBefore) editor->ToggleDirtySpaces();
    Pick("SetUp: WW off, DS on");
    EXPECT_TRUE(session.RtfSetupOn);
    EXPECT_TRUE(menus->rtfSetupAction->isChecked());
    ExpectModes(c.wrapOn, c.spacesOn);
    // Done between the two picks, so leaving the set-up must not undo a choice made during it.
    if (c.wrapByHand) editor->ToggleWordWrap();
    Pick("SetUp: WW off, DS on");
    EXPECT_FALSE(session.RtfSetupOn);
    // The state kept for the way back must be gone too, or it would outlive the set-up it belongs
    // to.
    EXPECT_FALSE(session.RtfSavedState);
    EXPECT_FALSE(menus->rtfSetupAction->isChecked());
    ExpectModes(c.wrapAfter, c.spacesAfter);
}

// Word wrap comes back as it was, or stays on when switched on by hand meanwhile. Dirty spaces end
// up off in each row, even in the second, where they were on before.
const SetupCase kSetups[] = {
    {"wrap on spaces off", true, false, false, true, false, true, false},
    {"wrap off spaces on", false, true, false, true, false, false, false},
    {"wrap on by hand during the set-up", false, false, false, true, true, true, false},
};

INSTANTIATE_TEST_SUITE_P(Transitions, RtfSetupTest, ::testing::ValuesIn(kSetups),
                         [](const auto& info) { return testsupport::CaseName(info.param.what); });

TEST_F(MarkupMenuTest, ActivationShowsTheSharedSetupMark) {
    // The flag is changed directly, not through the menu item, so only the activation can bring
    // the mark into line. Both directions are tried, since the mark must also be cleared.
    session.RtfSetupOn = true;
    editor->OnActivated();
    EXPECT_TRUE(menus->rtfSetupAction->isChecked());
    session.RtfSetupOn = false;
    editor->OnActivated();
    EXPECT_FALSE(menus->rtfSetupAction->isChecked());
}

} // namespace
} // namespace quillbox::testing
