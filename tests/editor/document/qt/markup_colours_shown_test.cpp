// SPDX-License-Identifier: GPL-3.0-or-later
// The markup in colour on the real text control, offscreen: the styles its bytes take, the
// colours drawn, the lines after an edit that changes the state they start in, and the
// colours of a disabled control.
#include "editor/document/line_styles.h"
#include "editor/document/markup_colours.h"
#include "editor/document/qt/qsci_text_control.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <string>

namespace quillbox {
namespace {

class MarkupColoursShown : public ::testing::Test {
protected:
    void SetUp() override {
        control.fileName = [this] { return fileName; };
        control.resize(600, 200);
        control.show();
    }
    void Show(const std::string& text) {
        control.LoadText(text);
        QCoreApplication::processEvents();
    }
    // The class of the byte at an offset, as its style says.
    MarkupClass ClassAt(int offset) const {
        return ClassOfStyle(static_cast<int>(control.SendScintilla(
            QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(offset))));
    }
    // The classes of the bytes [from, from + n) as letters (. text, t tag, a attribute,
    // v value, r reference, c comment, w control word, b brace, h hidden, f footnote mark).
    std::string Classes(int from, int n) const {
        std::string letters;
        for (int at = from; at < from + n; ++at)
            letters += ".tavrcwbhf"[static_cast<int>(ClassAt(at))];
        return letters;
    }
    Rgb Fore(MarkupClass c) const {
        const long bgr = control.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE,
                                               static_cast<unsigned long>(StyleOf(c, false)));
        return {static_cast<std::uint8_t>(bgr & 0xFF), static_cast<std::uint8_t>(bgr >> 8 & 0xFF),
                static_cast<std::uint8_t>(bgr >> 16 & 0xFF)};
    }
    Rgb Back() const {
        const long bgr = control.SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, 0UL);
        return {static_cast<std::uint8_t>(bgr & 0xFF), static_cast<std::uint8_t>(bgr >> 8 & 0xFF),
                static_cast<std::uint8_t>(bgr >> 16 & 0xFF)};
    }

    std::string fileName = "page.htm";
    QsciTextControl control;
};

TEST_F(MarkupColoursShown, APagesBytesTakeTheStylesOfTheirClasses) {
    control.SetMarkupColours(true);
    const std::string line = R"(<b class="x">hi</b> &amp; <!-- c -->)";
    Show(line + "\r\nnext");
    // A space has the style of the byte before it.
    EXPECT_EQ(Classes(0, static_cast<int>(line.size())), "tttaaaaaavvvt..tttttrrrrrrcccccccccc");
    EXPECT_EQ(Classes(static_cast<int>(line.size()) + 2, 4), "....");

    control.SetMarkupColours(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(Classes(0, static_cast<int>(line.size())), std::string(line.size(), '.'));
}

TEST_F(MarkupColoursShown, AnRtfDocumentIsReadByTheRtfRules) {
    fileName = "help.rtf";
    control.SetMarkupColours(true);
    const std::string line = R"({\uldb Go}{\v id} <b>)";
    Show(line);
    EXPECT_EQ(Classes(0, static_cast<int>(line.size())), "bwwwwww..bbwwwhhbb...");
    // Renamed a page, the same text is read as HTML once the control is told again.
    fileName = "help.htm";
    control.SetMarkupColours(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(Classes(0, static_cast<int>(line.size())), std::string(18, '.') + "ttt") << "HTML";
}

// A comment or a hidden group that runs over lines: an edit that ends or opens it on its
// first line restyles the lines after it. (A line end has the text's style.)
TEST_F(MarkupColoursShown, AnEditThatChangesALinesEndStateRestylesTheLinesAfter) {
    const auto all = [this] {
        QCoreApplication::processEvents();
        return Classes(0, control.GetTextLength());
    };
    control.SetMarkupColours(true);
    Show("a <!-- b\r\nc\r\nd -->e\r\nf");
    EXPECT_EQ(all(), "..cccccc..c..ccccc....");

    control.ReplaceRange(8, 8, " -->"); // the comment ends on its first line
    EXPECT_EQ(all(), "..cccccccccc..........."
                     "...");

    control.UndoLast();
    EXPECT_EQ(all(), "..cccccc..c..ccccc....");

    control.ReplaceRange(2, 3, "x"); // no comment opens: "x!--"
    EXPECT_EQ(all(), std::string(22, '.'));

    control.ReplaceRange(2, 3, "<"); // it opens again
    EXPECT_EQ(all(), "..cccccc..c..ccccc....");

    fileName = "help.rtf";
    control.SetMarkupColours(true);
    Show("{\\v a\r\nb}c");
    EXPECT_EQ(all(), "bwwwh..hb.");
    control.ReplaceRange(1, 4, "");
    EXPECT_EQ(all(), "b....b.");
}

// The tag's hue is drawn where the tag stands, and nowhere in the text beside it.
TEST_F(MarkupColoursShown, TheColoursAreDrawn) {
    control.SetMarkupColours(true);
    Show("<b>xxxxxx</b>");
    const QImage shown = control.viewport()->grab().toImage();
    const int height =
        static_cast<int>(control.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL));
    const auto xOf = [&](long position) {
        return static_cast<int>(
            control.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, position));
    };
    const auto bluish = [&](int from, int to) {
        int count = 0;
        for (int y = 0; y < height; ++y)
            for (int x = from; x < to; ++x) {
                const QColor c = shown.pixelColor(x, y);
                count += c.blue() > c.red() + 60;
            }
        return count;
    };
    EXPECT_GT(bluish(xOf(0), xOf(3)), 10);  // <b>
    EXPECT_EQ(bluish(xOf(3), xOf(9)), 0);   // the text
    EXPECT_GT(bluish(xOf(9), xOf(13)), 10); // </b>
}

// A disabled control's markup reads on its background as well as its text does, and looks
// greyed beside the enabled colours.
TEST_F(MarkupColoursShown, ADisabledControlHasItsOwnColours) {
    control.SetMarkupColours(true);
    Show("<b>x</b>");
    const Rgb enabled = Fore(MarkupClass::Tag);
    control.setEnabled(false);
    const Rgb disabled = Fore(MarkupClass::Tag);
    EXPECT_NE(disabled, enabled);
    const Rgb text = Fore(MarkupClass::Text);
    for (int c = 1; c < kMarkupClasses; ++c)
        EXPECT_GE(ContrastRatio(Fore(static_cast<MarkupClass>(c)), Back()),
                  std::min(4.5, ContrastRatio(text, Back())) - 1e-9)
            << c;
    EXPECT_EQ(disabled, MarkupColour(MarkupClass::Tag, Back(), text, false));
    control.setEnabled(true);
    EXPECT_EQ(Fore(MarkupClass::Tag), enabled);
}

// A font picked for the window goes to every style; the colours stay.
TEST_F(MarkupColoursShown, AFontKeepsTheColours) {
    control.SetMarkupColours(true);
    Show("<b>x</b>");
    const Rgb tag = Fore(MarkupClass::Tag);
    QFont font("Liberation Serif");
    font.setPointSize(15);
    font.setItalic(true);
    control.setFont(font);
    EXPECT_EQ(Fore(MarkupClass::Tag), tag);
    const auto style = static_cast<unsigned long>(StyleOf(MarkupClass::Tag, true));
    EXPECT_EQ(control.SendScintilla(QsciScintillaBase::SCI_STYLEGETITALIC, style), 1);
    EXPECT_EQ(control.SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZEFRACTIONAL, style),
              control.SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZEFRACTIONAL, 0UL));
}

} // namespace
} // namespace quillbox
