// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the box that offers kept texts back at start, each written once.
#pragma once

namespace quillbox::rescue_text {

inline constexpr const char* kCaption = "Recover Files";
inline constexpr const char* kHeading = "Quillbox stopped before these files were safely saved:";
inline constexpr const char* kSaveLine = "%s: Yes puts back the text it held before the save";
inline constexpr const char* kUnsavedLine =
    "%s: Yes reopens its unsaved text as a modified document";
inline constexpr const char* kClosing =
    "Yes does what each line says. No keeps the files as they are and drops the kept texts. "
    "Cancel leaves everything for the next start.";
inline constexpr const char* kCannotReadCopy = "Can't open ";
// What the rescue store holds that is not the user's own (another user may have planted
// it), and a file a kept text would go back to that is not the user's own.
inline constexpr const char* kLeftAloneHeading =
    "These are not your own, so Quillbox leaves them alone:";

} // namespace quillbox::rescue_text
