// SPDX-License-Identifier: GPL-3.0-or-later
// The HTML inline commands: strong and emphasised text around the selection or as an
// empty pair to type into, the anchor and the image tag. Each leaves its text change as
// one undo step; no selected text is ever cut.
#pragma once

#include "editor/markup/markup_context.h"

#include <string_view>

namespace quillbox {

// Replaces the selection with "<tag>" + the whole selected text + "</tag>" in one insert,
// the caret after it; nothing happens when the tag or the selection is empty.
void WrapSelection(TextControl& control, std::string_view tag);

// Bold: the selection wrapped in STRONG, or "<STRONG></STRONG>" typed with the caret
// between the tags.
void MarkStrong(KeyChain& keys);
// Italics: the same with EM.
void MarkEmphasis(KeyChain& keys);

// Asks for the address and the text to click and inserts "<A address> text </A>" in place
// of the selection; Cancel at either step inserts nothing.
void InsertAnchor(const MarkupContext& m);
// Asks for the source, the alternate text and the alignment and inserts
// "<IMG source alt[ align]>" in place of the selection; Cancel at any step inserts nothing.
void InsertImage(const MarkupContext& m);

} // namespace quillbox
