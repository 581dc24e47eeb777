// SPDX-License-Identifier: GPL-3.0-or-later
// Every text, name and key of the resource monitor, written once.
#pragma once

namespace gaugit {

inline constexpr const char* kWindowTitle = "Gaugit";
inline constexpr const char* kAppObjectName = "GaugitApp";
inline constexpr const char* kAboutCaption = "Gaugit";
inline constexpr const char* kAboutText = "Gaugit, the resource monitor of the Quillbox suite.\n"
                                          "It shows free memory and the GDI and USER shares,\n"
                                          "and how each changed since the last paint.\n"
                                          "Written by the Quillbox developers; free to use.";

// The command line: the program's name and what --help prints.
inline constexpr const char* kProgramName = "gaugit";
inline constexpr const char* kUsage =
    "Usage: gaugit [OPTION]...\n"
    "Show the free memory and the free GDI and USER shares, and how each changed\n"
    "since the window was last painted.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "  --         end of options\n"
    "\n"
    "Qt's own options (-display, -platform ...) are taken in their one-dash form.\n"
    "Copy counts: GAUGIT.INI beside the program when a QUILLBOX.SET is there, else\n"
    "$XDG_STATE_HOME/quillbox/GAUGIT.INI (~/.local/state/quillbox/GAUGIT.INI).\n";

// The copy counts.
inline constexpr const char* kIniFileName = "GAUGIT.INI";
inline constexpr const char* kIniSection = "Gaugit";
inline constexpr const char* kKeyInstUsed = "InstUsed";
inline constexpr const char* kKeyCurOpen = "CurOpen";
inline constexpr const char* kFirstCopyLabel = "          [Copy #1]";
inline constexpr const char* kLaterCopyLabel = "          [copy # ]"; // number before "]"

// In the lock folder: the lock serialising count changes, and the lock every running copy
// holds shared so that a starting copy can tell whether another one runs.
inline constexpr const char* kCountLockFileName = "GAUGIT.LCK";
inline constexpr const char* kRunningLockFileName = "GAUGIT.RUN";

// The display.
inline constexpr const char* kLastFreeFormat = "Last GMEM Free was %luK bytes.";
inline constexpr const char* kLastGdiFormat = "Last GDI Free was %u%%.";
inline constexpr const char* kLastUserFormat = "Last USER Free was %u%%.";
inline constexpr const char* kInstruction1 = "minimize to icon - & then";
inline constexpr const char* kInstruction2 = "restore for recalculation after resources changes.";
inline constexpr int kRuleLength = 90;
inline constexpr const char* kFreeFormat = "GMEM has %luK bytes free.";
inline constexpr const char* kMinimizeHint = "to MINIMIZE, dblclk l_mouse button in window.";
inline constexpr const char* kAboutHint = "for About, sglclk r_mouse button in window.";
inline constexpr const char* kKbChangeFormat = "( Change is %liK )";
inline constexpr const char* kPercentChangeFormat = "( Change is %i%% )";
inline constexpr const char* kGdiFormat = "GDI resource %u%% free.";
inline constexpr const char* kUserFormat = "USER resource %u%% free.";

// The modules whose local heaps the Windows 3.0 method measures.
inline constexpr const char* kGdiModule = "GDI";
inline constexpr const char* kUserModule = "USER";

} // namespace gaugit
