// SPDX-License-Identifier: GPL-3.0-or-later
// The HTML preview on the real frame, offscreen: one window per editor from the Tools
// menu's item, a local image drawn, nothing waited for of remote images, links to the
// recording starter and to an editor window, the drawing after typing pauses at the
// scroll place it had, and the caret's line brought into view.
#include "editor/document/qt/editor_window.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/shell/qt/frame_window.h"
#include "editor/shell/qt/html_preview.h"
#include "tests/editor/shell/qt/shown_frame_test.h"
#include "tests/editor/support/editor_window_probe.h"
#include "tests/editor/support/frame_window_probe.h"
#include "tests/editor/support/type_keys.h"
#include "tests/support/temp_dir.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

namespace quillbox {
namespace {

// Opens HTML pages in the real frame and checks what the preview window draws, where it scrolls
// and what its links start. Preview writes the page into the temporary folder, opens it, triggers
// the menu action and finds the resulting window among the editor's direct children. Tests then
// edit through the editor's text control or click in the browser, and read back the browser's
// text, pixels or scroll bar. A drawing after an edit is put off, so WaitForRender has to come
// between the edit and a check of the new text. Programs and message boxes are recorded by the
// base fixture's starter and dialogs.
class HtmlPreviewTest : public testing::ShownFrameTest {
protected:
    // Opens the page (written first) in an editor and its preview from the Tools menu.
    HtmlPreviewWindow* Preview(const std::string& name, const std::string& page) {
        testsupport::WriteFile(temp / name, page);
        frame->OpenNamedFile(temp / name);
        editor = frame->ActiveEditor();
        // A page that did not open gives nullptr, which the caller's ASSERT_NE turns into a
        // stopped test.
        if (!editor) return nullptr;
        Probe(*frame).htmlPreviewAction()->trigger();
        test::DrainEvents();
        return PreviewOf(editor);
    }
    // Gives nullptr when the editor has no preview. The preview is a child object of its editor,
    // which is also why it goes when the editor is destroyed.
    static HtmlPreviewWindow* PreviewOf(EditorWindow* e) {
        return e->findChild<HtmlPreviewWindow*>(QString(), Qt::FindDirectChildrenOnly);
    }
    static std::string Shown(HtmlPreviewWindow* p) {
        return p->browser->toPlainText().toStdString();
    }
    // A real click in the middle of the first place the text is drawn.
    static void ClickText(HtmlPreviewWindow* p, const QString& text) {
        const QTextCursor found = p->browser->document()->find(text);
        ASSERT_FALSE(found.isNull()) << text.toStdString();
        QTextCursor at(p->browser->document());
        // One character past the start puts the point between the first two letters, inside the
        // link and not on its edge. The click does not scroll, so the text must already be in
        // view.
        at.setPosition(found.selectionStart() + 1);
        const QPoint point = p->browser->cursorRect(at).center();
        QTest::mouseClick(p->browser->viewport(), Qt::LeftButton, {}, point);
        test::DrainEvents();
    }
    // Waits for the drawing that typing put off.
    static void WaitForRender(HtmlPreviewWindow* p) {
        // Keeps the event loop running while it waits, which lets the put-off drawing happen;
        // gives up after five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!p->RenderPending(), 5000);
    }

    // The editor of the latest Preview call, or one set by the test itself; the frame's window,
    // not owned here.
    EditorWindow* editor = nullptr;
};

std::string Paragraphs(int n) {
    std::string page = "<html><body>\r\n";
    for (int i = 0; i < n; ++i)
        page += "<p>para " + std::to_string(i) + "</p>\r\n";
    return page + "</body></html>\r\n";
}

TEST_F(HtmlPreviewTest, OneWindowPerEditorTitledWithItsCaption) {
    HtmlPreviewWindow* first = Preview("a.htm", "<p>first</p>");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), "HTML Preview - a.htm");
    EXPECT_EQ(Shown(first), "first");
    // Ctrl+F7 in the editor brings the same window back.
    test::TypeKeys(editor->textControl, "{C-F7}");
    // findChildren looks through the whole tree below the editor, so a second preview would be
    // counted wherever it hung.
    EXPECT_EQ(editor->findChildren<HtmlPreviewWindow*>().size(), 1);
    // The next Preview call overwrites editor, so the first one is kept for the last check.
    EditorWindow* a = editor;
    HtmlPreviewWindow* second = Preview("b.htm", "<p>second</p>");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(Shown(second), "second");
    EXPECT_EQ(PreviewOf(a), first);
}

