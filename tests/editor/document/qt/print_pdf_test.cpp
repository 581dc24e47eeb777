// SPDX-License-Identifier: GPL-3.0-or-later
// Printing from an editor window into PDF files, read back with pdftotext -layout: the
// pages, their headers and lines as the printer got them, and the document change of Yes.
#include <QApplication>
#include <QFontInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "editor/core/input_queue.h"
#include "editor/document/print_layout.h"
#include "editor/document/qt/editor_window.h"
#include "editor/document/qt/print_target.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/document/qt/qt_printer_channel.h"
#include "tests/editor/support/editor_parts.h"
#include "tests/editor/support/editor_window_probe.h"
#include "tests/editor/support/scripted_dialogs.h"
#include "tests/editor/support/scripted_frame.h"
#include "tests/support/temp_dir.h"

namespace quillbox {
namespace {

using Page = std::vector<std::string>;

// Prints from an editor window into a PDF file in a temporary directory and compares the pages
// read back with those expected. A test opens a text through the window, sets the answers its
// message boxes will need, prints, and takes the pages as lists of lines with the header first.
// The print target in the session decides the file and the paper, and tests of page size change it
// before printing. Further tests cover the target itself, the setup dialog and the preview.
class PrintPdfTest : public ::testing::Test, protected testing::EditorParts {
protected:
    PrintPdfTest() {
        form = new EditorWindow(Context());
        // Stands in for the setup dialog, which would wait for a user: it counts the calls and
        // reports that nothing was chosen.
        Probe(form).SetPrintSetupDialog([this](PrintTarget&) {
            ++setupDialogs;
            return false;
        });
        session.Printing.PdfFile = pdf;
    }
    // The form goes before the base class, whose session and dialogs it was built on.
    ~PrintPdfTest() override { delete form; }

    // P for the window's font on the target's paper, as the printout measures it.
    int LinesPerPageNow() {
        QPrinter printer;
        AimPrinter(session.Printing, printer);
        // Set after AimPrinter, which has aimed the printer at the target's own file; measuring
        // must not write there.
        printer.setOutputFileName(QString::fromStdString(temp / "measure.pdf"));
        QtPrinterChannel channel(printer, form->textControl->font(), form->textControl->Display());
        // The page is measured within a begun job, with the same printer settings and font as a
        // real printout, and the job is then dropped.
        channel.Begin();
        const int p = LinesPerPage(channel.PageHeight(), channel.LineHeight());
        channel.Abort();
        return p;
    }
    // The printed pages as pdftotext lays them out in columns of the 10-point font's
    // 6-point characters: each page's lines, empty ones dropped, the blanks of its left
    // edge and of the right ends taken off.
    std::vector<Page> Pages() const {
        std::string text;
        // The final "-" sends the text to standard output. If the file is missing the text stays
        // empty, and the result is a list without pages.
        if (FILE* p = ::popen(("pdftotext -layout -fixed 6 '" + pdf + "' -").c_str(), "r")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;)
                text.append(buffer, n);
            ::pclose(p);
        }
        std::vector<Page> pages;
        std::istringstream pagesIn(text);
        // pdftotext ends a page with a form feed, so the text is split there.
        for (std::string pageText; std::getline(pagesIn, pageText, '\f');) {
            Page page;
            std::istringstream linesIn(pageText);
            for (std::string line; std::getline(linesIn, line);) {
                // For a line of blanks the search returns npos, and adding one wraps it to 0, so
                // the whole line is erased.
                line.erase(line.find_last_not_of(' ') + 1);
                if (!line.empty()) page.push_back(line);
            }
            // Pages without text do not show in the result. Those kept have a line with a
            // character other than a blank, so an edge is found below.
            if (page.empty()) continue;
            // The page's left edge: the printable area's and the margin's blanks.
            std::size_t edge = std::string::npos;
            // The smallest indentation on the page is the edge. The header begins there, so a line
            // printed further right keeps its distance from it.
            for (const auto& line : page)
                edge = std::min(edge, line.find_first_not_of(' '));
            for (auto& line : page)
                line.erase(0, edge);
            pages.push_back(page);
        }
        return pages;
    }
    // Opens a file holding text, so that the header names it.
    void Open(const std::string& text) {
        testsupport::WriteFile(name, text);
        ASSERT_EQ(form->Open(name), OpenOutcome::Opened);
    }

