// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's save dialog, "Save File to Disk".
#pragma once

#include <QFileDialog>
#include <QStringList>

#include <optional>
#include <string>

namespace quillbox {

class DialogService;
struct Settings;

// The dialog's window. Accepting takes the name in the name box under the folder shown (as
// the open dialog does): a folder is entered; a name in a folder that does not exist is
// refused; a new file is created and an existing one replaced only after a Yes. The
// messages go through dialogs.
class SaveDialogWindow : public QFileDialog {
public:
    SaveDialogWindow(QWidget* parent, DialogService& dialogs);
    // The full path picked, once accepted.
    const std::string& PickedFile() const { return picked_; }
    void accept() override;

private:
    DialogService& dialogs_;
    std::string picked_;
};

// The dialog's filter texts, in order.
QStringList SaveFilterTexts();

// Runs the dialog with fileName and filterIndex (1-based) preset, at the size the settings
// keep, and keeps its size there; the picked path, or nothing when cancelled. The filter
// picked is not remembered.
std::optional<std::string> RunSaveDialog(QWidget* parent, DialogService& dialogs,
                                         Settings& settings, const std::string& fileName,
                                         int filterIndex);

} // namespace quillbox
