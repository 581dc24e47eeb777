// An editor window (EditorWindow): one MDI child editing one file in its text control textControl,
// with the status bar under it and the editor's own menus (File, Edit, Format) that
// the frame shows in its menu bar while this editor is active.
#pragma once

#include <QList>
#include <QMdiSubWindow>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "editor/core/virtual_keys.h"
#include "editor/document/editor_context.h"

class QAction;
class QMenu;

namespace quillbox {

class KeyHandlers;
class QsciTextControl;
class StatusBar;

// How an open ends: the file is loaded; the load failed and the window is already gone
// (a file among several, or from the command line); or the load failed, the user gave up
// asking for another file, and the window closed.
enum class OpenOutcome { Opened, Failed, GaveUp };
// Whether a failed load asks for another file (a single open) or just reports it.
enum class OpenMode { AskAgain, ReportOnly };

class EditorWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    // The save dialog: given the current file name and filter index, the picked name, or
    // nothing when cancelled. Tests replace the real one.
    using SaveDialog =
        std::function<std::optional<std::string>(const std::string& fileName, int filterIndex)>;

    explicit EditorWindow(const EditorContext& context, QWidget* parent = nullptr);
    ~EditorWindow() override;

    QsciTextControl* textControl = nullptr;
    StatusBar* statusBar = nullptr;

    // The window number, 1 to the number of editors. Setting it does not
    // change the status bar; activation shows it.
    int WindowNumber() const { return windowNumber_; }
    void SetWindowNumber(int n) { windowNumber_ = n; }
    // The panels of a new editor: number n (also made the window number), tab interval,
    // insert mode, word wrap and dirty spaces. Run by the frame's New and by a load.
    void ShowNewWindowPanels(int n);

    const std::string& FileName() const { return fileName_; }
    std::string Caption() const;

    // The editor's menus, in menu-bar order: File, Edit, Format.
    QList<QMenu*> EditorMenus() const;

    // Document life.
    OpenOutcome Open(const std::string& name, OpenMode mode = OpenMode::AskAgain);
    void Save();
    void SaveAs();
    bool IsReadOnlyFile(const std::string& name);
    void MakeBackup(const std::string& name);
    void ToggleAutoBackup();
    bool CloseQuery(); // true: the window may close
    void SetTextMargins();
    void SetSaveDialog(SaveDialog dialog) { saveDialog_ = std::move(dialog); }

    // Status bar and activation.
    void OnActivated();
    void RefreshLineColumn();
    void OnKeyUp(int key, ShiftState shift);
    void OnTextClicked();
    void OnTextMouseDown();
    void OnLineColumnClicked();
    void OnPreviousWindowClicked();
    void OnInsertModeClicked();
    void ToggleWordWrap();
    // The boilerplate button's click (the boilerplate list); set by the frame.
    std::function<void()> ShowBoilerplateList;

    // Edit menu.
    void ToggleDanger();
    void ToggleDirtySpaces();
    void InsertEmptyLine();
    void StartTabInsert(); // Edit > Tab Insert (F8; Ctrl+Tab arrives as F8)
    void DeleteCaretLine();

    // The menu items whose check marks follow the session and the settings.
    QAction* autoBackupAction = nullptr;
    QAction* dangerAction = nullptr;
    QAction* tabInsertAction = nullptr;
    QAction* dirtySpacesAction = nullptr;
    QAction* wordWrapAction = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void OnClosed();
    void DestroyNow();
    void BuildMenus();
    void ShowInsertMode();
    void ShowDirtySpaces();
    void SetCaption(const std::string& caption);

    EditorContext context_;
    Settings& settings_;
    Session& session_;
    DialogService& dialogs_;
    FrameCommands& frame_;
    std::string fileName_;
    int windowNumber_ = 0;
    bool renumberOnClose_ = true; // a window whose load was given up had no number
    SaveDialog saveDialog_;
    QMenu* fileMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* formatMenu_ = nullptr;
    struct Keys;
    std::unique_ptr<Keys> keys_; // the key handlers of textControl
};

} // namespace quillbox
