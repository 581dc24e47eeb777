// The editor's save dialog, "Save File to Disk".
#pragma once

#include <optional>
#include <string>

class QWidget;

namespace quillbox {

// Runs the dialog with fileName and filterIndex (1-based) preset; the picked path, or
// nothing when cancelled. The filter picked is not remembered.
std::optional<std::string> RunSaveDialog(QWidget* parent, const std::string& fileName,
                                         int filterIndex);

} // namespace quillbox
