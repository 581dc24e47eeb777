// SPDX-License-Identifier: GPL-3.0-or-later
// The help-source check's menu item, window and findings, each written once.
#pragma once

namespace quillbox::help_source_text {

inline constexpr const char* kCheckItem = "Check Help &Source";
inline constexpr const char* kCheckShortcut = "Ctrl+Shift+F7";
inline constexpr const char* kWindowTitle = "Help Source Check";
inline constexpr const char* kFindingsTab = "&Findings";
inline constexpr const char* kTopicsTab = "&Topics";

// Findings; a quoted name goes between the two halves of the split ones.
inline constexpr const char* kJumpTo = "jump to \"";
inline constexpr const char* kPopupTo = "pop-up to \"";
inline constexpr const char* kUndefinedTarget = "\": no topic has this context string";
inline constexpr const char* kContextAgain = "context string \"";
inline constexpr const char* kContextAgainFirst = "\" defined again (first at line ";
inline constexpr const char* kNoTitle = "topic with no title";
inline constexpr const char* kUnreachedTopic =
    "topic reached by no jump, pop-up, browse sequence or keyword";
inline constexpr const char* kEmptyKeyword = "empty keyword";
inline constexpr const char* kMarkWithoutFootnote = "footnote mark \"";
inline constexpr const char* kWithoutFootnote = "\" without a footnote";
inline constexpr const char* kUnopenedBrace = "\"}\" closes no group";
inline constexpr const char* kUnclosedBrace = "\"{\" is never closed";

// The summary: "Topics: 3   Jumps: 5   Keywords: 4".
inline constexpr const char* kSummaryTopics = "Topics: ";
inline constexpr const char* kSummaryJumps = "   Jumps: ";
inline constexpr const char* kSummaryKeywords = "   Keywords: ";

} // namespace quillbox::help_source_text
