// SPDX-License-Identifier: GPL-3.0-or-later
// Text the user typed goes into a document here, and only here: a key's character, a
// prompt's answer, a boilerplate, the Find and Replace texts. Typed text is UTF-8, as Qt
// and the settings file hold it; it becomes the document's bytes at the moment it goes
// into that document. ASCII goes in as it is. A character above it goes into a page
// (HTML) as its character reference and into an RTF document as its escape, so that
// both stay 7-bit; into any other document as the bytes of its display encoding. File
// names and the Tool Box's texts never pass here: they stay UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "editor/core/text_encoding.h"

namespace quillbox {

// What a document's name makes of the characters typed into it.
enum class DocumentKind { Html, Rtf, Other };

// By the name's extension, in any case: .htm and .html, .rtf, anything else.
DocumentKind DocumentKindOf(std::string_view fileName);

struct DocumentBytes {
    std::string bytes;
    // The characters the encoding lacks (and bytes that are no UTF-8): left out, and the
    // caller beeps, as typing one does.
    int leftOut = 0;
};

DocumentBytes TypedTextBytes(std::string_view typed, DisplayEncoding encoding,
                             DocumentKind kind = DocumentKind::Other);

// A character as a page writes it: "&uuml;" where HTML 4 names it, else "&#322;".
std::string HtmlReference(char32_t ch);
// The character a named reference stands for ("eacute" for "&eacute;"), or 0 when the name
// is none of those HtmlReference writes.
char32_t NamedReferenceCharacter(std::string_view name);
// A character as RTF writes it: "\'fc" from Windows-1252, else "\u322?" (a character past
// the first plane as its two UTF-16 halves).
std::string RtfEscape(char32_t ch);

} // namespace quillbox
