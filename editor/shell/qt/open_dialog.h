// OpenFileDialog: the frame's file-open dialog ("Open Disk File"), shared by every open
// command. It keeps the file name, the filter index and the history drop-down between
// runs. Run shows a non-native QFileDialog whose file-name box is an editable drop-down
// holding the history.
#pragma once

#include "editor/shell/open_files.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QFileDialog;
class QWidget;

namespace quillbox {

// The dialog's filter texts, in order.
QStringList OpenFilterTexts();

// Builds the dialog for state (not shown). The file-name drop-down is the returned
// dialog's child named "historyCombo".
QFileDialog* BuildOpenDialog(const OpenDialogState& state, QWidget* parent);

// Runs the dialog modally; nothing when cancelled.
std::optional<OpenDialogResult> RunOpenDialog(const OpenDialogState& state, QWidget* parent);

} // namespace quillbox
