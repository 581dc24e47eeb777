// SPDX-License-Identifier: GPL-3.0-or-later
// The questions about a document's file that another program changed or deleted, each
// written once. "%s" is the file's name as the other file messages show it.
#pragma once

namespace quillbox::file_change_text {

inline constexpr const char* kReloadText = "%s was changed by another program. Reload it?";
inline constexpr const char* kSaveOverText =
    "%s was changed by another program since it was opened. Save over it?";
inline constexpr const char* kSaveDeletedText = "%s was deleted. Save it again?";

} // namespace quillbox::file_change_text
