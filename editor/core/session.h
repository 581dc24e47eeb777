// The session: what lives for one run of the editor and is never stored (modes, the
// current file, the caret mark, the last tool run). One instance, owned by the frame.
#pragma once

#include <string>

namespace quillbox {

// The file name handed between editors and tools.
inline constexpr std::size_t kCurrentFileNameMax = 79;

struct Session {
    // Modes, shared by every editor window.
    bool AutoBackup = false;
    bool OverwriteMode = false;
    bool DirtySpaces = false;
    bool DangerMode = false;
    bool RtfSetupOn = false;    // the RTF set-up: word wrap off, Dirty Spaces on
    bool RtfSavedState = false; // word wrap was on when the RTF set-up went on

    // Files.
    int FilterIndex = 1; // the open dialog's filter for the next open
    std::string CurrentFileName;

    // The tools last run, taken from the Tool Box lists when the settings are loaded.
    std::string LastToolCommand;
    std::string LastToolParams;
    std::string PrevToolCommand;
    std::string PrevToolParams;

    // Keyboard.
    int CaretMark = -1;         // the fixed end of a selection being extended, or -1
    bool PendingEnter = false;  // Shift+Enter made its own line: the Enter's 13 is spent
    int BoilerplateChoice = -1; // the digit picked in the boilerplate list, or -1
};

} // namespace quillbox
