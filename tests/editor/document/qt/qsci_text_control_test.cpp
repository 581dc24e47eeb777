// SPDX-License-Identifier: GPL-3.0-or-later
// The text control on the real QScintilla widget, offscreen.
#include "editor/document/qt/qsci_text_control.h"
#include "editor/input/default_actions.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFontInfo>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "tests/editor/support/edit_notice_print.h"
#include "tests/editor/support/type_keys.h"

namespace quillbox {
namespace {

// Each test drives its own text control through direct calls and reads back the text, caret and
// selection as byte offsets, in which CR LF takes two. The fixture is built anew for each test, so
// no text or undo step carries over, while a table test loads each row into the same control.
// Edits show in the text at once, but scrolling, drawing and posted characters need the event
// loop, so those tests run it before they look. The last suite uses a separate control whose key
// handlers throw.
class TextControlTest : public ::testing::Test {
protected:
    void Load(const std::string& text) { control.LoadText(text); }
    QsciTextControl control;
};

TEST_F(TextControlTest, LineOperationsCountCrLfAsTwo) {
    struct Case {
        std::string text;
        // The two counts differ by the line after the last CR LF: GetLineCount includes it even
        // when it is empty, LinesCount does not. So "ab\r\ncd\r\n" gives 3 and 2, and the empty
        // text 1 and 0.
        int lineCount, linesCount;
        std::vector<int> lineIndex; // for lines 0, 1, ... and one past
    } cases[] = {
        {"", 1, 0, {0, -1}},
        {"ab", 1, 1, {0, -1}},
        {"ab\r\ncd", 2, 2, {0, 4, -1}},
        {"ab\r\ncd\r\n", 3, 2, {0, 4, 8, -1}},
        {"\r\n\r\n", 3, 2, {0, 2, 4, -1}},
    };
    for (const auto& c : cases) {
        Load(c.text);
        EXPECT_EQ(control.GetLineCount(), c.lineCount) << c.text;
        EXPECT_EQ(control.LinesCount(), c.linesCount) << c.text;
        for (std::size_t l = 0; l < c.lineIndex.size(); ++l)
            EXPECT_EQ(control.LineIndex(static_cast<int>(l)), c.lineIndex[l]) << c.text << " " << l;
        // A negative line is answered like one past the end; it does not stand for the line of the
        // caret.
        EXPECT_EQ(control.LineIndex(-1), -1);
    }
}

TEST_F(TextControlTest, OffsetsLinesAndLengths) {
    Load("ab\r\ncde\r\n\r\nf");
    struct Case {
        int offset, line, length;
    } cases[] = {{0, 0, 2}, {2, 0, 2}, {3, 0, 2}, {4, 1, 3}, {7, 1, 3}, {9, 2, 0}, {11, 3, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(control.LineFromChar(c.offset), c.line) << c.offset;
        EXPECT_EQ(control.LineLength(c.offset), c.length) << c.offset;
    }
    EXPECT_EQ(control.GetLine(1), "cde");
    EXPECT_EQ(control.GetLine(2), "");
    EXPECT_EQ(control.GetLine(4), "");
    EXPECT_EQ(control.GetTextLength(), 12);
}

TEST_F(TextControlTest, LinesAndSelectionsAreCutTo255) {
    Load(std::string(300, 'x') + "\r\ny");
    EXPECT_EQ(control.GetLine(0), std::string(255, 'x'));
    control.SelectAll();
    // The length is that of the whole selection, 300 + 2 + 1, although GetSelText returns at most
    // 255 bytes of it. The two must not be taken to agree on long selections.
    EXPECT_EQ(control.GetSelLength(), 303);
    EXPECT_EQ(control.GetSelText(), std::string(255, 'x'));
}

TEST_F(TextControlTest, SelectionOperations) {
    Load("hello\r\nworld");
    control.SetSelStart(100);
    EXPECT_EQ(control.GetSelStart(), 12); // clamped to the text
    control.SetSelStart(2);
    control.SetSelLength(3);
    EXPECT_EQ(control.GetSelText(), "llo");
    // The selection covers 2 to 5, and the caret is left at its end, 5, rather than at its start.
    // SetSelection(-1, -1) below does the same with 7 to 9 and leaves 9.
    control.SetSelStart(-1); // only empties it
    EXPECT_EQ(control.GetSelLength(), 0);
    EXPECT_EQ(control.GetSelStart(), 5);
    control.SetSelection(7, 9);
    EXPECT_EQ(control.GetSelText(), "wo");
    control.SetSelection(-1, -1);
    EXPECT_EQ(control.GetSelLength(), 0);
    EXPECT_EQ(control.GetSelStart(), 9);
    control.SetSelection(0, 5);
    control.ReplaceSelection("bye");
    EXPECT_EQ(control.GetTextBuffer(), "bye\r\nworld");
    EXPECT_EQ(control.GetSelStart(), 3);
    // Offsets 3 to 5 are exactly the CR LF, so clearing them joins the two lines.
    control.SetSelection(3, 5);
    control.ClearSelection();
    EXPECT_EQ(control.GetTextBuffer(), "byeworld");
    control.ClearSelection(); // empty selection: nothing goes
    EXPECT_EQ(control.GetTextBuffer(), "byeworld");
}

// Deleting a line takes its CR LF along, so the lines below move up. The last line has no line end
// of its own and the CR LF before it stays, which leaves an empty last line. A line that is empty
// and last, or past the end, changes nothing.
TEST_F(TextControlTest, LinesDeleteAndInsert) {
    struct Case {
        std::string text;
        int line;
        std::string after;
    } deletes[] = {
        {"ab\r\ncd\r\nef", 0, "cd\r\nef"},     {"ab\r\ncd\r\nef", 1, "ab\r\nef"},
        {"ab\r\ncd\r\nef", 2, "ab\r\ncd\r\n"}, // the last line: its characters
        {"ab\r\ncd\r\n", 2, "ab\r\ncd\r\n"},   {"ab", 5, "ab"},
    };
    for (const auto& c : deletes) {
        Load(c.text);
        control.LinesDelete(c.line);
        EXPECT_EQ(control.GetTextBuffer(), c.after) << c.text << " " << c.line;
    }
    Load("ab\r\ncd");
    // The new text goes before the given line and gets a CR LF of its own, so the caller passes it
    // without one.
    control.LinesInsert(1, "new");
    EXPECT_EQ(control.GetTextBuffer(), "ab\r\nnew\r\ncd");
    control.LinesInsert(0, "top");
    EXPECT_EQ(control.GetTextBuffer(), "top\r\nab\r\nnew\r\ncd");
}

TEST_F(TextControlTest, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    control.SetTextBuffer(all);
    EXPECT_EQ(control.GetTextLength(), 256);
    EXPECT_EQ(control.GetTextBuffer(), all);
    Load(all);
    EXPECT_EQ(control.GetTextBuffer(), all);
    control.SetSelection(0, 1);
    control.ReplaceSelection(std::string("\0\xE9\x80", 3));
    EXPECT_EQ(control.GetTextBuffer().substr(0, 3), std::string("\0\xE9\x80", 3));
    for (int b = 32; b < 256; ++b) {
        Load("");
        DefaultCharAction(control, b);
        ASSERT_EQ(control.GetTextBuffer(), std::string(1, static_cast<char>(b))) << b;
    }
}

TEST_F(TextControlTest, CharactersTheControlActsOn) {
    struct Case {
        std::string text;
        int selStart, selLength, ch;
        std::string after;
        int caret;
    } cases[] = {
        {"ab", 1, 0, 13, "a\r\nb", 3},    {"ab", 0, 2, 'x', "x", 1},  {"ab", 1, 0, 9, "a\tb", 2},
        {"ab\r\ncd", 4, 0, 8, "abcd", 2}, // Backspace takes CR LF as one
        {"abc", 3, 0, 8, "ab", 2},        {"abc", 0, 2, 8, "c", 0},   {"abc", 0, 0, 8, "abc", 0},
        {"abc", 1, 0, 1, "abc", 1}, // other control codes do nothing
        {"abc", 1, 0, 27, "abc", 1},      {"abc", 1, 0, 0, "abc", 1},
    };
    for (const auto& c : cases) {
        Load(c.text);
        control.SetSelection(c.selStart, c.selStart + c.selLength);
        DefaultCharAction(control, c.ch);
        EXPECT_EQ(control.GetTextBuffer(), c.after) << c.text << " " << c.ch;
        EXPECT_EQ(control.GetSelStart(), c.caret) << c.text << " " << c.ch;
    }
}

TEST_F(TextControlTest, KeysTheControlActsOn) {
    struct Case {
        std::string text;
        int caret, key;
        ShiftState shift;
        std::string after;
        int selStart, selLength;
    } cases[] = {
        {"ab\r\ncd", 4, vk::Left, 0, "ab\r\ncd", 2, 0}, // one position left, CR LF being one
        {"ab\r\ncd", 2, vk::Right, 0, "ab\r\ncd", 4, 0},
        {"abc", 0, vk::Right, ssShift, "abc", 0, 1},
        {"abc", 3, vk::Home, 0, "abc", 0, 0},
        {"ab\r\ncd", 0, vk::End, ssCtrl, "ab\r\ncd", 6, 0},
        {"ab\r\ncd", 2, vk::Delete, 0, "abcd", 2, 0},
        {"abc", 0, vk::Delete, 0, "bc", 0, 0},
        {"abc", 3, vk::Delete, 0, "abc", 3, 0},
    };
    for (const auto& c : cases) {
        Load(c.text);
        control.SetSelStart(c.caret);
        DefaultKeyAction(control, c.key, c.shift);
        EXPECT_EQ(control.GetTextBuffer(), c.after) << c.text << " key " << c.key;
        EXPECT_EQ(control.GetSelStart(), c.selStart) << c.text << " key " << c.key;
        EXPECT_EQ(control.GetSelLength(), c.selLength) << c.text << " key " << c.key;
    }
}

// What the view holds and where it stands: the text, the caret, the first line shown and
// whether the caret is shown.
struct View {
    std::string text;
    int caret, firstLine;
    bool caretShown;
    bool operator==(const View&) const = default;
};

// GoogleTest finds this by its name when a comparison fails. It prints the size in place of the
// text, which runs to a thousand bytes and more here.
void PrintTo(const View& v, std::ostream* os) {
    *os << v.text.size() << " bytes, caret " << v.caret << ", first line " << v.firstLine
        << (v.caretShown ? ", caret shown" : ", caret out of view");
}

TEST_F(TextControlTest, TheViewFollowsABurstOfKeysAsItFollowsEachKeyAlone) {
    // Edits bring the caret into view once the events at hand are handled; a move key in
    // the same burst still starts from where the view would stand after each key alone.
    // (Sideways the view may stop a few pixels apart: each key alone scrolls in steps.)
    struct Case {
        const char* name;
        int caret;
        std::string chars;
        int key; // after the characters; 0 for none
    } cases[] = {
        {"PastTheRightEdge", 8, std::string(200, 'x'), 0},
        {"BelowTheLastLineShown", 8, std::string(30, '\r'), 0},
        {"PageDownAfterLinesBelowTheView", 8, std::string(30, '\r'), vk::Next},
        {"PageUpAfterTypingPastTheEdge", 400, std::string(150, 'y'), vk::Prior},
    };
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "line " + std::to_string(100 + i) + "\r\n";
    control.resize(300, 200);
    control.show();
    const auto send = [&](unsigned msg, long l = 0) {
        return static_cast<int>(control.SendScintilla(msg, 0UL, l));
    };
    const auto run = [&](const Case& c, bool eachAlone) {
        Load(text);
        control.SetSelStart(c.caret);
        test::DrainEvents();
        for (char ch : c.chars) {
            control.Keys().Char(static_cast<unsigned char>(ch));
            if (eachAlone) test::DrainEvents();
        }
        if (c.key) control.Keys().KeyDown(c.key, 0);
        test::DrainEvents();
        const int pos = control.GetSelStart();
        const QRect shown = control.viewport()->rect();
        const QPoint at(send(QsciScintillaBase::SCI_POINTXFROMPOSITION, pos),
                        send(QsciScintillaBase::SCI_POINTYFROMPOSITION, pos));
        return View{control.GetTextBuffer(), pos, send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE),
                    shown.contains(at)};
    };
    for (const auto& c : cases) {
        const View alone = run(c, true);
        EXPECT_EQ(run(c, false), alone) << c.name;
        EXPECT_TRUE(alone.caretShown) << c.name;
    }
}

// Typing at the end of a line past the view's right side moves the view by a few words at
// a time, and the scroll range grows ahead of the line, so that neither changes (and
// repaints the view or the scroll bar) at every key.
TEST_F(TextControlTest, TypingPastTheRightSideScrollsByWordsAndGrowsTheRangeAhead) {
    control.resize(300, 200);
    control.show();
    Load(std::string(60, 'x'));
    control.SetSelStart(control.GetTextLength());
    test::DrainEvents();
    const auto send = [&](unsigned msg) {
        return static_cast<int>(control.SendScintilla(msg, 0UL, 0L));
    };
    std::set<int> offsets, widths;
    constexpr int kKeys = 60;
    for (int i = 0; i < kKeys; ++i) {
        control.Keys().Char('y');
        test::DrainEvents();
        offsets.insert(send(QsciScintillaBase::SCI_GETXOFFSET));
        widths.insert(send(QsciScintillaBase::SCI_GETSCROLLWIDTH));
    }
    const QRect shown = control.viewport()->rect();
    EXPECT_LE(offsets.size(), static_cast<std::size_t>(kKeys / 8));
    EXPECT_LE(widths.size(), static_cast<std::size_t>(kKeys / 8));
    const int pos = control.GetSelStart();
    const int x = static_cast<int>(control.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION,
                                                         0UL, static_cast<long>(pos)));
    EXPECT_TRUE(shown.contains(QPoint(x, 2))) << "the caret stays in view at x " << x;
}

TEST_F(TextControlTest, TheDocumentNeverGrowsPastTheLimit) {
    const std::string nearlyFull(kMaxDocumentBytes - 1, 'x');
    Load(nearlyFull);
    control.SetSelStart(control.GetTextLength());
    DefaultCharAction(control, 13); // CR LF would pass it
    EXPECT_EQ(control.GetTextLength(), kMaxDocumentBytes - 1);
    DefaultCharAction(control, 'y');
    EXPECT_EQ(control.GetTextLength(), kMaxDocumentBytes);
    DefaultCharAction(control, 'z');
    control.ReplaceSelection("more");
    control.LinesInsert(0, "");
    EXPECT_EQ(control.GetTextBuffer(), nearlyFull + "y");

    QGuiApplication::clipboard()->setText("pasted");
    control.PasteFromClipboard();
    EXPECT_EQ(control.GetTextLength(), kMaxDocumentBytes);
    // Replacing a selection by as many bytes still fits.
    control.SetSelection(0, 6);
    control.PasteFromClipboard();
    EXPECT_EQ(control.GetTextBuffer().substr(0, 7), "pastedx");
    control.SetTextBuffer(std::string(kMaxDocumentBytes + 1, 'q'));
    EXPECT_EQ(control.GetTextLength(), kMaxDocumentBytes);
}

TEST_F(TextControlTest, ModifiedAndUndo) {
    Load("abc");
    EXPECT_FALSE(control.Modified());
    EXPECT_FALSE(control.CanUndo()); // a load is no undo step
    control.SetSelStart(3);
    control.ReplaceSelection("d");
    EXPECT_TRUE(control.Modified());
    EXPECT_TRUE(control.CanUndo());
    // Setting the flag by hand, either way, must leave the undo steps alone: UndoLast below still
    // takes back the "d".
    control.SetModified(false);
    EXPECT_FALSE(control.Modified());
    control.SetModified(true);
    EXPECT_TRUE(control.Modified());
    control.UndoLast();
    EXPECT_EQ(control.GetTextBuffer(), "abc");
}

TEST_F(TextControlTest, TheClipboardCarriesLatin1AndPastesCrLf) {
    Load("caf\xE9\r\n");
    control.SetSelection(0, 4);
    control.CopyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("café"));
    control.CutToClipboard();
    EXPECT_EQ(control.GetTextBuffer(), "\r\n");
    // The clipboard holds Unicode with a bare LF. Pasting makes the accented letter one byte, EF,
    // and the LF a CR LF.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("na\u00efve\nline"));
    control.SetSelStart(0);
    control.PasteFromClipboard();
    EXPECT_EQ(control.GetTextBuffer(), "na\xEFve\r\nline\r\n");
}

