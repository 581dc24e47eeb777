// The text control on the real QScintilla widget, offscreen.
#include "editor/document/qt/qsci_text_control.h"

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace quillbox {
namespace {

class TextControlTest : public ::testing::Test {
protected:
    void Load(const std::string& text) { memo.LoadText(text); }
    QsciTextControl memo;
};

TEST_F(TextControlTest, LineOperationsCountCrLfAsTwo) {
    struct Case {
        std::string text;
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
        EXPECT_EQ(memo.GetLineCount(), c.lineCount) << c.text;
        EXPECT_EQ(memo.LinesCount(), c.linesCount) << c.text;
        for (std::size_t l = 0; l < c.lineIndex.size(); ++l)
            EXPECT_EQ(memo.LineIndex(static_cast<int>(l)), c.lineIndex[l]) << c.text << " " << l;
        EXPECT_EQ(memo.LineIndex(-1), -1);
    }
}

TEST_F(TextControlTest, OffsetsLinesAndLengths) {
    Load("ab\r\ncde\r\n\r\nf");
    struct Case {
        int offset, line, length;
    } cases[] = {{0, 0, 2}, {2, 0, 2}, {3, 0, 2}, {4, 1, 3}, {7, 1, 3}, {9, 2, 0}, {11, 3, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(memo.LineFromChar(c.offset), c.line) << c.offset;
        EXPECT_EQ(memo.LineLength(c.offset), c.length) << c.offset;
    }
    EXPECT_EQ(memo.GetLine(1), "cde");
    EXPECT_EQ(memo.GetLine(2), "");
    EXPECT_EQ(memo.GetLine(4), "");
    EXPECT_EQ(memo.GetTextLength(), 12);
}

TEST_F(TextControlTest, LinesAndSelectionsAreCutTo255) {
    Load(std::string(300, 'x') + "\r\ny");
    EXPECT_EQ(memo.GetLine(0), std::string(255, 'x'));
    memo.SelectAll();
    EXPECT_EQ(memo.GetSelLength(), 303);
    EXPECT_EQ(memo.GetSelText(), std::string(255, 'x'));
}

TEST_F(TextControlTest, SelectionOperations) {
    Load("hello\r\nworld");
    memo.SetSelStart(100);
    EXPECT_EQ(memo.GetSelStart(), 12); // clamped to the text
    memo.SetSelStart(2);
    memo.SetSelLength(3);
    EXPECT_EQ(memo.GetSelText(), "llo");
    memo.SetSelStart(-1); // only empties it
    EXPECT_EQ(memo.GetSelLength(), 0);
    EXPECT_EQ(memo.GetSelStart(), 5);
    memo.SetSelection(7, 9);
    EXPECT_EQ(memo.GetSelText(), "wo");
    memo.SetSelection(-1, -1);
    EXPECT_EQ(memo.GetSelLength(), 0);
    EXPECT_EQ(memo.GetSelStart(), 9);
    memo.SetSelection(0, 5);
    memo.ReplaceSelection("bye");
    EXPECT_EQ(memo.GetTextBuffer(), "bye\r\nworld");
    EXPECT_EQ(memo.GetSelStart(), 3);
    memo.SetSelection(3, 5);
    memo.ClearSelection();
    EXPECT_EQ(memo.GetTextBuffer(), "byeworld");
    memo.ClearSelection(); // empty selection: nothing goes
    EXPECT_EQ(memo.GetTextBuffer(), "byeworld");
}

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
        memo.LinesDelete(c.line);
        EXPECT_EQ(memo.GetTextBuffer(), c.after) << c.text << " " << c.line;
    }
    Load("ab\r\ncd");
    memo.LinesInsert(1, "new");
    EXPECT_EQ(memo.GetTextBuffer(), "ab\r\nnew\r\ncd");
    memo.LinesInsert(0, "top");
    EXPECT_EQ(memo.GetTextBuffer(), "top\r\nab\r\nnew\r\ncd");
}

TEST_F(TextControlTest, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    memo.SetTextBuffer(all);
    EXPECT_EQ(memo.GetTextLength(), 256);
    EXPECT_EQ(memo.GetTextBuffer(), all);
    Load(all);
    EXPECT_EQ(memo.GetTextBuffer(), all);
    memo.SetSelection(0, 1);
    memo.ReplaceSelection(std::string("\0\xE9\x80", 3));
    EXPECT_EQ(memo.GetTextBuffer().substr(0, 3), std::string("\0\xE9\x80", 3));
    for (int b = 32; b < 256; ++b) {
        Load("");
        memo.DefaultCharAction(b);
        ASSERT_EQ(memo.GetTextBuffer(), std::string(1, static_cast<char>(b))) << b;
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
        memo.SetSelection(c.selStart, c.selStart + c.selLength);
        memo.DefaultCharAction(c.ch);
        EXPECT_EQ(memo.GetTextBuffer(), c.after) << c.text << " " << c.ch;
        EXPECT_EQ(memo.GetSelStart(), c.caret) << c.text << " " << c.ch;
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
        memo.SetSelStart(c.caret);
        memo.DefaultKeyAction(c.key, c.shift);
        EXPECT_EQ(memo.GetTextBuffer(), c.after) << c.text << " key " << c.key;
        EXPECT_EQ(memo.GetSelStart(), c.selStart) << c.text << " key " << c.key;
        EXPECT_EQ(memo.GetSelLength(), c.selLength) << c.text << " key " << c.key;
    }
}

TEST_F(TextControlTest, TheDocumentNeverGrowsPastTheLimit) {
    const std::string nearlyFull(kMaxDocumentBytes - 1, 'x');
    Load(nearlyFull);
    memo.SetSelStart(memo.GetTextLength());
    memo.DefaultCharAction(13); // CR LF would pass it
    EXPECT_EQ(memo.GetTextLength(), kMaxDocumentBytes - 1);
    memo.DefaultCharAction('y');
    EXPECT_EQ(memo.GetTextLength(), kMaxDocumentBytes);
    memo.DefaultCharAction('z');
    memo.ReplaceSelection("more");
    memo.LinesInsert(0, "");
    EXPECT_EQ(memo.GetTextBuffer(), nearlyFull + "y");

    QGuiApplication::clipboard()->setText("pasted");
    memo.PasteFromClipboard();
    EXPECT_EQ(memo.GetTextLength(), kMaxDocumentBytes);
    // Replacing a selection by as many bytes still fits.
    memo.SetSelection(0, 6);
    memo.PasteFromClipboard();
    EXPECT_EQ(memo.GetTextBuffer().substr(0, 7), "pastedx");
    memo.SetTextBuffer(std::string(kMaxDocumentBytes + 1, 'q'));
    EXPECT_EQ(memo.GetTextLength(), kMaxDocumentBytes);
}

TEST_F(TextControlTest, ModifiedAndUndo) {
    Load("abc");
    EXPECT_FALSE(memo.Modified());
    EXPECT_FALSE(memo.CanUndo()); // a load is no undo step
    memo.SetSelStart(3);
    memo.ReplaceSelection("d");
    EXPECT_TRUE(memo.Modified());
    EXPECT_TRUE(memo.CanUndo());
    memo.SetModified(false);
    EXPECT_FALSE(memo.Modified());
    memo.SetModified(true);
    EXPECT_TRUE(memo.Modified());
    memo.UndoLast();
    EXPECT_EQ(memo.GetTextBuffer(), "abc");
}

TEST_F(TextControlTest, TheClipboardCarriesLatin1AndPastesCrLf) {
    Load("caf\xE9\r\n");
    memo.SetSelection(0, 4);
    memo.CopyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("café"));
    memo.CutToClipboard();
    EXPECT_EQ(memo.GetTextBuffer(), "\r\n");
    QGuiApplication::clipboard()->setText(QString::fromUtf8("na\u00efve\nline"));
    memo.SetSelStart(0);
    memo.PasteFromClipboard();
    EXPECT_EQ(memo.GetTextBuffer(), "na\xEFve\r\nline\r\n");
}

