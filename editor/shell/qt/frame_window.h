// FrameWindow: the MDI frame window. It holds the editor windows, owns the settings, the
// session and what else every editor shares for the whole run, opens files (command line, File
// menu, open dialog with history), merges the active editor's menus into its menu bar, and writes
// the settings when it closes.
#pragma once

#include "editor/core/frame_commands.h"
#include "editor/core/session.h"
#include "editor/core/settings_state.h"
#include "editor/document/qt/editor_window.h"
#include "editor/document/typing_engine.h"
#include "editor/markup/boilerplates.h"
#include "editor/shell/qt/open_dialog.h"
#include "editor/shell/qt/qt_dialogs.h"
#include "editor/shell/settings.h"

#include <QMainWindow>
#include <functional>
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
class EditorWindow;
class ErrorWindow;

class FrameWindow : public QMainWindow, public FrameCommands, public SettingsHost {
    Q_OBJECT
public:
    struct Options {
        std::string settingsPath;            // QUILLBOX.SET
        std::vector<std::string> parameters; // the command line after the program name
    };
    // dialogs and input outlive the frame. With no dialogs the frame uses its own Qt ones.
    FrameWindow(Options options, InputQueue& input, DialogService* dialogs = nullptr,
                QWidget* parent = nullptr);
    ~FrameWindow() override;

    Settings& CurrentSettings() { return settings_; }
    Session& CurrentSession() { return session_; }
    const TypingState& Typing() const { return typing_; }
    DialogService& Dialogs() { return *dialogs_; }
    ToolBoxLists& ToolBox() { return settings_.ToolBox; }
    QMdiArea* MdiArea() const { return mdi_; }
    // The editors in the window system's child order (front to back).
    std::vector<EditorWindow*> Editors() const;
    EditorWindow* ActiveEditor() const;

    // Set by main after the error window exists: where ShowError shows errors.
    void SetErrorWindow(ErrorWindow* window) { errorWindow_ = window; }
    void ShowError(const std::string& message);

    // The Tools menu, between Window and Help (null until there is one).
    void SetToolsMenu(QMenu* menu);

    // The open dialog and the way it is run (tests put a scripted one in).
    OpenDialogState& OpenFileDialog() { return openDialog_; }
    using OpenDialogRunner =
        std::function<std::optional<OpenDialogResult>(const OpenDialogState&, QWidget*)>;
    void SetOpenDialogRunner(OpenDialogRunner runner) { runOpenDialog_ = std::move(runner); }

    // Commands and their menu items.
    void OnActivated(); // every activation; only the first does anything
    void OpenNamedFile(const std::string& name, OpenMode mode = OpenMode::AskAgain);
    void Tile();
    void Cascade();
    void ArrangeIcons();
    void ShowAbout();
    void OnApplicationActivated();

    QMenu* fileMenu = nullptr;
    QMenu* windowMenu = nullptr;
    QMenu* helpMenu = nullptr;
    QAction* newAction = nullptr;
    QAction* openAction = nullptr;
    QAction* exitAction = nullptr;
    QAction* tileAction = nullptr;
    QAction* cascadeAction = nullptr;
    QAction* arrangeIconsAction = nullptr;
    QAction* aboutAction = nullptr;

    // FrameCommands.
    void NewChild() override;
    void OpenChild() override;
    void Exit() override;
    std::optional<std::string> RePromptOpen() override;
    int EditorCount() const override;
    void RenumberAbove(int n) override;
    void ActivatePreviousChild() override;

    // SettingsHost.
    FrameBounds Bounds() const override;
    void SetBounds(const FrameBounds& bounds) override;
    void SetOpenDialogHistory(const std::vector<std::string>& history) override;
    void SetOpenDialogFileName(const std::string& name) override;

signals:
    // After the frame's first activation has run (also when it failed).
    void FirstActivationDone();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void HookApplication();
    void BuildMenus();
    void MergeMenus();
    void FillWindowMenu();
    void RunFirstActivation();
    EditorWindow* CreateEditor();
    void CleanOldOpenFiles();
    void AddToHistory(const std::string& name);
    std::optional<OpenDialogResult> ShowOpenDialog();
    bool CloseQuery();
    bool WriteSettings();

    Options options_;
    Settings settings_;
    Session session_;
    TypingState typing_;
    QtDialogs qtDialogs_;
    DialogService* dialogs_;
    InputQueue& input_;
    Boilerplates boilerplates_;
    bool firstActivation_ = true;
    OpenDialogState openDialog_;
    OpenDialogRunner runOpenDialog_;
    QMdiArea* mdi_ = nullptr;
    QMenu* tools_ = nullptr;
    ErrorWindow* errorWindow_ = nullptr;
};

} // namespace quillbox
