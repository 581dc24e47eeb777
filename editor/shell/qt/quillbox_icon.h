// SPDX-License-Identifier: GPL-3.0-or-later
// Quillbox's icon, drawn as editor/shell/qt/icons/quillbox.svg, at the sizes a title bar,
// task bar or window switcher shows (16 to 64). The window system is handed every size of
// a window's icon at each start: the 128 and 256 drawings beside them, for the desktop
// entries, would add about a quarter to the time a start takes.
#pragma once

#include <QIcon>

namespace quillbox {

QIcon QuillboxIcon();

} // namespace quillbox
