// Quillbox's icon, drawn as editor/shell/qt/icons/quillbox.svg and compiled in at the
// sizes beside it.
#pragma once

#include <QIcon>

namespace quillbox {

QIcon QuillboxIcon();

} // namespace quillbox
