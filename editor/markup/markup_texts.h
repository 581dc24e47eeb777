// SPDX-License-Identifier: GPL-3.0-or-later
// Captions, prompts and preset answers of the markup commands and the boilerplates, each
// written once. The menu items are in markup_menu_texts.h.
#pragma once

namespace quillbox::markup_text {

// Boilerplates.
inline constexpr const char* kBoilerplateCaption = "Boilerplate";
inline constexpr const char* kBoilerplateListCaption = "Boilerplates List";
// The ampersand makes O the button's mnemonic.
inline constexpr const char* kBoilerplateListOk = "&OK";

// Heading.
inline constexpr const char* kHeadingCaption = "Heading Level";
inline constexpr const char* kHeadingPrompt = "Enter 1 to 6 as level";
// Accepted as it stands, this gives a level 1 heading.
inline constexpr const char* kHeadingPreset = "1";

// Custom Line, one prompt per attribute.
inline constexpr const char* kRuleSizeCaption = "LineThickness (pixels)[BLANK SKIPS]";
inline constexpr const char* kRuleSizePrompt = "Enter SIZE=Number-of-Pixels";
// A preset is ordinary answer text, so only an emptied box skips the attribute. Typing 3 after it
// gives SIZE=3, which goes into the tag unchanged.
inline constexpr const char* kRuleSizePreset = "SIZE=";
inline constexpr const char* kRuleWidthCaption = "Width (pixels or percent)[BLANK SKIPS]";
inline constexpr const char* kRuleWidthPrompt = "Enter WIDTH=number-of-pixels-or-n%";
inline constexpr const char* kRuleWidthPreset = "WIDTH=";
inline constexpr const char* kRuleAlignCaption = "Alignment [BLANK SKIPS]";
inline constexpr const char* kRuleAlignPrompt = "Enter Align=left-or-right-or-center";
inline constexpr const char* kRuleAlignPreset = "ALIGN=";
inline constexpr const char* kRuleShadeCaption = "Remove Shading[BLANK SKIPS]";
inline constexpr const char* kRuleShadePrompt = "Enter NOSHADE";
// Unlike the three presets before it, this one is complete: accepting it removes the shading and
// clearing it keeps the shading.
inline constexpr const char* kRuleShadePreset = "NOSHADE";

// Anchor.
inline constexpr const char* kAnchorAddressCaption = "HREF= or NAME=";
inline constexpr const char* kAnchorAddressPrompt = "Enter HREF=\"address\" or NAME=\"address\"";
// The opening quote is given and the closing one has to be typed, since InsertAnchor adds none.
inline constexpr const char* kAnchorAddressPreset = "HREF=\"";
inline constexpr const char* kAnchorTextCaption = "Text to Click";
// This prompt has no preset constant; InsertAnchor passes an empty string.
inline constexpr const char* kAnchorTextPrompt = "Enter text to be screened for clicking";

// Image.
inline constexpr const char* kImageSourceCaption = "SRC";
inline constexpr const char* kImageSourcePrompt = "Enter SRC=\"address\"";
// As with the anchor, the answer supplies the closing quote, and the same holds for the two image
// presets below.
inline constexpr const char* kImageSourcePreset = "SRC=\"";
inline constexpr const char* kImageAltCaption = "Alternate Text";
inline constexpr const char* kImageAltPrompt = "Enter label for Text Browsers";
// Clearing this one still leaves its separating space in the tag.
inline constexpr const char* kImageAltPreset = "ALT=\"";
inline constexpr const char* kImageAlignCaption = "Align Image";
inline constexpr const char* kImageAlignPrompt = "Enter Enter ALIGN=\"position\" (empty omits)";
// Clearing this one drops the attribute together with its space.
inline constexpr const char* kImageAlignPreset = "ALIGN=\"";

// Space.
inline constexpr const char* kSpaceCaption = "Space Chars in Text";
inline constexpr const char* kSpacePrompt = "Enter number-of-spaces";
// Kept as text, not a number, because a prompt's preset is a string.
inline constexpr const char* kSpacePreset = "5";

} // namespace quillbox::markup_text
