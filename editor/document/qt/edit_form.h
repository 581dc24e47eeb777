// An editor window (TEditForm): one MDI child editing one file in its text control Memo1,
// with the status bar Panel1 under it and the editor's own menus (File, Edit, Format) that
// the frame shows in its menu bar while this editor is active.
#pragma once

#include <QList>
#include <QMdiSubWindow>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "editor/core/virtual_keys.h"

class QAction;
class QMenu;

namespace quillbox {

struct AppState;
class DialogService;
class FrameCommands;
class InputQueue;
class KeyHandlers;
class QsciTextControl;
class TStatusBar;

class TEditForm : public QMdiSubWindow {
    Q_OBJECT
public:
    // The save dialog: given the current file name and filter index, the picked name, or
    // nothing when cancelled. Tests replace the real one.
    using SaveDialog =
        std::function<std::optional<std::string>(const std::string& fileName, int filterIndex)>;

    TEditForm(AppState& state, DialogService& dialogs, FrameCommands& frame, InputQueue& input,
              QWidget* parent = nullptr);
    ~TEditForm() override;

    QsciTextControl* Memo1 = nullptr;
    TStatusBar* Panel1 = nullptr;

    // The window number (the form's Tag), 1 to the number of editors. Setting it does not
    // change the status bar; activation shows it.
    int WindowNumber() const { return tag_; }
    void SetWindowNumber(int n) { tag_ = n; }
    // The panels of a new editor: number n (also made the window number), tab interval,
    // insert mode, word wrap and dirty spaces. Run by the frame's New and by a load.
    void SetNewChildPanels(int n);

    const std::string& FileName() const { return fileName_; }
    std::string Caption() const;

    // The editor's menus, in menu-bar order: File, Edit, Format.
    QList<QMenu*> EditorMenus() const;

    // Document life.
    void Open(const std::string& name);
    void Save1Click();
    void SaveAs1Click();
    bool IsReadOnlyFile(const std::string& name);
    void MakeBackup(const std::string& name);
    void SetBackUpClick();
    bool FormCloseQuery(); // true: the window may close
    void SetMemoMargins();
    void SetSaveDialog(SaveDialog dialog) { saveDialog_ = std::move(dialog); }

    // Status bar and activation.
    void FormActivate();
    void ChkLnCol();
    void Memo1KeyUp(int key, ShiftState shift);
    void Memo1Click();
    void Memo1MouseDown();
    void Panel2Click();
    void Panel4Click();
    void Panel5Click();
    void SetWordWrap();
    // Panel9's click (the boilerplate list); set by whoever provides it.
    std::function<void()> BPlatesClick;

    // Edit menu.
    void Danger1Click();
    void SetDirtySpaces();
    void InsertLine1Click();
    void CtrlTab(); // Edit > Tab Insert (F8; Ctrl+Tab arrives as F8)
    void DeleteLine1Click();

    // The menu items whose check marks follow the shared state.
    QAction* SetBackUp = nullptr;
    QAction* Danger1 = nullptr;
    QAction* TabwoSpaces1 = nullptr;
    QAction* DirtySpaces1 = nullptr;
    QAction* WordWrap1 = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void FormClose();
    void DestroyNow();
    void BuildMenus();
    void ShowInsertMode();
    void ShowDirtySpaces();
    void SetCaption(const std::string& caption);

    AppState& state_;
    DialogService& dialogs_;
    FrameCommands& frame_;
    InputQueue& input_;
    std::string fileName_;
    int tag_ = 0;
    SaveDialog saveDialog_;
    QMenu* file1_ = nullptr;
    QMenu* edit1_ = nullptr;
    QMenu* character1_ = nullptr;
    struct Keys;
    std::unique_ptr<Keys> keys_; // the key handlers of Memo1
};

} // namespace quillbox
