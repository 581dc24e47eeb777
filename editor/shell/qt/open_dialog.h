// SPDX-License-Identifier: GPL-3.0-or-later
// OpenFileDialog: the frame's file-open dialog ("Open Disk File"), shared by every open
// command. It keeps the file name, the filter index and the history drop-down between
// runs. Run shows a non-native QFileDialog whose file-name box is an editable drop-down
// holding the history; the files it answers are those the name box names.
#pragma once

#include "editor/shell/open_files.h"

#include <QFileDialog>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QFileDialog;
class QWidget;

namespace quillbox {

class DialogService;
struct Settings;

// The dialog's window. Accepting takes the names in the name box (typed, picked from the
// history or written there by a click in the file list), each under the folder shown: a
// folder is entered, a name that is no file is refused with a message, and otherwise the
// dialog closes with those files.
class OpenDialogWindow : public QFileDialog {
public:
    OpenDialogWindow(QWidget* parent, DialogService& dialogs);
    // The full paths of the files picked, once accepted.
    const std::vector<std::string>& PickedFiles() const { return picked_; }
    void accept() override;

private:
    DialogService& dialogs_;
    std::vector<std::string> picked_;
};

// The dialog's filter texts, in order.
QStringList OpenFilterTexts();

// Builds the dialog for state (not shown), at the size the settings keep; its refusals go through
// dialogs. The file-name drop-down is the returned dialog's child named "historyCombo".
OpenDialogWindow* BuildOpenDialog(const OpenDialogState& state, QWidget* parent,
                                  DialogService& dialogs, const Settings& settings);

// Runs the dialog modally, keeping its size in settings; nothing when cancelled.
std::optional<OpenDialogResult> RunOpenDialog(const OpenDialogState& state, QWidget* parent,
                                              DialogService& dialogs, Settings& settings);

} // namespace quillbox
