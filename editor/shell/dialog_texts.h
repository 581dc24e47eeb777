// SPDX-License-Identifier: GPL-3.0-or-later
// The captions and texts of the message box, the prompt, the error window and the
// About box. Each text is written here once.
#pragma once

#include "quillbox_version.h"

namespace quillbox::dialog_text {

// Default captions of the message kinds.
inline constexpr const char* kWarningCaption = "Warning";
inline constexpr const char* kErrorCaption = "Error";
inline constexpr const char* kInformationCaption = "Information";
inline constexpr const char* kConfirmationCaption = "Confirm";
// The custom kind takes the executable's file name; this one when it is not known.
inline constexpr const char* kProgramFileName = "quillbox";

// Button captions.
inline constexpr const char* kYes = "&Yes";
inline constexpr const char* kNo = "&No";
inline constexpr const char* kOK = "&OK";
inline constexpr const char* kCancel = "&Cancel";

// The untrapped-error window.
inline constexpr const char* kErrorWindowCaption = "Default Global Exception-Handler";
inline constexpr const char* kErrorWindowProblem = "PROBLEM";
inline constexpr const char* kErrorWindowQuestion =
    "This was in an  un-trapped area? One-run anomoly?";
inline constexpr const char* kErrorWindowAdvice = "Write down Info above for troubleshooting.";

// The About box.
inline constexpr const char* kAboutCaption = "About Quillbox";
inline constexpr const char* kAboutProductName = "     Quillbox";
inline constexpr const char* kAboutVersion = "          Version " QUILLBOX_VERSION;
inline constexpr const char* kAboutCopyright = "Free software for writers, 2024";
inline constexpr const char* kAboutComments =
    "Quillbox holds several editor windows in one frame. Each window loads a file of up "
    "to 32K; write longer texts in smaller pages (the Text Pager cuts a large file into "
    "pages and joins them again). A printout leaves about half an inch all round and "
    "numbers its pages at the top left when there is more than one. Lines longer than "
    "the page are reported before they print.";

} // namespace quillbox::dialog_text
