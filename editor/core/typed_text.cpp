// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/core/typed_text.h"

namespace quillbox {

// Walks the text one character at a time, so a character is either taken whole or counted in
// leftOut; what follows it still goes in.
DocumentBytes TypedTextBytes(std::string_view typed, DisplayEncoding encoding) {
    DocumentBytes out;
    out.bytes.reserve(typed.size());
    char32_t ch = 0;
    for (std::size_t i = 0; i < typed.size();) {
        const std::size_t length = Utf8SequenceAt(typed, i, ch);
        if (length == 0) {
            ++out.leftOut;
            ++i;
            continue;
        }
        if (encoding == DisplayEncoding::Utf8) {
            // The sequence was just checked, so its bytes are copied without encoding the
            // character again.
            out.bytes.append(typed, i, length);
        } else if (const int byte = Windows1252Byte(ch); byte >= 0) {
            out.bytes += static_cast<char>(byte);
        } else {
            ++out.leftOut;
        }
        i += length;
    }
    return out;
}

} // namespace quillbox
