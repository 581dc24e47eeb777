// SPDX-License-Identifier: GPL-3.0-or-later
// Check HTML on the real frame offscreen: Shift+F7 lists the active page's findings in its
// editor's list, at the line and column the status bar shows; the text stays as it was; a
// jump puts the caret there; the list follows an edit above and goes with its editor.
#include "editor/document/qt/editor_window.h"
#include "editor/document/qt/findings_window.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/document/qt/status_bar.h"
#include "editor/shell/qt/frame_window.h"
#include "tests/editor/shell/qt/shown_frame_test.h"
#include "tests/editor/support/editor_window_probe.h"
#include "tests/editor/support/frame_window_probe.h"
#include "tests/editor/support/type_keys.h"
#include "tests/support/temp_dir.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace quillbox {
namespace {

// Line 3 holds a tab and an "é" before its fault, line 4 a sound paragraph.
constexpr const char* kPage = "<!DOCTYPE html>\r\n"
                              "<html><head><title>T</title></head><body>\r\n"
                              "<p>\t\xC3\xA9 <img src=\"a.png\"></p>\r\n"
                              "<p>x</p>\r\n"
                              "</body></html>\r\n";

class CheckHtmlTest : public testing::ShownFrameTest {
protected:
    EditorWindow* OpenPage(const std::string& text) {
        const std::string name = temp / "page.htm";
        std::ofstream(name, std::ios::binary) << text;
        frame->OpenNamedFile(name);
        test::DrainEvents();
        return frame->ActiveEditor();
    }
    static FindingsWindow* Findings(EditorWindow* editor) {
        return editor->findChild<FindingsWindow*>("HtmlFindings");
    }
    static QStringList Lines(FindingsWindow* w) {
        QStringList lines;
        for (int i = 0; i < w->list->count(); ++i)
            lines << w->list->item(i)->text();
        return lines;
    }
    static std::string LineColumn(EditorWindow* editor) {
        return Probe(editor).statusBar()->lineColumn->Caption();
    }
};

TEST_F(CheckHtmlTest, ShiftF7ListsTheFaultsAndLeavesTheText) {
    EditorWindow* editor = OpenPage(kPage);
    ASSERT_NE(editor, nullptr);
    test::TypeKeys(editor->textControl, "{S-F7}");
    FindingsWindow* w = Findings(editor);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle().toStdString(), "Check HTML - " + editor->Caption());
    EXPECT_EQ(Lines(w), (QStringList{"3:8  Warning: <img> lacks \"alt\" attribute"}));
    EXPECT_EQ(editor->textControl->GetTextBuffer(), kPage);
    EXPECT_FALSE(editor->textControl->Modified());
    EXPECT_FALSE(editor->textControl->CanUndo());
}

// A page that is no UTF-8 is shown, and checked, as Windows-1252: its "é" is one byte.
TEST_F(CheckHtmlTest, AWindows1252PageCountsItsBytes) {
    std::string page = kPage;
    page.replace(page.find("\xC3\xA9"), 2, "\xE9");
    EditorWindow* editor = OpenPage(page);
    Probe(*frame).checkHtmlAction()->trigger();
    ASSERT_NE(Findings(editor), nullptr);
    EXPECT_EQ(Lines(Findings(editor)),
              (QStringList{"3:7  Warning: <img> lacks \"alt\" attribute"}));
    QTest::keyClick(Findings(editor)->list, Qt::Key_Return);
    EXPECT_EQ(LineColumn(editor), " 3 : 7");
}

TEST_F(CheckHtmlTest, EnterPutsTheCaretThereAndTheStatusBarAgrees) {
    EditorWindow* editor = OpenPage(kPage);
    frame->activateWindow();
    Probe(*frame).checkHtmlAction()->trigger();
    FindingsWindow* w = Findings(editor);
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w->list, Qt::Key_Return);
    EXPECT_EQ(LineColumn(editor), " 3 : 8");
    EXPECT_EQ(editor->textControl->GetSelStart(), editor->textControl->LineIndex(2) + 7);
    EXPECT_EQ(frame->ActiveEditor(), editor);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(CheckHtmlTest, AnEditAboveShiftsTheListUntilTheNextCheck) {
    EditorWindow* editor = OpenPage(kPage);
    Probe(*frame).checkHtmlAction()->trigger();
    FindingsWindow* w = Findings(editor);
    ASSERT_NE(w, nullptr);
    // The jump hands the keyboard to the editor: a line end typed at the start of the
    // finding's line moves it down.
    QTest::keyClick(w->list, Qt::Key_Return);
    test::TypeKeys(editor->textControl, "{Home}{Enter}");
    EXPECT_EQ(editor->textControl->GetSelStart(), editor->textControl->LineIndex(3));
    EXPECT_EQ(Lines(w), (QStringList{"4:8  Warning: <img> lacks \"alt\" attribute"}));
    QTest::keyClick(w->list, Qt::Key_Return);
    EXPECT_EQ(LineColumn(editor), " 4 : 8");

    // The fault mended, the next check finds nothing, in the same window.
    const int img = editor->textControl->LineIndex(3) + 12;
    editor->textControl->ReplaceRange(img, img, " alt=\"a\"");
    Probe(*frame).checkHtmlAction()->trigger();
    EXPECT_EQ(Findings(editor), w);
    EXPECT_EQ(Lines(w), (QStringList{"No errors or warnings."}));
}

TEST_F(CheckHtmlTest, EachEditorHasItsListAndItGoesWithIt) {
    EditorWindow* first = OpenPage(kPage);
    Probe(*frame).checkHtmlAction()->trigger();
    QPointer<FindingsWindow> w = Findings(first);
    ASSERT_FALSE(w.isNull());
    frame->NewChild();
    test::DrainEvents();
    EditorWindow* second = frame->ActiveEditor();
    ASSERT_NE(second, first);
    Probe(*frame).checkHtmlAction()->trigger();
    ASSERT_NE(Findings(second), nullptr);
    EXPECT_NE(Findings(second), w.data());
    EXPECT_EQ(Lines(w), (QStringList{"3:8  Warning: <img> lacks \"alt\" attribute"}));

    QPointer<EditorWindow> closed = first;
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    test::DrainEvents();
    EXPECT_TRUE(closed.isNull());
    EXPECT_TRUE(w.isNull());
}

} // namespace
} // namespace quillbox
