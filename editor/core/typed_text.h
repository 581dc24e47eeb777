// SPDX-License-Identifier: GPL-3.0-or-later
// Text the user typed goes into a document here, and only here: a key's character, a
// prompt's answer, a boilerplate, the Find and Replace texts. Typed text is UTF-8, as Qt
// and the settings file hold it; it becomes the bytes of the document's display encoding
// at the moment it goes into that document. File names and the Tool Box's texts never
// pass here: they stay UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "editor/core/text_encoding.h"

namespace quillbox {

struct DocumentBytes {
    std::string bytes;
    // The characters the encoding lacks (and bytes that are no UTF-8): left out, and the
    // caller beeps, as typing one does.
    int leftOut = 0;
};

DocumentBytes TypedTextBytes(std::string_view typed, DisplayEncoding encoding);

} // namespace quillbox
