// OpenFileDialog: the frame's file-open dialog ("Open Disk File"), shared by every open
// command. It keeps the file name, the filter index and the history drop-down between
// runs. Run shows a non-native QFileDialog whose file-name box is an editable drop-down
// holding the history.
#pragma once

#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QFileDialog;
class QWidget;

namespace quillbox {

struct OpenDialogState {
    std::string fileName;
    int filterIndex = 1; // 1-based, in the order of the filter list
    std::vector<std::string> history;
};

// The dialog's filter texts, in order.
QStringList OpenFilterTexts();

// Builds the dialog for state (not shown). The file-name drop-down is the returned
// dialog's child named "historyCombo".
QFileDialog* BuildOpenDialog(const OpenDialogState& state, QWidget* parent);

// The picked files (full paths, in the dialog's order) and the filter index left.
struct OpenDialogResult {
    std::vector<std::string> files;
    int filterIndex = 1;
};

// Runs the dialog modally; nothing when cancelled.
std::optional<OpenDialogResult> RunOpenDialog(const OpenDialogState& state, QWidget* parent);

} // namespace quillbox
