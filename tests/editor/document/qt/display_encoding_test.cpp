// SPDX-License-Identifier: GPL-3.0-or-later
// A document shown as UTF-8 or as Windows-1252 on the real QScintilla control, offscreen:
// what the control shows, where the caret may stand, what a key takes and types, the
// clipboard and the limit. The document's bytes and offsets stay as they are.
#include "editor/document/qt/qsci_text_control.h"
#include "editor/input/default_actions.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QMimeData>
#include <gtest/gtest.h>

#include "tests/editor/document/qt/typing_engine_fixture.h"

namespace quillbox {
namespace {

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

class DisplayTest : public ::testing::Test {
protected:
    DisplayTest() {
        control.onRefused = [this] { ++refusals; };
    }
    QsciTextControl control;
    int refusals = 0;
};

TEST_F(DisplayTest, ANewDocumentIsUtf8) {
    EXPECT_EQ(control.Display(), DisplayEncoding::Utf8);
    control.ReplaceSelection("\xC3\xBC");
    EXPECT_EQ(control.text(), Utf8("ü"));
}

TEST_F(DisplayTest, TheControlShowsTheBytesAsTheirEncodingsCharacters) {
    struct Case {
        const char* name;
        std::string bytes;
        DisplayEncoding display;
        QString shown;
    } cases[] = {
        {"utf8", "\xC3\xBCmlaut\r\n\xE2\x82\xAC 5", DisplayEncoding::Utf8, Utf8("ümlaut\r\n€ 5")},
        {"windows1252", "\xFCmlaut\r\n\x80 5 \x93q\x94", DisplayEncoding::Windows1252,
         Utf8("ümlaut\r\n€ 5 “q”")},
        {"ascii", "plain", DisplayEncoding::Utf8, Utf8("plain")},
    };
    for (const auto& c : cases) {
        control.LoadText(c.bytes);
        EXPECT_EQ(control.Display(), c.display) << c.name;
        EXPECT_EQ(control.text(), c.shown) << c.name;
        EXPECT_EQ(control.GetTextBuffer(), c.bytes) << c.name;
        EXPECT_EQ(control.GetTextLength(), static_cast<int>(c.bytes.size())) << c.name;
    }
}

// What the screen shows: a Windows-1252 file draws the same glyphs as the same text in
// UTF-8, and not those of its bytes read as Latin-1 (the euro sign's byte is a control
// code there) nor those of UTF-8 bytes read one by one.
TEST_F(DisplayTest, BothDisplaysDrawTheSameGlyphsForTheSameText) {
    const auto drawn = [](const std::string& bytes) {
        QsciTextControl shown;
        shown.resize(400, 80);
        shown.LoadText(bytes);
        shown.show();
        QCoreApplication::processEvents();
        return shown.viewport()->grab().toImage();
    };
    const QImage utf8 = drawn("\xC3\xBCmlaut \xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D");
    EXPECT_EQ(drawn("\xFCmlaut \x80 \x93q\x94"), utf8);
    EXPECT_NE(drawn("\xFCmlaut \xC2\x80 \xC2\x93q\xC2\x94"), utf8); // Latin-1's reading
    EXPECT_NE(drawn("\xC3\x83\xC2\xBCmlaut \xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D"), utf8); // "Ã¼"
}

TEST_F(DisplayTest, OffsetsCountTheDocumentsBytesUnderEitherDisplay) {
    // The same layout of lines, once in each encoding: "ü" is two bytes in one, one in
    // the other, and every offset follows the bytes.
    struct Case {
        std::string bytes;
        int secondLine, length, lineLength;
    } cases[] = {
        {"a\xC3\xBC\r\n\xC3\xBC\xC3\xBCx", 5, 10, 5},
        {"a\xFC\r\n\xFC\xFCx\x80", 4, 8, 4},
    };
    for (const auto& c : cases) {
        control.LoadText(c.bytes);
        EXPECT_EQ(control.LineIndex(1), c.secondLine) << c.bytes;
        EXPECT_EQ(control.GetTextLength(), c.length) << c.bytes;
        EXPECT_EQ(control.LineLength(c.secondLine), c.lineLength) << c.bytes;
        EXPECT_EQ(control.LineFromChar(c.secondLine), 1) << c.bytes;
        EXPECT_EQ(control.GetLine(1), c.bytes.substr(static_cast<std::size_t>(c.secondLine)));
        control.SetSelStart(c.length);
        EXPECT_EQ(control.GetSelStart(), c.length) << c.bytes;
        control.SetSelection(1, c.secondLine);
        EXPECT_EQ(control.GetSelText(),
                  c.bytes.substr(1, static_cast<std::size_t>(c.secondLine) - 1));
        control.ReplaceSelection("-");
        EXPECT_EQ(control.GetTextBuffer(),
                  "a-" + c.bytes.substr(static_cast<std::size_t>(c.secondLine)));
        EXPECT_EQ(control.GetSelStart(), 2) << c.bytes;
    }
}

TEST_F(DisplayTest, TheCaretNeverStopsInsideAUtf8Character) {
    control.LoadText("a\xE2\x82\xAC"
                     "b"); // a € b
    struct Case {
        int from, to, caret;
    } cases[] = {
        {0, 2, 4},            // moving right: to the character's end
        {0, 3, 4}, {5, 3, 1}, // moving left: to its start
        {4, 2, 1}, {0, 1, 1}, // between characters it stays
        {0, 4, 4},
    };
    for (const auto& c : cases) {
        control.SetSelStart(c.from);
        control.SetSelStart(c.to);
        EXPECT_EQ(control.GetSelStart(), c.caret) << c.from << " -> " << c.to;
    }
    control.SetSelection(2, 3); // inside: the whole character
    EXPECT_EQ(control.GetSelStart(), 1);
    EXPECT_EQ(control.GetSelLength(), 3);
    control.SetSelStart(1);
    control.SetSelLength(1);
    EXPECT_EQ(control.GetSelText(), "\xE2\x82\xAC");

    control.SetSelStart(1);
    DefaultKeyAction(control, vk::Right, 0);
    EXPECT_EQ(control.GetSelStart(), 4);
    DefaultKeyAction(control, vk::Left, 0);
    EXPECT_EQ(control.GetSelStart(), 1);
    DefaultKeyAction(control, vk::Right, ssShift);
    EXPECT_EQ(control.GetSelLength(), 3);
}

TEST_F(DisplayTest, BackspaceAndDeleteTakeAWholeCharacter) {
    struct Case {
        std::string bytes;
        int caret;
        bool backspace;
        std::string after;
        int caretAfter;
    } cases[] = {
        {"a\xC3\xBC"
         "b",
         3, true, "ab", 1},
        {"a\xC3\xBC"
         "b",
         1, false, "ab", 1},
        {"\xF0\x9F\x98\x80", 4, true, "", 0},
        {"\xF0\x9F\x98\x80", 0, false, "", 0},
        {"\xC3\xBC\r\nx", 4, true, "\xC3\xBCx", 2}, // CR LF still goes as one
        {"a\xFC"
         "b",
         2, true, "ab", 1}, // Windows-1252: one byte each
        {"a\xFC"
         "b",
         1, false, "ab", 1},
    };
    for (const auto& c : cases) {
        control.LoadText(c.bytes);
        control.SetSelStart(c.caret);
        if (c.backspace)
            DefaultCharAction(control, 8);
        else
            DefaultKeyAction(control, vk::Delete, 0);
        EXPECT_EQ(control.GetTextBuffer(), c.after) << c.bytes << " at " << c.caret;
        EXPECT_EQ(control.GetSelStart(), c.caretAfter) << c.bytes << " at " << c.caret;
    }
}

TEST_F(DisplayTest, TheClipboardCarriesTheDisplayEncoding) {
    struct Case {
        std::string bytes;
        QString text;
    } cases[] = {
        {"\xC3\xBC \xE2\x82\xAC", Utf8("ü €")},
        {"\xFC \x80\xA0\xFF", Utf8("ü €\u00A0ÿ")},
    };
    for (const auto& c : cases) {
        control.LoadText(c.bytes);
        control.SelectAll();
        control.CopyToClipboard();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.text);
        control.ClearSelection();
        control.PasteFromClipboard();
        EXPECT_EQ(control.GetTextBuffer(), c.bytes);
    }
    // What Windows-1252 lacks comes in as "?".
    control.LoadText("\xFC");
    QGuiApplication::clipboard()->setText(Utf8("łü"));
    control.SetSelStart(0);
    control.PasteFromClipboard();
    EXPECT_EQ(control.GetTextBuffer(), "?\xFC\xFC");
    EXPECT_EQ(control.text(), Utf8("?üü"));
}

// A drop, which Scintilla inserts itself, comes in as a paste does: in the display
// encoding (what Windows-1252 lacks as "?"), with CR LF line ends.
TEST_F(DisplayTest, ADropComesInAsAPasteDoes) {
    const auto drop = [this](const QString& text) {
        QMimeData data;
        data.setText(text);
        const QPoint at(1, 1);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(control.viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(control.viewport(), &move);
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(control.viewport(), &dropped);
    };
    control.resize(300, 100);
    control.show();
    control.LoadText("\xFC");
    drop(Utf8("ł€\n"));
    EXPECT_EQ(control.GetTextBuffer(), "?\x80\r\n\xFC");
    EXPECT_EQ(control.text(), Utf8("?€\r\nü")); // shown as it is kept
    control.LoadText("x");
    drop(Utf8("ł\n"));
    EXPECT_EQ(control.GetTextBuffer(), "\xC5\x82\r\nx");
}

TEST_F(DisplayTest, TheLimitCountsBytes) {
    // Windows-1252: a full document of one-byte "ü"s, held by Scintilla in twice the bytes.
    control.LoadText(std::string(kMaxDocumentBytes - 1, '\xFC'));
    control.SetSelStart(control.GetTextLength());
    DefaultCharAction(control, 0xFC);
    EXPECT_EQ(control.GetTextLength(), kMaxDocumentBytes);
    DefaultCharAction(control, 'x');
    EXPECT_EQ(control.GetTextLength(), kMaxDocumentBytes);
    EXPECT_EQ(refusals, 1);

    // UTF-8: a character of two bytes where one is left goes in not at all.
    control.LoadText(std::string(kMaxDocumentBytes - 1, 'a'));
    control.SetSelStart(control.GetTextLength());
    control.Keys().TypeCharacter(U'\u00FC');
    EXPECT_EQ(control.GetTextLength(), kMaxDocumentBytes - 1);
    EXPECT_EQ(refusals, 2);
}

TEST_F(DisplayTest, ControlCodesAndInvalidBytesShowAsMarks) {
    // Scintilla's marks stand for them: a byte that is no UTF-8, a control code, and the
    // control code an undefined Windows-1252 byte stands for.
    const auto mark = [this](const char* held) {
        char shown[16] = {};
        control.SendScintilla(QsciScintillaBase::SCI_GETREPRESENTATION, held, shown);
        return std::string(shown);
    };
    EXPECT_EQ(mark("\xFC"), "xFC");
    EXPECT_EQ(mark("\x02"), "STX");
    EXPECT_FALSE(mark("\xC2\x81").empty());
}

// Typing, through the real key events and the typing engine.
class TypedDisplayTest : public testing::ScreenFixture {
protected:
    TypedDisplayTest() {
        control.onRefused = [this] { ++refusals; };
    }
    int refusals = 0;
};

TEST_F(TypedDisplayTest, ATypedCharacterGoesInAsTheDisplaysBytes) {
    session.DangerMode = true; // the display's bytes raw, byte by byte through the chain
    struct Case {
        const char* name;
        std::string document;
        const char* typed;
        std::string after;
        int refused;
    } cases[] = {
        {"utf8", "a|", "ü", "a\xC3\xBC|", 0},
        {"utf8Euro", "a|", "€", "a\xE2\x82\xAC|", 0},
        {"windows1252", "\xFC|", "ü", "\xFC\xFC|", 0},
        {"windows1252Euro", "\xFC|", "€", "\xFC\x80|", 0},
        {"windows1252Lacks", "\xFC|", "ł", "\xFC|", 1},
    };
    for (const auto& c : cases) {
        refusals = 0;
        Load(c.document);
        test::TypeKeys(&control, Utf8(c.typed));
        EXPECT_EQ(Shown(), c.after) << c.name;
        EXPECT_EQ(refusals, c.refused) << c.name;
    }
    // A character of two bytes is one undo step.
    Load("a|");
    control.SetModified(false);
    test::TypeKeys(&control, Utf8("ü"));
    control.UndoLast();
    EXPECT_EQ(Shown(), "a|");
}

TEST_F(TypedDisplayTest, OutsideDangerModeTheyGoInToo) {
    Load("a|");
    test::TypeKeys(&control, Utf8("üx"));
    EXPECT_EQ(Shown(), "a\xC3\xBCx|");
    EXPECT_EQ(refusals, 0);
}

TEST_F(TypedDisplayTest, AnInputMethodsCommitStringGoesInAsTyped) {
    struct Case {
        const char* name;
        const char* fileName;
        const char* committed;
        std::string after;
    } cases[] = {
        {"page", "/t/page.htm", "üł", "a&uuml;&#322;|b"},
        {"rtf", "/t/letter.rtf", "€ł", "a\\'80\\u322?|b"},
        {"text", "/t/notes.txt", "é€", "a\xC3\xA9\xE2\x82\xAC|b"},
    };
    for (const auto& c : cases) {
        control.fileName = [&c] { return std::string(c.fileName); };
        Load("a|b");
        QInputMethodEvent commit;
        commit.setCommitString(Utf8(c.committed));
        QCoreApplication::sendEvent(&control, &commit);
        EXPECT_EQ(Shown(), c.after) << c.name;
        // The committed characters are a run of typing: one undo step.
        control.UndoLast();
        EXPECT_EQ(Shown(), "a|b") << c.name;
    }
    EXPECT_EQ(refusals, 0);
}

// A character above ASCII joins the run of typing it follows, and the one after it joins
// too, inserted or typed over: one undo takes the word back.
TEST_F(TypedDisplayTest, AWordWithALetterBeyondAsciiUndoesAtOnce) {
    struct Case {
        const char* name;
        bool overwrite;
        const char* typed;
        std::string before, after;
    } cases[] = {
        {"inserted", false, "caf\xC3\xA9s", "|", "caf\xC3\xA9s|"},
        {"typedOver", true, "caf\xC3\xA9s", "|abcdefg", "caf\xC3\xA9s|fg"},
        {"asciiTypedOver", true, "xyz", "|abcdef", "xyz|def"},
    };
    for (const auto& c : cases) {
        control.fileName = [] { return std::string("/t/notes.txt"); };
        session.OverwriteMode = c.overwrite;
        Load(c.before);
        test::TypeKeys(&control, Utf8(c.typed));
        EXPECT_EQ(Shown(), c.after) << c.name;
        control.UndoLast();
        EXPECT_EQ(control.GetTextBuffer(), testing::FromShown(c.before).text) << c.name;
        EXPECT_FALSE(control.CanUndo()) << c.name;
    }
}

TEST_F(TypedDisplayTest, AnOverwritingKeyTakesAWholeCharacter) {
    session.OverwriteMode = true;
    Load("a|\xE2\x82\xAC"
         "b");
    Type("x");
    EXPECT_EQ(Shown(), "ax|b");
    Load("a|\x80"
         "b");
    Type("x");
    EXPECT_EQ(Shown(), "ax|b");
}

} // namespace
} // namespace quillbox
