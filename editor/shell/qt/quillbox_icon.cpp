// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/qt/quillbox_icon.h"

namespace quillbox {

QIcon QuillboxIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/quillbox/quillbox-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace quillbox