TEST_F(TextControlTest, TheChainActsAtOnceAndQueuedStepsFollowTheOutermostKey) {
    Load("ab");
    control.SetSelStart(2);
    KeyChain& keys = control.Keys();
    keys.Char('c');
    keys.KeyDown(vk::Left, 0);
    keys.Char(13);
    EXPECT_EQ(control.GetTextBuffer(), "ab\r\nc");
    keys.Run([&] {
        keys.After([&] { keys.Char('!'); });
        EXPECT_EQ(control.GetTextBuffer(), "ab\r\nc"); // not yet: queued
        keys.Char('?');
    });
    EXPECT_EQ(control.GetTextBuffer(), "ab\r\n?!c"); // when the command returned
}

TEST_F(TextControlTest, QScintillasOwnKeysAreGone) {
    control.show();
    control.activateWindow();
    // Keyboard focus needs an active window; without it the focus check at the end could not hold.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&control));
    control.setFocus();
    Load("abc");
    control.SetSelStart(1);
    QTest::keyClick(&control, Qt::Key_A, Qt::ControlModifier); // no select-all of its own
    EXPECT_EQ(control.GetSelLength(), 0);
    // Tab has to reach the text as a character; Qt would otherwise use it to move the focus to
    // another widget.
    QTest::keyClick(&control, Qt::Key_Tab);
    EXPECT_EQ(control.GetTextBuffer(), "a\tbc");
    EXPECT_EQ(QApplication::focusWidget(), &control);
}

