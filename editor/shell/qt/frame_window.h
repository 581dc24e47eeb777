// SPDX-License-Identifier: GPL-3.0-or-later
// FrameWindow: the MDI frame window. It holds the editor windows and the frame's rules
// (Frame: the shared state, opening files, the history, closing), runs the open dialog,
// merges the active editor's menus into its menu bar, and turns activation and closing
// into calls of the rules.
#pragma once

#include "editor/core/frame_commands.h"
#include "editor/document/qt/editor_window.h"
#include "editor/shell/frame.h"
#include "editor/shell/qt/open_dialog.h"
#include "editor/shell/qt/qt_dialogs.h"

#include <QMainWindow>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace quillbox {

class DialogService;
class InputQueue;
namespace testing {
class FrameWindowProbe;
}

class EditorWindow;
class ErrorWindow;
class HelpViewer;
class ToolBoxDialog;

class FrameWindow : public QMainWindow, public FrameCommands, private FrameView {
    Q_OBJECT
public:
    using Options = FrameOptions;
    // dialogs and input outlive the frame. With no dialogs the frame uses its own Qt ones.
    FrameWindow(Options options, InputQueue& input, DialogService* dialogs = nullptr,
                QWidget* parent = nullptr);
    ~FrameWindow() override;

    Settings& CurrentSettings() { return frame_.CurrentSettings(); }
    Session& CurrentSession() { return frame_.CurrentSession(); }
    const TypingState& Typing() { return frame_.Typing(); }
    HelpViewer& Help() { return *help_; }
    ToolBoxDialog& ToolBoxWindow() { return *toolBox_; }
    ToolBoxLists& ToolBox() { return frame_.CurrentSettings().ToolBox; }
    QMdiArea* MdiArea() const { return mdi_; }
    // The editors in the window system's child order (front to back).
    std::vector<EditorWindow*> Editors() const;
    EditorWindow* ActiveEditor() const;
    // The active editor's file name; empty with no active editor, or an untitled one.
    std::string ActiveEditorFileName() const;

    // Set by main after the error window exists: where ShowError shows errors.
    void SetErrorWindow(ErrorWindow* window) { errorWindow_ = window; }
    void ShowError(const std::string& message) override;

    // The open dialog and the way it is run (tests put a scripted one in).
    OpenDialogState& OpenFileDialog() { return frame_.OpenFileDialog(); }
    using OpenDialogRunner =
        std::function<std::optional<OpenDialogResult>(const OpenDialogState&, QWidget*)>;
    void SetOpenDialogRunner(OpenDialogRunner runner) { runOpenDialog_ = std::move(runner); }

    // Commands and their menu items.
    void OnActivated(); // every activation; only the first does anything
    void OpenNamedFile(const std::string& name, OpenMode mode = OpenMode::AskAgain) {
        frame_.OpenNamedFile(name, mode);
    }
    void Tile();
    void Cascade();
    void ArrangeIcons();
    void ShowAbout();
    void OnApplicationActivated();
    // Before the run ends at once (a termination signal): every editor's unsaved text is
    // written and flushed, and every copy a save made needless is gone.
    void KeepUnsavedTexts();
    // Before the run ends at once at the end of a session: the settings, written as an
    // exit writes them but with no close query; a failure goes to the standard error, as
    // no box can wait for an answer.
    void WriteSettingsAtEnd();

    // "&ToolBox...": the Tool Box, modally.
    void ShowToolBox();
    // "HTML Pre&view": the active editor's preview window, made the first time.
    void ShowHtmlPreview();

    // FrameCommands.
    void NewChild() override;
    void NewChildHolding(const std::string& text) override;
    void OpenChild() override;
    void Exit() override;
    std::optional<std::string> RePromptOpen() override { return frame_.RePromptOpen(); }
    int EditorCount() const override { return frame_.EditorCount(); }
    void RenumberAbove(int n) override { frame_.RenumberAbove(n); }
    void ActivatePreviousChild() override;

    // The frame's place, as the settings keep it.
    FrameBounds Bounds() const override;
    void SetBounds(const FrameBounds& bounds) override;
    // A box from the event loop: the rescue store's notices come from the writer's thread.
    void ShowLater(const MessageRequest& request) override;

signals:
    // After the frame's first activation has run (also when it failed).
    void FirstActivationDone();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Files dragged onto the frame (or an editor in it) open as if picked in the open
    // dialog.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    friend class testing::FrameWindowProbe;
    // Opens dropped files once the drop is over.
    void OpenDroppedSoon(const std::vector<std::string>& files);

    // The frame's menus and items (the Tools menu's visible items in menu order).
    QMenu* fileMenu = nullptr;
    QMenu* windowMenu = nullptr;
    QMenu* helpMenu = nullptr;
    QAction* newAction = nullptr;
    QAction* openAction = nullptr;
    QAction* exitAction = nullptr;
    QAction* tileAction = nullptr;
    QAction* cascadeAction = nullptr;
    QAction* arrangeIconsAction = nullptr;
    QAction* contentsAction = nullptr;
    QAction* searchHelpAction = nullptr;
    QAction* aboutAction = nullptr;
    QAction* toolBoxAction = nullptr;
    QAction* lastUseAction = nullptr;
    QAction* next2LastUseAction = nullptr;
    QAction* textPagerAction = nullptr;
    QAction* clipboardAction = nullptr;
    QAction* htmlTestAction = nullptr;
    QAction* mailerAction = nullptr;
    QAction* wordCounterAction = nullptr;
    QAction* directoryPagerAction = nullptr;
    QAction* clockAction = nullptr;
    QAction* htmlPreviewAction = nullptr;
    QAction* checkHtmlAction = nullptr;

    void HookApplication();
    void BuildMenus();
    // The Tools menu's items around the hidden window keys (frame_tools.cpp).
    void BuildToolsMenu();
    QAction* MenuItem(QMenu* menu, const char* caption, const char* shortcut,
                      std::function<void()> handler);
    void MergeMenus();
    void FillWindowMenu();
    EditorWindow* NewEditorWindow();
    bool WriteSettings();
    void GiveKeyboardToActiveEditor();

    // FrameView.
    Document& CreateEditor() override;
    std::vector<Document*> Documents() const override;
    void Activate(Document& document) override;
    std::optional<OpenDialogResult> RunOpenDialog(const OpenDialogState& state) override;
    std::optional<FrameScreen> ScreenOfFrame() const override;

    QtDialogs qtDialogs_;
    DialogService* dialogs_;
    InputQueue& input_;
    Frame frame_;
    OpenDialogRunner runOpenDialog_;
    QMdiArea* mdi_ = nullptr;
    QMenu* tools_ = nullptr;
    ErrorWindow* errorWindow_ = nullptr;
    HelpViewer* help_ = nullptr;
    std::unique_ptr<Spelling> spelling_; // the spelling check of the run
    ToolBoxDialog* toolBox_ = nullptr;
    // The normal place of a frame restored maximised, until it has shown maximised and left it.
    std::optional<QRect> restoredNormalPlace_;
    bool restoredShownMaximized_ = false;
};

} // namespace quillbox
