// SPDX-License-Identifier: GPL-3.0-or-later
// An editor window's Search menu: its Find and Replace dialogs and Go To Line, over the
// search commands (editor/document/search_commands).
#include "editor/document/qt/editor_window.h"

#include <QAction>

#include "editor/document/qt/qsci_text_control.h"
#include "editor/document/qt/search_dialog.h"

namespace quillbox {

// Makes the two search dialogs and carries their button presses to the search commands. A press
// runs inside RunReported; the method it calls reads the dialog's fields, passes them with a new
// SearchContextNow to the free function of the same name, and refreshes the line and column panel.
// The dialog pointers are null until this has run, so it comes before any search or Show call.
void EditorWindow::BuildSearchDialogs() {
    findDialog = new SearchDialog(SearchDialog::Kind::Find, this);
    findDialog->onButton = [this](ReplaceButton) {
        RunReported(context_.frame, [this] { FindFromDialog(); });
    };
    replaceDialog = new SearchDialog(SearchDialog::Kind::Replace, this);
    replaceDialog->onButton = [this](ReplaceButton button) {
        RunReported(context_.frame, [this, button] { ReplaceFromDialog(button); });
    };
}

SearchContext EditorWindow::SearchContextNow() {
    return {*textControl, context_.settings, context_.dialogs, context_.input,
            textControl->Display()};
}

void EditorWindow::ShowFindDialog() {
    findDialog->SetFindText(context_.settings.FindAgain);
    findDialog->ShowModeless();
    findAgainAction->setEnabled(true);
}

// The line and column panel follows the caret a search or replacement moved.
void EditorWindow::FindFromDialog() {
    // The quillbox:: prefix is needed: inside the class the plain name finds this method, not the
    // free function.
    quillbox::FindFromDialog(SearchContextNow(), {findDialog->FindText(), findDialog->Options()});
    RefreshLineColumn();
}

void EditorWindow::FindAgain() {
    // Reads the Find dialog's fields even while it is hidden, so text typed there counts without
    // another press of its button.
    FindFromDialog();
}

void EditorWindow::ShowReplaceDialog() {
    replaceDialog->SetFindText(context_.settings.Find4Replace);
    replaceDialog->SetReplaceText(context_.settings.ReplaceText);
    replaceDialog->ShowModeless();
}

void EditorWindow::ReplaceFromDialog(ReplaceButton button) {
    quillbox::ReplaceFromDialog(SearchContextNow(),
                                {replaceDialog->FindText(), replaceDialog->ReplaceText(),
                                 replaceDialog->Options(), button});
    RefreshLineColumn();
}

void EditorWindow::GoToLine() {
    // The panel is refreshed only when the command reports true.
    if (quillbox::GoToLine(*textControl, context_.dialogs)) RefreshLineColumn();
}

} // namespace quillbox