TEST_F(TextControlTest, SettingsOfTheEditor) {
    EXPECT_TRUE(control.isUtf8()); // Scintilla holds UTF-8 under either display
    EXPECT_EQ(control.eolMode(), QsciScintilla::EolWindows);
    EXPECT_EQ(control.wrapMode(), QsciScintilla::WrapNone);
    EXPECT_EQ(control.font().family(), "Courier New");
    // 13 pixels as drawn: Scintilla takes its size in points, so a pixel-sized font
    // alone would come out as the smallest size.
    EXPECT_EQ(QFontInfo(control.font()).pixelSize(), 13);
    EXPECT_GE(control.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0L), 13);
    // A tab byte shows as a mark; spaces stay blank.
    EXPECT_EQ(control.SendScintilla(QsciScintillaBase::SCI_GETVIEWWS),
              QsciScintillaBase::SCWS_VISIBLEALWAYS);
    EXPECT_EQ(control.SendScintilla(QsciScintillaBase::SCI_GETWHITESPACESIZE), 0);
    control.resize(300, 200);
    control.show();
    control.LoadText(std::string(2000, 'x'));
    QCoreApplication::processEvents();
    EXPECT_TRUE(control.horizontalScrollBar()->isVisible());
    // A single line needs no vertical scrolling, so this bar has to be there whether or not there
    // is something to scroll.
    EXPECT_TRUE(control.verticalScrollBar()->isVisible());
}

