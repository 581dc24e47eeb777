// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/qt/display_encoding.h"

namespace quillbox {

// Converts a document's bytes to Qt text and back, with UTF-8 as the step between. Windows-1252
// bytes take one conversion more in each direction, while UTF-8 bytes go straight through Qt.
QString InDisplayEncoding(std::string_view bytes, DisplayEncoding encoding) {
    if (encoding == DisplayEncoding::Windows1252) {
        const std::string utf8 = Windows1252ToUtf8(bytes);
        return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    }
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string FromDisplayEncoding(const QString& text, DisplayEncoding encoding) {
    // This array must outlive the view, which only points into it.
    const QByteArray utf8 = text.toUtf8();
    const std::string_view view(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    if (encoding == DisplayEncoding::Windows1252) return Utf8ToWindows1252(view);
    return std::string(view);
}

} // namespace quillbox