TEST_F(HtmlPreviewTest, ALocalImageIsDrawnFromThePagesFolder) {
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(temp / "red.png")));
    HtmlPreviewWindow* preview = Preview("pic.htm", "<p>x</p><img src=\"red.png\">");
    ASSERT_NE(preview, nullptr);
    const QImage drawn = preview->browser->viewport()->grab().toImage();
    int reds = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixelColor(x, y) == QColor(Qt::red)) ++reds;
    // The image has 40 x 40 = 1600 pixels; asking for 900 of exactly this red leaves room for some
    // that are drawn differently.
    EXPECT_GE(reds, 30 * 30);
}

TEST_F(HtmlPreviewTest, RemoteImagesGiveNothingAndTheTextShowsAtOnce) {
    std::string page = "<p>before</p>";
    // The host lies in a range reserved for documentation, so a preview that waited for an answer
    // would hold up the text after the images.
    for (int i = 0; i < 20; ++i)
        page += "<img src=\"http://192.0.2.1/" + std::to_string(i) + ".png\">";
    page += "<p>after</p>";
    HtmlPreviewWindow* preview = Preview("remote.htm", page);
    ASSERT_NE(preview, nullptr);
    EXPECT_NE(Shown(preview).find("after"), std::string::npos);
    const QVariant remote = preview->browser->document()->resource(QTextDocument::ImageResource,
                                                                   QUrl("http://192.0.2.1/0.png"));
    // QImage compares by content, so the remote image must have been replaced by the blank one and
    // not merely be missing.
    EXPECT_EQ(remote.value<QImage>(), PreviewBrowser::BlankImage());
}

// Only the page's folder is read: no image comes from the current folder in its place, and
// a pipe named like an image or a style sheet, there or in the page's folder, is never
// opened.
TEST_F(HtmlPreviewTest, ImagesComeFromThePagesFolderAlone) {
    testsupport::TempDir elsewhere;
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(elsewhere / "red.png")));
    // Opening a pipe for reading blocks until something opens it for writing, and nothing here
    // does. A preview that opened one of these three would hang the test.
    ASSERT_EQ(::mkfifo((elsewhere / "pipe.png").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((elsewhere / "pipe.css").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((temp / "here.png").c_str(), 0600), 0);
    // The current folder belongs to the whole process. It is put back right after the preview is
    // made, before the next assertion can leave the test.
    const QString kept = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(elsewhere.Path())));
    HtmlPreviewWindow* preview =
        Preview("alone.htm", "<link rel=\"stylesheet\" href=\"pipe.css\"><p>x</p>"
                             "<img src=\"red.png\"><img src=\"pipe.png\"><img src=\"here.png\">");
    QDir::setCurrent(kept);
    ASSERT_NE(preview, nullptr);
    const QImage drawn = preview->browser->viewport()->grab().toImage();
    // The one red.png lies in the current folder and not beside the page, so a single red pixel
    // means the wrong folder was read.
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            ASSERT_NE(drawn.pixelColor(x, y), QColor(Qt::red)) << x << "," << y;
}

TEST_F(HtmlPreviewTest, LinksGoToTheStarterAndLocalPagesToAnEditor) {
    testsupport::WriteFile(temp / "next.htm", "<p>next page</p>");
    HtmlPreviewWindow* preview =
        Preview("links.htm", "<p><a href=\"notes.txt\">notes</a></p>\r\n"
                             "<p><a href=\"http://example.org/x?a=1\">web</a></p>\r\n"
                             "<p><a href=\"next.htm\">next</a></p>\r\n");
    ASSERT_NE(preview, nullptr);
    ClickText(preview, "notes");
    ClickText(preview, "web");
    // The relative link is resolved against the page's folder, giving the full path of notes.txt,
    // though no such file was written. The web link is passed on unchanged, its query included.
    EXPECT_EQ(starter.starts,
              (std::vector<ProgramStart>{{"xdg-open", {temp / "notes.txt"}, temp.Path()},
                                         {"xdg-open", {"http://example.org/x?a=1"}, temp.Path()}}));
    ClickText(preview, "next");
    // The link to the local page adds no program start; it adds a second editor, which becomes the
    // active one.
    EXPECT_EQ(starter.starts.size(), 2u);
    ASSERT_EQ(frame->Editors().size(), 2u);
    ASSERT_NE(frame->ActiveEditor(), nullptr);
    EXPECT_EQ(frame->ActiveEditor()->FileName(), temp / "next.htm");
    EXPECT_TRUE(dialogs.Boxes().empty());
}

