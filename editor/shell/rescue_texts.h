// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the box that offers kept texts back at start, each written once.
#pragma once

namespace quillbox::rescue_text {

inline constexpr const char* kCaption = "Recover Files";
inline constexpr const char* kHeading =
    "Quillbox stopped before these files were safely saved. Yes recovers the checked ones; "
    "Cancel leaves everything for the next start.";
// A line of the list: what names the entry, when it was kept, what recovering it does.
inline constexpr const char* kUntitledFirstLine = " \"%s\"";
inline constexpr const char* kKeptAt = " (kept %s): ";
inline constexpr const char* kKeptAtFormat = "%Y-%m-%d %H:%M"; // strftime, local time
inline constexpr const char* kSaveLine = "puts back the text it held before the save";
inline constexpr const char* kUnsavedLine = "reopens its unsaved text as a modified document";
// Asked before what is unchecked goes; No goes back to the list.
inline constexpr const char* kDropOne = "Drop the unchecked text? It cannot be recovered.";
inline constexpr const char* kDropMany = "Drop the %s unchecked texts? They cannot be recovered.";
inline constexpr const char* kCannotReadCopy = "Can't open ";
// What the rescue store holds that is not the user's own (another user may have planted
// it), and a file a kept text would go back to that is not the user's own.
inline constexpr const char* kLeftAloneHeading =
    "These are not your own, so Quillbox leaves them alone:";

} // namespace quillbox::rescue_text
