// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/core/qt/qt_text.h"

#include <QStringDecoder>

namespace quillbox {

QString DisplayText(const std::string& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return utf8.hasError() ? FromLatin1(bytes) : text;
}

} // namespace quillbox
