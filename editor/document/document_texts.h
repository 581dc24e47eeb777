// SPDX-License-Identifier: GPL-3.0-or-later
// The messages of a document's life, each written once.
#pragma once

namespace quillbox::document_text {

inline constexpr const char* kUntitledCaption = "Untitled";
// The caption of a text offered back from a run that stopped, until it is saved.
inline constexpr const char* kRecoveredCaption = "%s (recovered)";
inline constexpr const char* kUnableToOpenCaption = "Unable to Open";
inline constexpr const char* kUnableToSaveCaption = "Unable to Save";
// A file that does not look like text, before it opens.
inline constexpr const char* kNotTextCaption = "Open File";
inline constexpr const char* kNotTextText =
    "%s does not look like text: saving it will change its bytes. Open it?";
inline constexpr const char* kReadOnlyText = "%s is read only.";
inline constexpr const char* kClosingModifiedCaption = "Closing Modified File";
inline constexpr const char* kSaveChangesText = "Save Changes to '%s'?";
inline constexpr const char* kAutoBackupCaption = "Auto Backup";
inline constexpr const char* kNoBackupText =
    "%s was saved, but no backup copy could be made beside it.";

// Why something in the rescue store, or a file a kept text would go back to, is not
// trusted: it is not the user's own (shown as "PATH: reason").
inline constexpr const char* kLinkReason = "a symbolic link";
inline constexpr const char* kNotAFolderReason = "not a folder";
inline constexpr const char* kOtherOwnerReason = "owned by another user";
inline constexpr const char* kOpenToOthersReason = "others may write to it";

// The rescue store stopped keeping unsaved texts, or keeps them again.
inline constexpr const char* kUnsavedWorkCaption = "Unsaved Work";
inline constexpr const char* kNotKeptText =
    "Unsaved texts can no longer be kept for recovery (%s). Save your work; Quillbox says "
    "so when it keeps them again.";
inline constexpr const char* kKeptAgainText = "Unsaved texts are kept for recovery again.";

} // namespace quillbox::document_text
