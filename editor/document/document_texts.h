// SPDX-License-Identifier: GPL-3.0-or-later
// The messages of a document's life, each written once.
#pragma once

namespace quillbox::document_text {

inline constexpr const char* kUntitledCaption = "Untitled";
// The caption of a text offered back from a run that stopped, until it is saved.
inline constexpr const char* kRecoveredCaption = "%s (recovered)";
inline constexpr const char* kUnableToOpenCaption = "Unable to Open";
inline constexpr const char* kUnableToSaveCaption = "Unable to Save";
inline constexpr const char* kReadOnlyText = "%s is read only.";
inline constexpr const char* kClosingModifiedCaption = "Closing Modified File";
inline constexpr const char* kSaveChangesText = "Save Changes to '%s'?";
inline constexpr const char* kAutoBackupCaption = "Auto Backup";
inline constexpr const char* kNoBackupText =
    "%s was saved, but no backup copy could be made beside it.";

} // namespace quillbox::document_text
