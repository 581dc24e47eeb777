// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests see of an editor window beyond what other areas need: its status bar, its
// dialogs, its menu items and its pop-up menu.
#pragma once

#include "editor/document/qt/editor_window.h"

#include <utility>

namespace quillbox::testing {

// Hands tests the inner parts of an EditorWindow and runs its commands directly, without going
// through a menu or a click. It keeps no state but a reference to the window: getters read the
// window's member at the time of the call, and the commands pass straight on to the method of the
// same name. Tests normally get one through Probe, and the window must outlive it.
class EditorWindowProbe {
public:
    explicit EditorWindowProbe(EditorWindow& w) : w_(w) {}
    auto* statusBar() const { return w_.statusBar; }
    // Read afresh on each call, so the same probe sees a dialog the window sets later.
    auto* findDialog() const { return w_.findDialog; }
    auto* replaceDialog() const { return w_.replaceDialog; }
    auto* autoBackupAction() const { return w_.autoBackupAction; }
    auto* dangerAction() const { return w_.dangerAction; }
    auto* tabInsertAction() const { return w_.tabInsertAction; }
    auto* dirtySpacesAction() const { return w_.dirtySpacesAction; }
    auto* wordWrapAction() const { return w_.wordWrapAction; }
    auto* colourMarkupAction() const { return w_.colourMarkupAction; }
    auto* findAgainAction() const { return w_.findAgainAction; }
    auto* undoAction() const { return w_.undoAction; }
    auto* redoAction() const { return w_.redoAction; }
    auto* cutAction() const { return w_.cutAction; }
    auto* copyAction() const { return w_.copyAction; }
    auto* copyAllAction() const { return w_.copyAllAction; }
    auto* pasteAction() const { return w_.pasteAction; }
    auto* deleteAction() const { return w_.deleteAction; }
    auto* popUpMenu() const { return w_.popUpMenu; }
    auto* popUpUndoAction() const { return w_.popUpUndoAction; }
    auto* popUpRedoAction() const { return w_.popUpRedoAction; }
    auto* popUpCutAction() const { return w_.popUpCutAction; }
    auto* popUpCopyAction() const { return w_.popUpCopyAction; }
    auto* popUpCopyAllAction() const { return w_.popUpCopyAllAction; }
    auto* popUpPasteAction() const { return w_.popUpPasteAction; }
    auto* popUpFindAction() const { return w_.popUpFindAction; }
    auto* formatMenu() const { return w_.formatMenu_; }
    // Lends the bare pointer; the window's spelling_ keeps ownership, so callers must not delete
    // it.
    auto* spelling() const { return w_.spelling_.get(); }

    // What the window's own menus, panels and mouse hooks run.
    template <class... Args> void SetSaveDialog(Args&&... a) {
        // Forwarding keeps temporaries as temporaries, so an argument that can only be moved still
        // gets through, and the probe need not name the parameter types.
        w_.SetSaveDialog(std::forward<Args>(a)...);
    }
    template <class... Args> void SetFontDialog(Args&&... a) {
        w_.SetFontDialog(std::forward<Args>(a)...);
    }
    template <class... Args> void SetPrintSetupDialog(Args&&... a) {
        w_.SetPrintSetupDialog(std::forward<Args>(a)...);
    }
    void ToggleAutoBackup() { w_.ToggleAutoBackup(); }
    void ToggleMarkupColours() { w_.ToggleMarkupColours(); }
    void OnInsertModeClicked() { w_.OnInsertModeClicked(); }
    void RefreshLineColumn() { w_.RefreshLineColumn(); }
    void Undo() { w_.Undo(); }
    void Paste() { w_.Paste(); }
    void PreviewPrint() { w_.PreviewPrint(); }
    void SetUpPrinter() { w_.SetUpPrinter(); }

private:
    // Being a reference, it ties a probe to one window for good; probes can be copied but not
    // assigned.
    EditorWindow& w_;
};

} // namespace quillbox::testing

namespace quillbox {

// Follows the pointer at once, so w must not be null. The probe comes back by value and can be
// used within one expression, as in Probe(w).Undo().
inline testing::EditorWindowProbe Probe(EditorWindow* w) {
    return testing::EditorWindowProbe(*w);
}

} // namespace quillbox
