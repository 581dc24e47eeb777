// SPDX-License-Identifier: GPL-3.0-or-later
// The frame's Tools menu: its items in menu order around the hidden window keys, each
// running one of the tools, the Tool Box shown modally, and the active editor's HTML
// preview and Check HTML.
#include "editor/core/error_reporter.h"
#include "editor/core/qt/on_screen.h"
#include "editor/document/qt/editor_window.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/markup/html_check.h"
#include "editor/shell/qt/frame_window.h"
#include "editor/shell/qt/html_preview.h"
#include "editor/shell/qt/tool_box_dialog.h"
#include "editor/shell/qt/window_keys.h"
#include "editor/shell/shell_texts.h"
#include "editor/shell/tool_texts.h"

#include <QMenu>

namespace quillbox {

namespace {

// Check HTML: tidy over the editor's bytes as it displays them, the findings in the
// editor's list of them; the text stays as it is.
void CheckHtmlIn(EditorWindow& editor) {
    const QsciTextControl& control = *editor.textControl;
    editor.ShowFindings("HtmlFindings", tool_text::kCheckHtmlTitle + editor.Caption(),
                        CheckHtml(control.GetTextBuffer(), control.Display()));
}

} // namespace

void FrameWindow::BuildToolsMenu() {
    using namespace tool_text;
    Tools& tools = frame_.Tools();
    tools_ = new QMenu(QString::fromLatin1(shell_text::kToolsMenu), this);
    tools_->setObjectName(QStringLiteral("ToolsMenu"));
    toolBoxAction = MenuItem(tools_, kToolBoxItem, kToolBoxShortcut, [this] { ShowToolBox(); });
    lastUseAction =
        MenuItem(tools_, kLastUseItem, kLastUseShortcut, [&tools] { tools.RepeatLastUse(); });
    next2LastUseAction = MenuItem(tools_, kNext2LastUseItem, kNext2LastUseShortcut,
                                  [&tools] { tools.RepeatNext2LastUse(); });
    textPagerAction = MenuItem(tools_, kTextPagerItem, kTextPagerShortcut,
                               [&tools] { tools.RunCompanion(Companion::TextPager); });
    clipboardAction =
        MenuItem(tools_, kClipboardItem, kClipboardShortcut, [&tools] { tools.ShowClipboard(); });
    htmlTestAction = MenuItem(tools_, kHtmlTestItem, kHtmlTestShortcut,
                              [this, &tools] { tools.TestHtml(ActiveEditorFileName()); });
    mailerAction = MenuItem(tools_, kMailerItem, kMailerShortcut, [&tools] { tools.RunMailer(); });
    InstallWindowKeys(*this, *tools_, *mdi_, *dialogs_, input_, *this);
    wordCounterAction = MenuItem(tools_, kWordCounterItem, kWordCounterShortcut,
                                 [&tools] { tools.RunCompanion(Companion::WordCounter); });
    directoryPagerAction = MenuItem(tools_, kDirectoryPagerItem, kDirectoryPagerShortcut,
                                    [&tools] { tools.RunCompanion(Companion::DirectoryPager); });
    clockAction = MenuItem(tools_, kClockItem, kClockShortcut, [&tools] { tools.ShowClock(); });
    htmlPreviewAction =
        MenuItem(tools_, kHtmlPreviewItem, kHtmlPreviewShortcut, [this] { ShowHtmlPreview(); });
    checkHtmlAction = MenuItem(tools_, kCheckHtmlItem, kCheckHtmlShortcut, [this] {
        if (EditorWindow* editor = ActiveEditor()) CheckHtmlIn(*editor);
    });

    toolBox_ = new ToolBoxDialog(
        frame_.CurrentSettings().ToolBox,
        [this](const std::string& directory) {
            RunReported(*this, [this, &directory] { frame_.Tools().UseToolBox(directory); });
        },
        this);
}

// Handing the keyboard back has to wait until ShowModal returns, as the dialog needs it until
// then.
void FrameWindow::ShowToolBox() {
    toolBox_->ShowModal();
    GiveKeyboardToActiveEditor();
}

// The preview belongs to its editor and goes with it; it first stands beside the frame.
void FrameWindow::ShowHtmlPreview() {
    EditorWindow* editor = ActiveEditor();
    if (!editor) return;
    auto* preview = editor->findChild<HtmlPreviewWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!preview) {
        preview = new HtmlPreviewWindow(
            *editor->textControl,
            {[editor] { return editor->FileName(); }, [editor] { return editor->Caption(); },
             frame_.Starter(),
             [this](const std::string& page) { OpenNamedFile(page, OpenMode::ReportOnly); },
             *dialogs_, *this},
            editor);
        const QRect beside = frameGeometry();
        preview->resize(preview->width(), beside.height());
        preview->move(beside.right() + 1, beside.top());
        KeepOnFrameScreen(preview, FirstPlace::AsItIs, this);
    }
    preview->show();
    preview->raise();
    GiveKeyboardToActiveEditor();
}

} // namespace quillbox