TEST_F(TextControlTest, SendCharAndSendKeyActAtOnce) {
    Load("ab");
    memo.SetSelStart(2);
    memo.SendChar('c');
    memo.SendKey(vk::Left);
    memo.SendChar(13);
    EXPECT_EQ(memo.GetTextBuffer(), "ab\r\nc");
    memo.PostChar('!');
    EXPECT_EQ(memo.GetTextBuffer(), "ab\r\nc"); // not yet: queued
    QCoreApplication::processEvents();
    EXPECT_EQ(memo.GetTextBuffer(), "ab\r\n!c");
}

TEST_F(TextControlTest, QScintillasOwnKeysAreGone) {
    memo.show();
    memo.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&memo));
    memo.setFocus();
    Load("abc");
    memo.SetSelStart(1);
    QTest::keyClick(&memo, Qt::Key_A, Qt::ControlModifier); // no select-all of its own
    EXPECT_EQ(memo.GetSelLength(), 0);
    QTest::keyClick(&memo, Qt::Key_Tab);
    EXPECT_EQ(memo.GetTextBuffer(), "a\tbc");
    EXPECT_EQ(QApplication::focusWidget(), &memo);
}

TEST_F(TextControlTest, SettingsOfTheEditor) {
    EXPECT_FALSE(memo.isUtf8());
    EXPECT_EQ(memo.eolMode(), QsciScintilla::EolWindows);
    EXPECT_EQ(memo.wrapMode(), QsciScintilla::WrapNone);
    EXPECT_EQ(memo.font().family(), "Courier New");
    // 13 pixels as drawn: Scintilla takes its size in points, so a pixel-sized font
    // alone would come out as the smallest size.
    EXPECT_EQ(QFontInfo(memo.font()).pixelSize(), 13);
    EXPECT_GE(memo.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0L), 13);
    // A tab byte shows as a mark; spaces stay blank.
    EXPECT_EQ(memo.SendScintilla(QsciScintillaBase::SCI_GETVIEWWS),
              QsciScintillaBase::SCWS_VISIBLEALWAYS);
    EXPECT_EQ(memo.SendScintilla(QsciScintillaBase::SCI_GETWHITESPACESIZE), 0);
    memo.resize(300, 200);
    memo.show();
    memo.LoadText(std::string(2000, 'x'));
    QCoreApplication::processEvents();
    EXPECT_TRUE(memo.horizontalScrollBar()->isVisible());
    EXPECT_TRUE(memo.verticalScrollBar()->isVisible());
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
    control.SetKeyHandlers(&handlers);
    control.SetErrorReporter(&errors);
    control.show();
    QTest::keyClick(&control, Qt::Key_X);
    QTest::keyClick(&control, Qt::Key_Y);
    EXPECT_EQ(errors.messages, (std::vector<std::string>{"key failed", "char failed"}));
    EXPECT_EQ(control.GetTextBuffer(), "");
    control.SetKeyHandlers(nullptr);
}

} // namespace
} // namespace quillbox
