// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer's captions and messages, each written once. "%1" and "%2" stand for the
// values the viewer puts in.
#pragma once

namespace quillbox::help_text {

inline constexpr const char* kViewerCaption = "Quillbox Help";
inline constexpr const char* kCaptionSeparator = " - ";
inline constexpr const char* kContentsButton = "&Contents";
inline constexpr const char* kSearchButton = "&Search";
inline constexpr const char* kBackButton = "&Back";

inline constexpr const char* kSearchCaption = "Help Keyword Search";
inline constexpr const char* kSearchPrompt = "Type a keyword, or its first letters:";
inline constexpr const char* kShowButton = "S&how";
inline constexpr const char* kCloseButton = "Close";
inline constexpr const char* kNoKeywordMatches = "No keyword starts with these letters.";

// The file's path, and the system's reason.
inline constexpr const char* kFileUnreadable = "The help file %1 cannot be read: %2.";
inline constexpr const char* kFileWithoutTopics = "The help file %1 holds no topics.";
// The keyword.
inline constexpr const char* kNoTopicWithKeyword = "No help topic has the keyword \"%1\".";
inline constexpr const char* kFileFaults = "Faults found in the help file:";
// The line number, and what is wrong there.
inline constexpr const char* kFaultLine = "line %1: %2";

} // namespace quillbox::help_text