TEST_F(HtmlPreviewTest, ALinkTheDesktopCannotOpenIsSaidSo) {
    HtmlPreviewWindow* preview = Preview("fail.htm", "<a href=\"http://example.org/\">web</a>");
    ASSERT_NE(preview, nullptr);
    starter.FailNext();
    ClickText(preview, "web");
    EXPECT_EQ(dialogs.Boxes(),
              (std::vector<testing::ShownBox>{{"Can't open the link http://example.org/",
                                               MsgKind::Error, mbOK, "Unable to Execute", true}}));
}

TEST_F(HtmlPreviewTest, TypingIsDrawnOnceItPausesAtTheSameScrollPlace) {
    HtmlPreviewWindow* preview = Preview("long.htm", Paragraphs(300));
    ASSERT_NE(preview, nullptr);
    QScrollBar* bar = preview->browser->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // The middle leaves room to move both ways, so a jump up or down after the new drawing would
    // change the value.
    bar->setValue(bar->maximum() / 2);
    const int place = bar->value();
    QsciTextControl& control = *editor->textControl;
    control.SetSelStart(control.LineIndex(2) + 3); // in "<p>para 1", a line above the view
    control.ReplaceSelection("NEW ");
    // Checked before any events run: the drawing is due, but the browser still shows the old text.
    EXPECT_TRUE(preview->RenderPending());
    EXPECT_EQ(Shown(preview).find("NEW"), std::string::npos);
    WaitForRender(preview);
    EXPECT_NE(Shown(preview).find("NEW para 1"), std::string::npos);
    EXPECT_EQ(bar->value(), place);
}

TEST_F(HtmlPreviewTest, AFarCaretMoveBringsItsLineIntoView) {
    HtmlPreviewWindow* preview = Preview("far.htm", Paragraphs(300));
    ASSERT_NE(preview, nullptr);
    QScrollBar* bar = preview->browser->verticalScrollBar();
    EXPECT_EQ(bar->value(), 0);
    QsciTextControl& control = *editor->textControl;
    // Line 201 holds "para 200".
    control.SetSelStart(control.LineIndex(201) + 4);
    test::DrainEvents();
    const QTextCursor found = preview->browser->document()->find(QStringLiteral("para 200"));
    ASSERT_FALSE(found.isNull());
    const QRect place = preview->browser->cursorRect(found);
    EXPECT_TRUE(preview->browser->viewport()->rect().contains(place));
    // A step to the next line leaves the view where it is.
    const int after = bar->value();
    bar->setValue(after - 50);
    control.SetSelStart(control.LineIndex(202));
    test::DrainEvents();
    EXPECT_EQ(bar->value(), after - 50);
}

TEST_F(HtmlPreviewTest, APreviewOpensAtTheCaretsLine) {
    testsupport::WriteFile(temp / "deep.htm", Paragraphs(300));
    frame->OpenNamedFile(temp / "deep.htm");
    editor = frame->ActiveEditor();
    ASSERT_NE(editor, nullptr);
    // The caret is placed before the preview exists, so no caret move can scroll it later; the
    // first drawing has to find the line itself.
    editor->textControl->SetSelStart(editor->textControl->LineIndex(251)); // "para 250"
    Probe(*frame).htmlPreviewAction()->trigger();
    test::DrainEvents();
    HtmlPreviewWindow* preview = PreviewOf(editor);
    ASSERT_NE(preview, nullptr);
    const QTextCursor found = preview->browser->document()->find(QStringLiteral("para 250"));
    ASSERT_FALSE(found.isNull());
    EXPECT_TRUE(preview->browser->viewport()->rect().contains(preview->browser->cursorRect(found)));
}

