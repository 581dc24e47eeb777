// SPDX-License-Identifier: GPL-3.0-or-later
// Moving the editor's byte strings in and out of Qt. Documents and the texts typed into
// them are 8-bit (Latin-1); file names and messages built from them are the system's
// (UTF-8). A message shows as UTF-8 when it is valid UTF-8, else as Latin-1.
#pragma once

#include <QString>
#include <string>

namespace quillbox {

QString DisplayText(const std::string& bytes);
inline QString FromLatin1(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::string ToLatin1(const QString& s) {
    return s.toLatin1().toStdString();
}
inline QString FromPath(const std::string& s) {
    return QString::fromStdString(s);
}
inline std::string ToPath(const QString& s) {
    return s.toStdString();
}

} // namespace quillbox
