// SPDX-License-Identifier: GPL-3.0-or-later
// The status bar's texts and the line-and-column refresh of an editor window.
#pragma once

#include <string>

#include "editor/core/text_control.h"
#include "editor/document/line_ends.h"

namespace quillbox {

struct Session;

namespace status_text {
// The captions a new window shows before its first refresh.
inline constexpr const char* kLineColumnInitial = " 1 : 1";
inline constexpr const char* kWindowNumberInitial = " W #:";
inline constexpr const char* kBoilerplates = "BP";
// Caption prefixes.
inline constexpr const char* kTab = " Tab: ";
inline constexpr const char* kWindowNumber = "  W #: ";
inline constexpr const char* kWordWrap = " WW: ";
inline constexpr const char* kWordWrapOff = " WW: OFF";
inline constexpr const char* kInsert = " INS";
inline constexpr const char* kOverwrite = " OVR";
inline constexpr const char* kDirtyOn = " DS: ON";
inline constexpr const char* kDirtyOff = " DS: OFF";
inline constexpr const char* kLineEndsLf = " LF";
// Hints.
inline constexpr const char* kLineColumnHint = "click to recheck";
inline constexpr const char* kTabHint = "Click to Set";
inline constexpr const char* kWindowNumberHint = "Click for next";
inline constexpr const char* kWordWrapHint = "Click to Set Col";
inline constexpr const char* kInsertHint = "Click INS/OVR";
inline constexpr const char* kDirtyHint = "Use Edit menu";
inline constexpr const char* kBoilerplatesHint = "Boilerplates";
inline constexpr const char* kLineEndsHint = "Saved with LF line ends";
} // namespace status_text

// How a number is put into a panel: right-aligned in two characters (a new editor), cut to
// its first two characters (activation), or whole (after a setting changes).
enum class NumberField { RightAligned2, FirstTwo, Whole };

std::string LineColumnCaption(int line, int column); // " 12 : 7"
std::string TabCaption(int tabs, NumberField field);
std::string WindowNumberCaption(int n);
std::string WordWrapCaption(bool on, int lineEndColumn, NumberField field);
std::string InsertCaption(bool overwrite);
std::string DirtySpacesCaption(bool dirtySpaces);
// The line-ends panel: " LF" for a file written with LF; empty (no panel) for CR LF.
std::string LineEndsCaption(LineEnds lineEnds);

// The caption of the line-and-column panel for the caret, or for the moving end of a
// selection when the caret mark noted its fixed end; clears the mark (-1).
std::string CaretLineColumnCaption(const TextControl& control, int& caretMark);

} // namespace quillbox
