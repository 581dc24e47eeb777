// SPDX-License-Identifier: GPL-3.0-or-later
// The Search menu, the Find and Replace dialogs, Go To Line and their messages, each
// written once.
#pragma once

namespace quillbox::search_text {

// The Search menu and the pop-up menu's item.
inline constexpr const char* kSearchMenu = "&Search";
inline constexpr const char* kFindItem = "&Find...";
inline constexpr const char* kFindShortcut = "Shift+F5";
inline constexpr const char* kFindAgainItem = "Find &Again";
inline constexpr const char* kFindAgainShortcut = "F5";
inline constexpr const char* kReplaceItem = "&Replace...";
inline constexpr const char* kReplaceShortcut = "Alt+F5";
inline constexpr const char* kGoToLineItem = "&GoTo Line ";
inline constexpr const char* kGoToLineShortcut = "Ctrl+F5";
inline constexpr const char* kPopUpFindItem = "Find";

// The Find and Replace dialogs.
inline constexpr const char* kFindCaption = "Find";
inline constexpr const char* kReplaceCaption = "Replace";
inline constexpr const char* kFindWhatLabel = "Fi&nd what:";
inline constexpr const char* kReplaceWithLabel = "Re&place with:";
inline constexpr const char* kMatchCaseBox = "Match &case";
inline constexpr const char* kWholeWordBox = "&Whole word";
inline constexpr const char* kDirectionGroup = "Direction";
inline constexpr const char* kUpButton = "&Up";
inline constexpr const char* kDownButton = "&Down";
inline constexpr const char* kFindNextButton = "&Find Next";
inline constexpr const char* kReplaceButton = "&Replace";
inline constexpr const char* kReplaceAllButton = "Replace &All";
inline constexpr const char* kCancelButton = "Cancel";

// What a search reports; %s is the text searched for.
inline constexpr const char* kFailureCaption = "Search Failure";
inline constexpr const char* kCannotFindText = "Cannot find \"%s\".";
inline constexpr const char* kAllReplacedText = "All \"%s\" replaced.";
// Replace All stopped by the document's size limit; %d the count, %s the text.
inline constexpr const char* kLimitStopText =
    "%d of \"%s\" replaced. The rest was not: the text would pass 32,758 bytes.";

// Go To Line.
inline constexpr const char* kGoToLineCaption = "Go To Line";
inline constexpr const char* kGoToLinePrompt = "Enter valid Line # (no comma)";
inline constexpr const char* kGoToLinePreset = "1";
inline constexpr int kGoToLineMaxLength = 6;
// Go To Line's answer that is no line number (0, nothing, not a number); %d the line count.
inline constexpr const char* kLineNumberRangeText = "Enter a line number from 1 to %d.";

} // namespace quillbox::search_text
