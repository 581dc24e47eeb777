// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/core/qt/qt_text.h"

#include <QStringDecoder>

namespace quillbox {

// Decodes the bytes as UTF-8, and on any error reads the whole text again as Latin-1.
QString DisplayText(const std::string& bytes) {
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // Stateless makes a sequence cut off at the end an error.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(view);
    return utf8.hasError() ? QString::fromLatin1(view) : text;
}

} // namespace quillbox