// How many pixels of two images of one size differ.
int DifferingPixels(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

// A long line's words are styled apart from each other (Scintilla then measures the line
// word by word): it still draws as a short line with the same start does, in the default
// font, in fonts the user may pick (every size, weight and effect of the font dialog
// shows the same: an underline or a stroke goes on under or through the spaces), in
// the colours of a disabled control, and with the markup of a page or an RTF document in
// colour. Each case has a control of its own, in a font every
// machine set up for the suite has.
TEST_F(TextControlTest, ALongLineDrawsAsAShortLineWithTheSameStart) {
    struct Case {
        std::string name;
        std::function<void(QsciTextControl&)> setUp;
        std::string indent = ""; // the spaces both lines start with
        // What the lines repeat, and the document's name when its markup is in colour. A
        // unit of markup is 40 bytes, so that the short line ends as it started.
        std::string unit = "a few words typed ";
        std::string fileName = "";
    };
    const auto underlined = [](QsciTextControl& drawn) {
        QFont font = drawn.font();
        font.setUnderline(true);
        drawn.setFont(font);
    };
    std::vector<Case> cases = {
        {"default font", [](QsciTextControl&) {}},
        {"default font underlined", underlined},
        {"default font underlined, indented", underlined, "    "},
        {"disabled", [](QsciTextControl& drawn) { drawn.setEnabled(false); }},
    };
    const auto none = [](QsciTextControl&) {};
    const auto disabled = [](QsciTextControl& drawn) { drawn.setEnabled(false); };
    const std::string html = "<a href=\"x\">a</a> &lt; <!-- c --> fewer ";
    const std::string rtf = R"({\b bold}{\v hid} #{\footnote # x} \'e9 )";
    for (const Case& coloured :
         {Case{"colours, HTML", none, "", html, "page.htm"},
          Case{"colours, HTML, underlined", underlined, "", html, "page.htm"},
          Case{"colours, HTML, underlined, indented", underlined, "    ", html, "page.htm"},
          Case{"colours, HTML, disabled", disabled, "", html, "page.htm"},
          Case{"colours, RTF", none, "", rtf, "help.rtf"},
          Case{"colours, RTF, underlined", underlined, "", rtf, "help.rtf"}})
        cases.push_back(coloured);
    enum class Effect { None, Underline, StrikeOut };
    for (const char* family : {"Liberation Mono", "Liberation Sans", "Liberation Serif"})
        for (const int points : {10, 13, 15})
            for (const bool bold : {false, true})
                for (const Effect effect : {Effect::None, Effect::Underline, Effect::StrikeOut}) {
                    const char* effectName[] = {"", " underlined", " struck out"};
                    cases.push_back({std::string(family) + " " + std::to_string(points) + " pt" +
                                         (bold ? " bold" : "") +
                                         effectName[static_cast<int>(effect)],
                                     [=](QsciTextControl& drawn) {
                                         QFont font(family);
                                         font.setPointSize(points);
                                         font.setBold(bold);
                                         font.setUnderline(effect == Effect::Underline);
                                         font.setStrikeOut(effect == Effect::StrikeOut);
                                         drawn.setFont(font);
                                         ASSERT_EQ(QFontInfo(drawn.font()).family(), family);
                                     }});
                }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string words = c.indent;
        while (words.size() < 400)
            words += c.unit;
        const std::string start = words.substr(0, 40);
        QsciTextControl drawn;
        drawn.resize(500, 120);
        drawn.show();
        drawn.SendScintilla(QsciScintillaBase::SCI_SETCARETSTYLE,
                            QsciScintillaBase::CARETSTYLE_INVISIBLE); // the caret is on one line
        c.setUp(drawn);
        if (!c.fileName.empty()) {
            drawn.fileName = [&c] { return c.fileName; };
            drawn.SetMarkupColours(true);
        }
        drawn.LoadText(start + "\r\n" + words);
        QCoreApplication::processEvents();
        if (!c.fileName.empty()) { // the long line's first markup is coloured
            ASSERT_GE(drawn.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT,
                                          start.size() + 2 + c.indent.size() + 1),
                      2);
        }
        const QImage shown = drawn.viewport()->grab().toImage();
        const int height =
            static_cast<int>(drawn.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL));
        const int width = static_cast<int>(drawn.SendScintilla(
            QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, static_cast<long>(start.size())));
        ASSERT_GT(width, 40);
        EXPECT_EQ(
            DifferingPixels(shown.copy(0, 0, width, height), shown.copy(0, height, width, height)),
            0);
    }
}