TEST_F(HtmlPreviewTest, TheCaretsLineAfterAnEditIsFoundInTheNewDrawing) {
    HtmlPreviewWindow* preview = Preview("edit.htm", Paragraphs(300));
    ASSERT_NE(preview, nullptr);
    QsciTextControl& control = *editor->textControl;
    control.SetSelStart(control.GetTextLength());
    // Goes in after the closing html tag, at the very end. The words are not in the old drawing,
    // so the place to scroll to can be found only once the new one is made.
    control.ReplaceSelection("<p>the end</p>\r\n");
    EXPECT_TRUE(preview->RenderPending());
    WaitForRender(preview);
    const QTextCursor found = preview->browser->document()->find(QStringLiteral("the end"));
    ASSERT_FALSE(found.isNull());
    EXPECT_TRUE(preview->browser->viewport()->rect().contains(preview->browser->cursorRect(found)));
}

TEST_F(HtmlPreviewTest, CtrlF7OpensTheActiveEditorsPreviewAndLeavesTheKeyboardThere) {
    testsupport::WriteFile(temp / "key.htm", "<p>by key</p>");
    frame->OpenNamedFile(temp / "key.htm");
    editor = frame->ActiveEditor();
    ASSERT_NE(editor, nullptr);
    test::TypeKeys(editor->textControl, "{C-F7}x");
    HtmlPreviewWindow* preview = PreviewOf(editor);
    ASSERT_NE(preview, nullptr);
    // The x typed after the shortcut is already in the editor, at the caret before the first tag,
    // but not yet drawn.
    EXPECT_EQ(Shown(preview), "by key");
    EXPECT_EQ(editor->textControl->GetTextBuffer(), "x<p>by key</p>");
}

TEST_F(HtmlPreviewTest, ASavedTitleFollowsTheNewName) {
    HtmlPreviewWindow* preview = Preview("old.htm", "<p>x</p>");
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowTitle(), "HTML Preview - old.htm");
    const std::string renamed = temp / "new.htm";
    // Stands in for the save dialog and answers with the new path; the lambda holds its own copy
    // of the name.
    Probe(editor).SetSaveDialog([renamed](const std::string&, int) { return renamed; });
    editor->textControl->ReplaceSelection("y");
    editor->SaveAs();
    test::DrainEvents();
    EXPECT_EQ(preview->windowTitle(), "HTML Preview - new.htm");
}

TEST_F(HtmlPreviewTest, TheLineMarksChangeNothingDrawn) {
    // The page has line breaks inside a paragraph, inside preformatted text and between table
    // cells, where an added mark could easily bring in a space or a line.
    const std::string page =
        "<h1>Head</h1>\r\n<p>One <b>two</b>\r\nthree</p>\r\n<pre>a\r\n  b</pre>\r\n"
        "<table><tr><td>c</td>\r\n<td>d</td></tr></table>\r\n";
    HtmlPreviewWindow* preview = Preview("marks.htm", page);
    ASSERT_NE(preview, nullptr);
    // A bare document given the same page is the reference: equal plain text means the marks added
    // no characters.
    QTextDocument plain;
    plain.setHtml(QString::fromStdString(page));
    EXPECT_EQ(Shown(preview), plain.toPlainText().toStdString());
}

TEST_F(HtmlPreviewTest, ClosingTheEditorTakesItsPreviewAlong) {
    HtmlPreviewWindow* preview = Preview("gone.htm", "<p>x</p>");
    ASSERT_NE(preview, nullptr);
    // A QPointer turns null when its object is destroyed, so it can be tested after the close,
    // when the plain pointers may dangle.
    QPointer<HtmlPreviewWindow> watched(preview);
    QPointer<EditorWindow> closed(editor);
    editor->close();
    test::DrainEvents();
    // Objects given to deleteLater are not destroyed by an ordinary processEvents call, so their
    // deletion is delivered here by name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    EXPECT_TRUE(watched.isNull());
}

} // namespace
} // namespace quillbox
