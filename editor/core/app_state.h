// The process-wide state of the editor: settings, modes, search and tool texts,
// boilerplates, histories and the one-shot dialog fields. One instance, owned by the
// frame and handed by reference to whoever needs it.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace quillbox {

// Texts held in the state are at most this long unless a field says otherwise.
inline constexpr std::size_t kShortStringMax = 255;
// The file name handed between editors and tools.
inline constexpr std::size_t kCurrentFileNameMax = 79;

// Cuts a text to a short string's length.
inline std::string ShortString(const std::string& s, std::size_t max = kShortStringMax) {
    return s.size() <= max ? s : s.substr(0, max);
}

struct AppState {
    // Editing settings.
    int Tabs = 8;
    int LineEndColumn = 72;
    bool WrdWrapOn = false;
    bool AutoBackup = false;
    bool OverwriteMode = false;
    bool DirtySpaces = false;
    bool DangerMode = false;
    bool RtfSetupOn = false;
    unsigned char RtfSavedState = 0;

    // Search and tool texts.
    std::string FindAgain;
    std::string Find4Replace;
    std::string ReplaceText;
    std::string SFParam;
    std::string TLParam;
    std::string FSParam;
    std::string Browser;
    std::string HTMLFile;
    std::string Mailer;
    std::array<std::string, 8> BPlate; // BPlate[0] is BPlate1
    std::string LastToolCommand;
    std::string LastToolParams;
    std::string PrevToolCommand;
    std::string PrevToolParams;
    int BoilerplateChoice = -1;

    // Files and windows.
    std::vector<std::string> OpenHistory;
    std::string CurrentFileName;
    int FilterIndex = 1;
    bool FirstActivate = true;
    bool CommandLineOpen = false;
    bool MultiOpen = false;
    bool OpenSucceeded = true;
    bool RetryOpen = false;
    bool RenumberOnClose = true;

    // Keyboard and dialogs.
    int CaretMark = -1;
    bool PendingEnter = false;
    std::string DialogCaption;
    bool UseDialogCaption = false;
    bool PlainDialogButtons = false;

    // Typing engine, shared by every editor window.
    bool TabInsertPending = false; // the next Tab inserts spaces instead of moving
    bool TabSpacesActive = false;  // one Tab's spaces are being typed one by one
    bool TabCausedWrap = false;    // one of those spaces wrapped the line
};

} // namespace quillbox
