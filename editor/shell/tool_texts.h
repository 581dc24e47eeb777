// SPDX-License-Identifier: GPL-3.0-or-later
// The Tools menu's items, the Tool Box's labels and every prompt and failure text of the
// tools, each written once.
#pragma once

namespace quillbox::tool_text {

// The Tools menu, in menu order (the hidden window keys stand between Mailer and Word
// Counter).
inline constexpr const char* kToolBoxItem = "&ToolBox...";
inline constexpr const char* kToolBoxShortcut = "F6";
inline constexpr const char* kLastUseItem = "TB &Last Use";
inline constexpr const char* kLastUseShortcut = "Shift+F6";
inline constexpr const char* kNext2LastUseItem = "TB &Next2Last Use";
inline constexpr const char* kNext2LastUseShortcut = "Shift+F4";
inline constexpr const char* kTextPagerItem = "Text &Pager";
inline constexpr const char* kTextPagerShortcut = "F12";
inline constexpr const char* kClipboardItem = "&Clipboard";
inline constexpr const char* kClipboardShortcut = "F11";
inline constexpr const char* kHtmlTestItem = "&HTML Test";
inline constexpr const char* kHtmlTestShortcut = "Ctrl+F11";
inline constexpr const char* kMailerItem = "Mailer";
inline constexpr const char* kMailerShortcut = "Ctrl+F10";
inline constexpr const char* kWordCounterItem = "&Word Counter";
inline constexpr const char* kWordCounterShortcut = "Shift+F12";
inline constexpr const char* kDirectoryPagerItem = "&Directory Pager";
inline constexpr const char* kDirectoryPagerShortcut = "Ctrl+F12";
inline constexpr const char* kClockItem = "Cloc&k";
inline constexpr const char* kClockShortcut = "Shift+F11";
inline constexpr const char* kHtmlPreviewItem = "HTML Pre&view";
inline constexpr const char* kHtmlPreviewShortcut = "Ctrl+F7";
inline constexpr const char* kCheckHtmlItem = "Ch&eck HTML";
inline constexpr const char* kCheckHtmlShortcut = "Shift+F7";

// The Tool Box dialog.
inline constexpr const char* kToolBoxCaption = "Tool Box";
inline constexpr const char* kCommandLabel = "Command:";
inline constexpr const char* kParametersLabel = "Parameters:";
inline constexpr const char* kWorkingDirLabel = "Working Dir.:";
inline constexpr const char* kUseButton = "&USE";
inline constexpr const char* kCloseButton = "&Close";

// Every failure box's caption.
inline constexpr const char* kFailureCaption = "Unable to Execute";
// A Tool Box use, a repeat: followed by the command.
inline constexpr const char* kFailedWith = "Failed with ";

// The companions beside the editor.
inline constexpr const char* kFilePrompt = "Path\\Filename:";
inline constexpr const char* kTextPagerCaption = "File to Split or Join";
inline constexpr const char* kTextPagerFailure = "Sheafer.EXE not with QuillBox";
inline constexpr const char* kWordCounterCaption = "File for Word Count";
inline constexpr const char* kWordCounterFailure = "TL.EXE not with QuillBox";
inline constexpr const char* kDirectoryPagerCaption = "Directory to Page";
inline constexpr const char* kDirectoryPagerPrompt = "Path\\mask:";
inline constexpr const char* kDirectoryPagerFailure = "FS.EXE not with QuillBox";

// The accessories.
inline constexpr const char* kClipboardFailure = "Failed with Clipbrd";
inline constexpr const char* kClockFailure = "Failed with Clock";

// HTML Test and Mailer.
inline constexpr const char* kBrowserCaption = "Available Web Browser";
inline constexpr const char* kProgramPrompt = "Path\\name:";
inline constexpr const char* kHtmlFileCaption = ".HTM File to Test";
inline constexpr const char* kHtmlFilePrompt = "Path\\file:";
inline constexpr const char* kBrowserFailure = "Can't run the browser";
inline constexpr const char* kMailerCaption = "Available Editor/Sender";
inline constexpr const char* kMailerFailure = "Can't run the mailer";

// Check HTML's list of findings: its title, followed by the editor's caption.
inline constexpr const char* kCheckHtmlTitle = "Check HTML - ";

} // namespace quillbox::tool_text