    // The directory comes before the two paths, which are built from it as the members are
    // initialised in this order.
    testsupport::TempDir temp;
    std::string pdf = temp / "out.pdf";
    std::string name = temp / "notes.txt";
    EditorWindow* form = nullptr;
    int setupDialogs = 0;
};

// The printout's font is the window's at 10 points, as the printer draws it: not the 9.75
// that 10 points rounded to whole pixels at 96 dots per inch make.
TEST_F(PrintPdfTest, TheFontIsPrintedAtTenPoints) {
    QPrinter printer;
    AimPrinter(session.Printing, printer);
    printer.setOutputFileName(QString::fromStdString(temp / "font.pdf"));
    QtPrinterChannel channel(printer, form->textControl->font(), form->textControl->Display());
    channel.Begin();
    // QFontInfo tells the font really used, where the QFont would give the one asked for.
    const QFontInfo printed(channel.PrintFont());
    EXPECT_DOUBLE_EQ(printed.pointSizeF(), 10.0);
    EXPECT_EQ(printed.family(), QFontInfo(form->textControl->font()).family());
    channel.Abort();
}

TEST_F(PrintPdfTest, AnEmptyDocumentPrintsTheHeaderOnly) {
    Open("");
    form->Print();
    // A single page has the file's name as its header, without a page number.
    EXPECT_EQ(Pages(), (std::vector<Page>{{name}}));
}

TEST_F(PrintPdfTest, TheTextPrintsAsTheWindowShowsIt) {
    // The file may hold either encoding, but pdftotext writes UTF-8, so both printouts are
    // compared with these bytes.
    const std::vector<Page> shown{{name, "\xC3\xBCmlaut \xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D"}};
    Open("\xC3\xBCmlaut \xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D"); // UTF-8
    form->Print();
    EXPECT_EQ(Pages(), shown);
    Open("\xFCmlaut \x80 \x93q\x94"); // Windows-1252
    form->Print();
    EXPECT_EQ(Pages(), shown);
}

TEST_F(PrintPdfTest, PLinesFillOnePageAndOneMoreNumbersTwo) {
    const int p = LinesPerPageNow();
    ASSERT_GT(p, 1);
    std::string text;
    Page lines{name};
    for (int i = 1; i <= p; ++i) {
        // The last line ends with a line break too, so the first printout also shows that a break
        // at the very end starts no second page.
        text += "line " + std::to_string(i) + "\r\n";
        lines.push_back("line " + std::to_string(i));
    }
    Open(text);
    form->Print();
    EXPECT_EQ(Pages(), std::vector<Page>{lines});

    Open(text + "last");
    form->Print();
    // With a second page, the first one's header takes a number as well, followed by two blanks.
    lines[0] = "1  " + name;
    EXPECT_EQ(Pages(), (std::vector<Page>{lines, {"2  " + name, "last"}}));
}

TEST_F(PrintPdfTest, ASelectionKeepsItsPlaceAcrossThePage) {
    Open("one two three");
    form->textControl->SetSelection(4, 7);
    // Printing with a selection raises a box, and OK prints the selection.
    dialogs.AnswerBox(MsgResult::OK);
    form->Print();
    // "two" starts at column 4 of its line and is printed behind four blanks, not at the left
    // edge.
    EXPECT_EQ(Pages(), (std::vector<Page>{{name, "    two"}}));

    Open("one two\r\n  three four\r\nfive six");
    // The second line starts at 9, so 15 is its column 6, the second e of "three"; six blanks
    // stand for what comes before. The third line starts at 23, so the selection ends after
    // "five".
    form->textControl->SetSelection(15, 27);
    dialogs.AnswerBox(MsgResult::OK);
    form->Print();
    EXPECT_EQ(Pages(), (std::vector<Page>{{name, "      e four", "five"}}));
}

TEST_F(PrintPdfTest, ALongLineWithEachAnswer) {
    // The line has 85 characters, one more than the 84 that fit.
    const std::string longLine = std::string(84, 'a') + "b";
    Open(longLine + "\r\nend");
    dialogs.AnswerBox(MsgResult::Yes);
    form->Print();
    EXPECT_EQ(Pages(), (std::vector<Page>{{name, std::string(84, 'a'), "--b", "end"}}));
    // Yes breaks the line in the document as well, with "--" before the part carried over.
    EXPECT_EQ(form->textControl->GetTextBuffer(), std::string(84, 'a') + "\r\n--b\r\nend");

    Open(longLine + "\r\nend");
    dialogs.AnswerBox(MsgResult::No);
    form->Print();
    // No leaves the document alone and prints a notice in the line's place, giving its length.
    EXPECT_EQ(Pages(), (std::vector<Page>{{name, "skipped long line, length 85 bytes", "end"}}));
    EXPECT_EQ(form->textControl->GetTextBuffer(), longLine + "\r\nend");

    // The printouts above left a file of this name, which would make the check below fail.
    std::remove(pdf.c_str());
    dialogs.AnswerBox(MsgResult::Cancel);
    form->Print();
    EXPECT_FALSE(std::filesystem::exists(pdf)); // a cancelled printout leaves no file
    EXPECT_EQ(form->textControl->GetTextBuffer(), longLine + "\r\nend");
}

TEST_F(PrintPdfTest, APageTooSmallForNineLinesPrintsOneLineOnEach) {
    session.Printing.PaperWidthPt = 400;
    session.Printing.PaperHeightPt = 100;
    // Even on paper this low a page takes one line of text, so the printout moves on instead of
    // standing still.
    ASSERT_EQ(LinesPerPageNow(), 1);
    Open("a\r\nb\r\nc");
    form->Print();
    EXPECT_EQ(Pages(),
              (std::vector<Page>{{"1  " + name, "a"}, {"2  " + name, "b"}, {"3  " + name, "c"}}));
}

TEST_F(PrintPdfTest, WithNothingToPrintOnPrintAsksWhereFirst) {
    // An empty target needs no setup where the machine has a printer, and the text would then
    // really be printed.
    if (!NeedsPrintSetup({})) GTEST_SKIP() << "this machine has a printer";
    session.Printing.PdfFile.clear();
    Open("text");
    form->Print();
    EXPECT_EQ(setupDialogs, 1);
    EXPECT_TRUE(dialogs.Boxes().empty());
}

TEST_F(PrintPdfTest, ThePrintTargetRoundTripsThroughAPrinter) {
    PrintTarget target;
    target.PdfFile = pdf;
    target.PaperWidthPt = 400;
    target.PaperHeightPt = 100;
    target.Landscape = true;
    QPrinter printer;
    AimPrinter(target, printer);
    const PrintTarget kept = TargetOf(printer);
    EXPECT_EQ(kept.PdfFile, pdf);
    // Landscape does not swap the sides: the width comes back as 400 and the height as 100, to
    // within a point.
    EXPECT_NEAR(kept.PaperWidthPt, 400, 1);
    EXPECT_NEAR(kept.PaperHeightPt, 100, 1);
    EXPECT_TRUE(kept.Landscape);
}

TEST_F(PrintPdfTest, PrintSetupKeepsWhatItsDialogChose) {
    // Puts the real dialog in place of the one that counts.
    Probe(form).SetPrintSetupDialog(
        [](PrintTarget& target) { return RunPrintSetupDialog(nullptr, target); });
    const QSizeF a5 = QPageSize(QPageSize::A5).size(QPageSize::Point);
    session.Printing.PaperWidthPt = a5.width(); // a paper the dialog offers
    session.Printing.PaperHeightPt = a5.height();
    bool shown = false;
    // SetUpPrinter does not return while its dialog is open, so the timer is set beforehand and
    // fires in the dialog's own event loop, where it accepts the dialog unchanged.
    QTimer::singleShot(0, [&shown] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            shown = true;
            dialog->accept();
        }
    });
    Probe(form).SetUpPrinter();
    // Without this the sizes below could match merely because no dialog ever opened.
    EXPECT_TRUE(shown);
    EXPECT_EQ(session.Printing.PdfFile, pdf);
    EXPECT_NEAR(session.Printing.PaperWidthPt, a5.width(), 1);
    EXPECT_NEAR(session.Printing.PaperHeightPt, a5.height(), 1);
}

TEST_F(PrintPdfTest, ThePreviewAsksNothingChangesNothingAndWritesNoFile) {
    const std::string text = "one\r\n" + std::string(90, 'a');
    Open(text);
    // A selection and a line of 90 characters would each raise a question in a printout; the
    // preview has to do without both.
    form->textControl->SetSelection(1, 10);
    int pages = 0;
    QTimer::singleShot(0, [&pages] {
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
            // The pages are counted while the preview is still open, before reject closes it. The
            // count starts at 0, so a preview that is not found fails the test.
            if (auto* widget = preview->findChild<QPrintPreviewWidget*>())
                pages = widget->pageCount();
            preview->reject();
        }
    });
    Probe(form).PreviewPrint();
    EXPECT_EQ(pages, 1); // drawn by the page layout
    EXPECT_TRUE(dialogs.Boxes().empty());
    EXPECT_EQ(form->textControl->GetTextBuffer(), text);
    // The target still names this file, so a preview that printed to it would be noticed.
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_TRUE(frame.errors.empty());
}

} // namespace
} // namespace quillbox
