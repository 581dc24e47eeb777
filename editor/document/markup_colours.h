// SPDX-License-Identifier: GPL-3.0-or-later
// The colours of the markup, and whether a document shows them: the settings keep one
// switch for markup files (.htm, .html, .rtf) and one for every other file.
#pragma once

#include <cstdint>

#include "editor/core/settings_state.h"
#include "editor/core/typed_text.h"
#include "editor/document/markup_classes.h"

namespace quillbox {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// The contrast ratio of two colours, from 1 (the same lightness) to 21 (black and white).
double ContrastRatio(Rgb a, Rgb b);

// The colour of a class of markup beside text in `text` on `background`: a hue of its own,
// darkened (or lightened on a dark background) as far as it takes to stand out from the
// background as well as the text does (a ratio of 4.5 is enough). A disabled control's (enabled
// false) hues start half-way to its text's colour, so that they look greyed as the text does. The
// text's own class has the text's colour.
Rgb MarkupColour(MarkupClass markup, Rgb background, Rgb text, bool enabled);

// The rules a document's markup is read by: RTF for an RTF document, HTML for any other.
MarkupRules MarkupRulesOf(DocumentKind kind);

// Whether a document of this kind shows its markup in colour, and the switch flipped.
bool MarkupColoursOn(const Settings& settings, DocumentKind kind);
bool ToggleMarkupColours(Settings& settings, DocumentKind kind); // the new state

} // namespace quillbox
