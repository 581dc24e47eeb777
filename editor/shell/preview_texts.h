// SPDX-License-Identifier: GPL-3.0-or-later
// The HTML preview's caption and its one failure text, each written once.
#pragma once

namespace quillbox::preview_text {

// The window's title: this, then the editor's caption.
inline constexpr const char* kPreviewCaption = "HTML Preview - ";
// A link the desktop could not open: followed by the link. The box is captioned as every
// failure of the tools is.
inline constexpr const char* kCannotOpenLink = "Can't open the link ";

} // namespace quillbox::preview_text
