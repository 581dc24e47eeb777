// The one place where a document's bytes become the text the user sees and back: the
// clipboard carries it, and the printout draws it. Today the display is what the text
// control shows in its 8-bit mode, one character per byte (Latin-1); a change of the
// display encoding changes these two functions only.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace quillbox {

QString InDisplayEncoding(std::string_view bytes);
// Characters the display cannot hold become "?".
std::string FromDisplayEncoding(const QString& text);

} // namespace quillbox
