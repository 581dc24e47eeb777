// SPDX-License-Identifier: GPL-3.0-or-later
// Sections, keys and defaults of the settings file QUILLBOX.SET, each written once.
#pragma once

#include "win_services/user_folders.h"

namespace quillbox::settings_key {

inline constexpr const char* kFileName = winsvc::kSettingsFileName;

inline constexpr const char* kLocation = "Location";
inline constexpr const char* kTop = "Top";
inline constexpr const char* kLeft = "Left";
inline constexpr const char* kHeight = "Height";
inline constexpr const char* kWidth = "Width";
// 1 when the frame was maximised; the four numbers above then hold its normal place.
inline constexpr const char* kMaximized = "Maximized";
// The size of the open and save dialogs.
inline constexpr const char* kFileDialogWidth = "FileDialogWidth";
inline constexpr const char* kFileDialogHeight = "FileDialogHeight";

inline constexpr const char* kQuillbox = "Quillbox";
inline constexpr const char* kTabs = "Tabs";
inline constexpr const char* kLineEndColumn = "LineEndColumn";
inline constexpr const char* kWrdWrapOn = "WrdWrapOn";
// The markup in colour: 1 or 0, for .htm, .html and .rtf files, and for every other file.
inline constexpr const char* kColourMarkupFiles = "ColourMarkupFiles";
inline constexpr const char* kColourOtherFiles = "ColourOtherFiles";
inline constexpr const char* kFindAgain = "FindAgain";
inline constexpr const char* kFind4Replace = "Find4Replace";
inline constexpr const char* kReplaceText = "ReplaceText";
inline constexpr const char* kSFParam = "SFParam";
inline constexpr const char* kTLParam = "TLParam";
inline constexpr const char* kFSParam = "FSParam";
inline constexpr const char* kBrowser = "Browser";
inline constexpr const char* kHTMLFile = "HTMLFile";
inline constexpr const char* kMailer = "Mailer";
// Spelling checked as one types: "1" or "0", none stored meaning on when a dictionary is
// installed; and the dictionary picked, by name ("en_US").
inline constexpr const char* kCheckSpelling = "CheckSpelling";
inline constexpr const char* kSpellDictionary = "SpellDictionary";

inline constexpr const char* kBoilerplate = "Boilerplate";
inline constexpr const char* kBPlatePrefix = "BPlate"; // BPlate1 .. BPlate8

inline constexpr const char* kFileOpenHistory = "File Open History";
inline constexpr const char* kEntries = "Entries";
inline constexpr const char* kEntryPrefix = "Entry"; // Entry0, Entry1, ...

inline constexpr const char* kToolBoxHistories = "ToolBox Histories";
inline constexpr const char* kCmdEntries = "CmdEntries";
inline constexpr const char* kParamsEntries = "ParamsEntries";
inline constexpr const char* kCmdEntryPrefix = "CmdEntry";
inline constexpr const char* kParamsEntryPrefix = "ParamsEntry";

// A list's count when the file has none.
inline constexpr int kDefaultCount = 0;
// A command or parameter key missing below its count reads as this text.
inline constexpr const char* kMissingToolEntry = "0";

// At most this many entries of each list are stored.
inline constexpr int kStoredListMax = 20;

} // namespace quillbox::settings_key