// The edits Scintilla makes itself are told too, and a reload; the interface's own edits
// are in the shared case table (text_control_cases_test.cpp).
TEST_F(TextControlTest, ScintillasOwnEditsAndAReloadAreTold) {
    struct Record : EditListener {
        void TextEdited(const EditNotice& edit) override { notices.push_back(edit); }
        std::vector<EditNotice> notices;
    } record;
    Load("ab\r\ncd");
    control.AddEditListener(&record);
    control.LoadText("xyz");
    EXPECT_EQ(record.notices, (std::vector<EditNotice>{{0, 6, 3, 1, 0}})) << "reload";

    record.notices.clear();
    control.resize(300, 200);
    control.show();
    QMimeData data;
    data.setText("q\nr");
    const QPoint at(2, 2); // before the first character
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control.viewport(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control.viewport(), &drop);
    EXPECT_EQ(control.GetTextBuffer(), "q\r\nrxyz");
    EXPECT_EQ(record.notices, (std::vector<EditNotice>{{0, 0, 4, 0, 1}})) << "drop";

    record.notices.clear();
    control.SetSelStart(0);
    control.UndoLast();
    EXPECT_EQ(record.notices, (std::vector<EditNotice>{{0, 4, 0, 1, 0}})) << "undo";
    control.RemoveEditListener(&record);
}

} // namespace
} // namespace quillbox

namespace quillbox {
namespace {

// A handler's failure stops at the control: it is reported and the control goes on.
TEST(TextControlErrors, AFailingKeyHandlerIsReportedNotPassedOn) {
    struct Failing : KeyHandlers {
        void KeyDown(int& key, ShiftState) override {
            if (key == 'X') throw std::runtime_error("key failed");
        }
        void KeyPress(int&) override { throw std::runtime_error("char failed"); }
        void OnKeyUp(int, ShiftState) override {}
    } handlers;
    struct Recording : ErrorReporter {
        void ShowError(const std::string& message) override { messages.push_back(message); }
        std::vector<std::string> messages;
    } errors;
    QsciTextControl control;
    KeyChain chain(control);
    chain.SetHandlers(&handlers);
    control.SetKeyChain(&chain);
    control.SetErrorReporter(&errors);
    control.show();
    QTest::keyClick(&control, Qt::Key_X);
    QTest::keyClick(&control, Qt::Key_Y);
    EXPECT_EQ(errors.messages, (std::vector<std::string>{"key failed", "char failed"}));
    EXPECT_EQ(control.GetTextBuffer(), "");
    control.SetKeyChain(nullptr);
}

} // namespace
} // namespace quillbox
