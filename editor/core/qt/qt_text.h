// SPDX-License-Identifier: GPL-3.0-or-later
// Moving the editor's strings in and out of Qt. Everything the editor holds as text is
// UTF-8: file names, messages, prompts' answers and the texts typed for a document (which
// become the document's bytes only as they go into it: core/typed_text.h). A document's
// own bytes reach Qt through its display encoding (document/qt/display_encoding.h).
#pragma once

#include <QString>
#include <string>

namespace quillbox {

// The program's own captions, labels and menu texts.
inline QString CaptionText(const char* text) {
    return QString::fromUtf8(text);
}
// A text shown as UTF-8 when it is valid UTF-8, else one character per byte.
QString DisplayText(const std::string& bytes);
inline QString FromPath(const std::string& s) {
    return QString::fromStdString(s);
}
inline std::string ToPath(const QString& s) {
    return s.toStdString();
}

} // namespace quillbox
