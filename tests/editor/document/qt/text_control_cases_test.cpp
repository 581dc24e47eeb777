// SPDX-License-Identifier: GPL-3.0-or-later
// One table of text-interface cases, run against the memory control and the real
// QScintilla control, so that the logic tests' control and the program's cannot drift
// apart: selections, caret moves over CR LF and whole UTF-8 characters, line operations,
// replacements, undo and redo steps (a run of typing one step), the clipboard, the size
// limit, and the edit notices.
#include "editor/document/qt/qsci_text_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "tests/editor/support/edit_notice_print.h"
#include "tests/editor/support/memory_text_control.h"
#include "tests/support/case_name.h"

namespace quillbox::testing {
namespace {

// The real control, loaded and shown as the memory control writes documents.
std::string ShownOf(const TextControl& control) {
    // Uses only the interface's getters. Text "abcd" with start 1 and length 2 comes out as
    // "a[bc]d"; with length 0 the caret is written as "|".
    return AsShown(control.GetTextBuffer(), control.GetSelStart(), control.GetSelLength());
}

// Holds the two controls side by side and brings both to the same text and selection from one
// string. The memory control reads the notation itself; for the real one it is parsed here.
struct Controls {
    MemoryTextControl memory;
    QsciTextControl real;
    void Load(const std::string& shown) {
        memory.LoadShown(shown);
        const ShownText document = FromShown(shown);
        // The text goes in before the selection, whose offsets refer to it. SetSelection takes an
        // end, not a length: "a[bc]d" has start 1 and length 2, so it is called with 1 and 3.
        real.LoadText(document.text);
        real.SetSelection(document.selStart, document.selStart + document.selLength);
    }
};

// Keeps a copy of each notice in the order told, so a test can compare the whole sequence,
// including a notice told twice or not at all.
class NoticeRecord : public EditListener {
public:
    void TextEdited(const EditNotice& edit) override { notices.push_back(edit); }
    std::vector<EditNotice> notices;
};

using Operation = std::function<void(TextControl&)>;

struct Case {
    // Also the source of the test's name, so it must differ from the other cases in its table:
    // gtest refuses duplicate parameter names.
    const char* what;
    const char* before; // "|" the caret, "[...]" the selection
    Operation op;
    // The expected text in the same notation as before, so the caret or selection is checked along
    // with the characters.
    const char* after;
};
// Found by gtest through the argument's namespace; without it a failing case would be printed as
// raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

// Captures by value, as the operation runs long after this call has returned. With extend set and
// times 2, "abc|" becomes "a[bc]".
Operation MoveBy(Motion motion, bool extend = false, int times = 1) {
    return [=](TextControl& c) {
        for (int i = 0; i < times; ++i)
            c.Move(motion, extend);
    };
}
// Joins two operations into one; longer sequences nest to the right, so Then(a, Then(b, c)) runs
// a, b, c.
Operation Then(Operation a, Operation b) {
    return [=](TextControl& c) {
        a(c);
        b(c);
    };
}
// Types each character as the typing keys put it in.
Operation Typed(std::string text) {
    // One TypeText call for each byte, which is what makes a run of typing. A UTF-8 character of
    // several bytes would be split, so the texts given here are ASCII.
    return [=](TextControl& c) {
        for (char ch : text)
            c.TypeText(std::string(1, ch));
    };
}
// Defined above the tables on purpose: objects in one source file are initialised in order, and
// the tables copy these operations while they are being built.
const Operation kUndo = [](TextControl& c) { c.UndoLast(); };
const Operation kRedo = [](TextControl& c) { c.RedoLast(); };
// Writes down whether there is something to redo, as "!" typed at the caret.
const Operation kMarkCanRedo = [](TextControl& c) {
    // Turns a yes or no into text that the table can compare. It belongs last in a sequence,
    // because the "!" is itself an edit and would drop what could be redone.
    if (c.CanRedo()) c.ReplaceSelection("!");
};

// Offsets are in bytes: CR LF takes two and "\xC3\xA9" two, though the caret passes each in one
// step. A literal is split after "\xA9" where a "b" follows, since "b" is a hex digit and would be
// read as part of the escape.
const Case kCases[] = {
    {"char left steps over CR LF", "ab\r\n|cd", MoveBy(Motion::CharLeft), "ab|\r\ncd"},
    {"char right steps over CR LF", "ab|\r\ncd", MoveBy(Motion::CharRight), "ab\r\n|cd"},
    {"char left steps over a whole UTF-8 character", "caf\xC3\xA9|!", MoveBy(Motion::CharLeft),
     "caf|\xC3\xA9!"},
    {"char right steps over a whole UTF-8 character", "caf|\xC3\xA9!", MoveBy(Motion::CharRight),
     "caf\xC3\xA9|!"},
    {"char right steps over a character of four bytes", "|\xF0\x9F\x98\x80x",
     MoveBy(Motion::CharRight), "\xF0\x9F\x98\x80|x"},
    {"a Windows-1252 byte is one step", "caf\xE9|\xE9", MoveBy(Motion::CharLeft), "caf|\xE9\xE9"},
    {"char left with shift extends", "abc|", MoveBy(Motion::CharLeft, true, 2), "a[bc]"},
    {"char left ends a selection at its start", "a[bc]d", MoveBy(Motion::CharLeft), "a|bcd"},
    {"char right ends a selection at its end", "a[bc]d", MoveBy(Motion::CharRight), "abc|d"},
    {"char left at the start stays", "|ab", MoveBy(Motion::CharLeft), "|ab"},
    {"char right at the end stays", "ab|", MoveBy(Motion::CharRight), "ab|"},
    {"word right to the next word", "|one two", MoveBy(Motion::WordRight), "one |two"},
    {"word right stops at punctuation", "|ab.cd", MoveBy(Motion::WordRight), "ab|.cd"},
    {"word left to the word's start", "one tw|o", MoveBy(Motion::WordLeft), "one |two"},
    {"word left over spaces", "one   |two", MoveBy(Motion::WordLeft), "|one   two"},
    {"word right stops at a line end", "|ab\r\ncd", MoveBy(Motion::WordRight), "ab|\r\ncd"},
    {"line start", "ab\r\ncd|e", MoveBy(Motion::LineStart), "ab\r\n|cde"},
    {"line end", "a|b\r\ncd", MoveBy(Motion::LineEnd), "ab|\r\ncd"},
    {"line end with shift selects", "a|bc\r\nd", MoveBy(Motion::LineEnd, true), "a[bc]\r\nd"},
    {"text start", "ab\r\ncd|", MoveBy(Motion::TextStart), "|ab\r\ncd"},
    {"text end", "a|b\r\ncd", MoveBy(Motion::TextEnd), "ab\r\ncd|"},
    {"line down keeps the column", "a|bc\r\ndef", MoveBy(Motion::LineDown), "abc\r\nd|ef"},
    {"line up keeps the column", "abc\r\nde|f", MoveBy(Motion::LineUp), "ab|c\r\ndef"},
    {"line down to a shorter line ends it", "abc|\r\nd", MoveBy(Motion::LineDown), "abc\r\nd|"},
    {"line up on the first line goes to its start", "a|b", MoveBy(Motion::LineUp), "|ab"},
    {"line down on the last line goes to its end", "a\r\nb|c", MoveBy(Motion::LineDown),
     "a\r\nbc|"},
    {"a caret set inside a character goes forward to its end", "|caf\xC3\xA9!",
     [](TextControl& c) { c.SetSelStart(4); }, "caf\xC3\xA9|!"},
    {"a selection's ends leave a character", "ab\xC3\xA9\xC3\xA9",
     [](TextControl& c) { c.SetSelection(3, 5); }, "ab[\xC3\xA9\xC3\xA9]"},
    {"set sel start clamps to the text", "|ab", [](TextControl& c) { c.SetSelStart(9); }, "ab|"},
    {"set sel start -1 empties the selection at the caret", "a[bc]",
     [](TextControl& c) { c.SetSelStart(-1); }, "abc|"},
    {"set sel length from the start", "a|bcd", [](TextControl& c) { c.SetSelLength(2); }, "a[bc]d"},
    {"set selection to -1 runs to the end", "|abc", [](TextControl& c) { c.SetSelection(1, -1); },
     "a[bc]"},
    {"select all", "a|b\r\nc", [](TextControl& c) { c.SelectAll(); }, "[ab\r\nc]"},
    {"replace selection leaves the caret after it", "a[bc]d",
     [](TextControl& c) { c.ReplaceSelection("XYZ"); }, "aXYZ|d"},
    {"clear selection", "a[bc]d", [](TextControl& c) { c.ClearSelection(); }, "a|d"},
    {"replace range leaves the caret after it", "|abcd",
     [](TextControl& c) { c.ReplaceRange(1, 3, "XY\r\n"); }, "aXY\r\n|d"},
    {"character steps over CR LF, whole UTF-8 characters and stop at the ends",
     "|a\r\n\xC3\xA9"
     "b",
     [](TextControl& c) {
         // The text is a at 0, CR LF at 1 and 2, the two-byte character at 3 and 4, b at 5, and
         // ends at 6. Forward steps go 0 to 1, 1 to 3, 3 to 5, 5 to 6 and stay at 6; backward ones
         // go 5 to 3, 3 to 1 and stay at 0.
         const int steps[] = {c.CharacterStep(0, true),  c.CharacterStep(1, true),
                              c.CharacterStep(3, true),  c.CharacterStep(5, true),
                              c.CharacterStep(6, true),  c.CharacterStep(5, false),
                              c.CharacterStep(3, false), c.CharacterStep(0, false)};
         const int expected[] = {1, 3, 5, 6, 6, 3, 1, 0};
         // An operation has no expectations of its own, so a wrong step is written into the text,
         // where the comparison with after fails for the control concerned.
         if (!std::equal(std::begin(steps), std::end(steps), std::begin(expected)))
             c.ReplaceSelection("wrong steps ");
     },
     "|a\r\n\xC3\xA9"
     "b"},
    {"lines delete takes the line end", "ab\r\n|cd\r\nef", [](TextControl& c) { c.LinesDelete(1); },
     "ab\r\n|ef"},
    {"lines delete on the last line keeps the line end before it", "ab\r\n|cd",
     [](TextControl& c) { c.LinesDelete(1); }, "ab\r\n|"},
    {"lines insert before a line", "ab\r\ncd|", [](TextControl& c) { c.LinesInsert(1, "new"); },
     "ab\r\nnew\r\n|cd"},
    {"lines insert past the last line", "ab|", [](TextControl& c) { c.LinesInsert(3, "new"); },
     "ab\r\nnew\r\n|"},
    {"set text buffer puts the caret at the start", "ab|",
     [](TextControl& c) { c.SetTextBuffer("xyz"); }, "|xyz"},
    {"undo takes back one undo step", "ab|",
     [](TextControl& c) {
         // "c" and "d" form one step and "e" a second. The first undo takes "e", the second both
         // others, which leaves "ab"; without the grouping "abc" would remain.
         c.BeginUndoAction();
         c.ReplaceSelection("c");
         c.ReplaceSelection("d");
         c.EndUndoAction();
         c.ReplaceSelection("e");
         c.UndoLast();
         c.UndoLast();
     },
     "ab|"},
    {"a run of typing undoes at once", "ab|", Then(Typed("word"), kUndo), "ab|"},
    {"text typed over replaces up to the end given", "a|bcd",
     [](TextControl& c) { c.TypeOver("\xC3\xA9", 3); }, "a\xC3\xA9|d"},
    {"text typed over joins a run of typing", "|abcd",
     Then(Typed("x"), Then([](TextControl& c) { c.TypeOver("y", c.GetSelStart() + 1); },
                           Then(Typed("z"), kUndo))),
     "|abcd"},
    {"text typed over with the end at the caret inserts", "a|b",
     [](TextControl& c) { c.TypeOver("x", 1); }, "ax|b"},
    {"a caret move ends a run of typing", "|",
     Then(Typed("wo"), Then(MoveBy(Motion::CharLeft),
                            Then(MoveBy(Motion::CharRight), Then(Typed("rd"), kUndo)))),
     "wo|"},
    {"a caret set elsewhere ends a run of typing", "|",
     Then(Typed("ab"), Then([](TextControl& c) { c.SetSelStart(0); }, Then(Typed("x"), kUndo))),
     "|ab"},
    {"another edit ends a run of typing", "|",
     Then(Typed("wo"),
          Then([](TextControl& c) { c.ReplaceSelection("-"); }, Then(Typed("rd"), kUndo))),
     "wo-|"},
    {"an undo step ends a run of typing", "|",
     Then(Typed("wo"), Then(
                           [](TextControl& c) {
                               // The grouped "-" stands between two runs. The first undo takes
                               // "rd" and the second only "-", so "wo" must remain; if the step
                               // had joined the earlier run, that would go too.
                               c.BeginUndoAction();
                               c.ReplaceSelection("-");
                               c.EndUndoAction();
                           },
                           Then(Typed("rd"), Then(kUndo, kUndo)))),
     "wo|"},
    {"typed text inside an undo step stays in it", "ab|",
     Then(
         [](TextControl& c) {
             // Typing inside an open step belongs to that step, and "de" typed after its end
             // starts a new run. The single undo therefore takes "de" and leaves the "c".
             c.BeginUndoAction();
             c.TypeText("c");
             c.EndUndoAction();
         },
         Then(Typed("de"), kUndo)),
     "abc|"},
    {"a save ends a run of typing", "|",
     Then(Typed("wo"),
          Then([](TextControl& c) { c.SetModified(false); }, Then(Typed("rd"), kUndo))),
     "wo|"},
    {"an undo ends a run of typing", "|",
     Then(Typed("ab"), Then(kUndo, Then(Typed("cd"), Then(Typed("e"), Then(kUndo, kRedo))))),
     "cde|"},
    {"redo does an undone run again", "ab|", Then(Typed("cd"), Then(kUndo, kRedo)), "abcd|"},
    {"redo goes forward step by step", "ab|",
     Then(Typed("cd"), Then([](TextControl& c) { c.ReplaceSelection("\r\ne"); },
                            Then(kUndo, Then(kUndo, Then(kRedo, kMarkCanRedo))))),
     "abcd!|"},
    {"an edit drops what could be redone", "ab|",
     Then(Typed("cd"), Then(kUndo, Then(Typed("x"), Then(kRedo, kMarkCanRedo)))), "abx|"},
    {"nothing to redo before an undo", "ab|", Then(Typed("cd"), Then(kRedo, kMarkCanRedo)),
     "abcd|"},
    {"cut and paste through the clipboard", "a[bc]d",
     Then([](TextControl& c) { c.CutToClipboard(); },
          [](TextControl& c) {
              // The cut leaves "ad", so offset 2 is its end and the paste gives "adbc". Cases that
              // paste fill the clipboard first, so they don't depend on what an earlier case or
              // the other control left there.
              c.SetSelStart(2);
              c.PasteFromClipboard();
          }),
     "adbc|"},
    {"copy leaves the text", "a[bc]d",
     Then([](TextControl& c) { c.CopyToClipboard(); },
          [](TextControl& c) {
              // Pasting at the start, away from the copied characters, shows both that the text
              // kept its "bc" and that the clipboard got it.
              c.SetSelStart(0);
              c.PasteFromClipboard();
          }),
     "bc|abcd"},
};

class TextControlCases : public ::testing::TestWithParam<Case> {};

// Each control is compared with the written result rather than with the other, so a failure names
// the one that strayed, and a mistake shared by both still shows.
TEST_P(TextControlCases, BothControlsAgree) {
    const Case& c = GetParam();
    Controls controls;
    controls.Load(c.before);
    // The same operation object runs twice. The operations change only the control they are given,
    // so the second run starts from the same conditions as the first.
    c.op(controls.memory);
    c.op(controls.real);
    EXPECT_EQ(controls.memory.Shown(), c.after) << "memory control";
    EXPECT_EQ(ShownOf(controls.real), c.after) << "QScintilla control";
}

INSTANTIATE_TEST_SUITE_P(Table, TextControlCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return testsupport::CaseName(info.param.what); });

// Each kind of edit, made through the interface, is told once, with its lines.
struct NoticeCase {
    const char* what;
    const char* before;
    Operation op;
    // Each notice reads: offset, bytes removed, bytes inserted, line ends removed, line ends
    // inserted. Replacing "bc" in "abcd" with "X\r\nY" gives {1, 2, 4, 0, 1}; an empty list means
    // that nothing may be told.
    std::vector<EditNotice> notices;
};
void PrintTo(const NoticeCase& c, std::ostream* os) {
    *os << c.what;
}

// Notices follow edits, not undo steps: "cd" typed after "ab" is told at 2 and 3, and its single
// undo is told twice, backwards, at 3 and then 2. A whole new text is one notice, with 6 bytes out
// and 1 in. The refused edit adds kMaxDocumentSize bytes to a text that already has one, so it
// exceeds the limit by one.
const NoticeCase kNoticeCases[] = {
    {"a replaced selection",
     "a[bc]d",
     [](TextControl& c) { c.ReplaceSelection("X\r\nY"); },
     {{1, 2, 4, 0, 1}}},
    {"a cleared selection over a line end",
     "a[b\r\nc]d",
     [](TextControl& c) { c.ClearSelection(); },
     {{1, 4, 0, 1, 0}}},
    {"a deleted line", "ab\r\ncd", [](TextControl& c) { c.LinesDelete(0); }, {{0, 4, 0, 1, 0}}},
    {"an inserted line", "ab", [](TextControl& c) { c.LinesInsert(0, "x"); }, {{0, 0, 3, 0, 1}}},
    {"a whole new text",
     "ab\r\ncd",
     [](TextControl& c) { c.SetTextBuffer("x"); },
     {{0, 6, 1, 1, 0}}},
    {"a paste",
     "a|b",
     Then([](TextControl& c) { c.SetSelection(0, 2); },
          Then([](TextControl& c) { c.CopyToClipboard(); },
               Then([](TextControl& c) { c.SetSelStart(1); },
                    [](TextControl& c) { c.PasteFromClipboard(); }))),
     {{1, 0, 2, 0, 0}}},
    {"a cut", "[ab]c", [](TextControl& c) { c.CutToClipboard(); }, {{0, 2, 0, 0, 0}}},
    {"an undo, edit by edit",
     "ab|",
     [](TextControl& c) {
         // Three bytes with one line end go in at 2, and the undo is told as the mirror image:
         // three bytes and one line end removed at the same offset.
         c.ReplaceSelection("\r\nc");
         c.UndoLast();
     },
     {{2, 0, 3, 0, 1}, {2, 3, 0, 1, 0}}},
    {"a redo, edit by edit",
     "ab|",
     [](TextControl& c) {
         // The third notice must equal the first, since a redo makes the same edit again; a
         // listener needs no special case for it.
         c.ReplaceSelection("\r\nc");
         c.UndoLast();
         c.RedoLast();
     },
     {{2, 0, 3, 0, 1}, {2, 3, 0, 1, 0}, {2, 0, 3, 0, 1}}},
    {"a typed run and its redo",
     "ab|",
     [](TextControl& c) {
         // Goes through TypeText rather than ReplaceSelection, so that typed runs are also seen to
         // tell their undo and redo, here one byte each time.
         c.TypeText("c");
         c.UndoLast();
         c.RedoLast();
     },
     {{2, 0, 1, 0, 0}, {2, 1, 0, 0, 0}, {2, 0, 1, 0, 0}}},
    {"a run of typing undone",
     "ab|",
     Then(Typed("cd"), kUndo),
     {{2, 0, 1, 0, 0}, {3, 0, 1, 0, 0}, {3, 1, 0, 0, 0}, {2, 1, 0, 0, 0}}},
    {"a refused edit tells nothing",
     "a|",
     [](TextControl& c) { c.ReplaceSelection(std::string(kMaxDocumentSize, 'x')); },
     {}},
    {"a selection or move tells nothing",
     "a|b\r\nc",
     Then([](TextControl& c) { c.SelectAll(); }, MoveBy(Motion::CharLeft)),
     {}},
};

class EditNoticeCases : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(EditNoticeCases, BothControlsTellEachEditOnce) {
    const NoticeCase& c = GetParam();
    Controls controls;
    controls.Load(c.before);
    NoticeRecord memory, real;
    // Added only after Load, so that the loading of the text isn't recorded among the case's
    // notices.
    controls.memory.AddEditListener(&memory);
    controls.real.AddEditListener(&real);
    c.op(controls.memory);
    c.op(controls.real);
    // Compares the full list, so order and number count as well as content: an edit told twice
    // fails just as a missing one does.
    EXPECT_EQ(memory.notices, c.notices) << "memory control";
    EXPECT_EQ(real.notices, c.notices) << "QScintilla control";
    // The records are declared after the controls and so are destroyed before them; removing them
    // first leaves neither control with a pointer to a dead listener.
    controls.memory.RemoveEditListener(&memory);
    controls.real.RemoveEditListener(&real);
}

INSTANTIATE_TEST_SUITE_P(Table, EditNoticeCases, ::testing::ValuesIn(kNoticeCases),
                         [](const auto& info) { return testsupport::CaseName(info.param.what); });

} // namespace

} // namespace quillbox::testing
