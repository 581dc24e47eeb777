// SPDX-License-Identifier: GPL-3.0-or-later
// The one place where a document's bytes become the text the user sees and back: the
// text control shows it, the clipboard carries it, and the printout draws it. A document
// is shown as UTF-8 or as Windows-1252 (editor/core/text_encoding.h); the conversions
// between the two and Qt's text are these two functions.
#pragma once

#include <QString>

#include <string>
#include <string_view>

#include "editor/core/text_encoding.h"

namespace quillbox {

// Bytes that are no UTF-8 under a UTF-8 display become U+FFFD.
QString InDisplayEncoding(std::string_view bytes, DisplayEncoding encoding);
// Characters the display cannot hold become "?".
std::string FromDisplayEncoding(const QString& text, DisplayEncoding encoding);

} // namespace quillbox
