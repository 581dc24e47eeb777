// SPDX-License-Identifier: GPL-3.0-or-later
// The Tools menu's commands: the Tool Box's "&USE" with its history rules, the two repeats,
// the companions beside the editor (each in a terminal window of 80 x 25), the clipboard
// viewer and the clock, HTML Test and Mailer. Every start goes through a ProgramStarter;
// every failure is one error box captioned "Unable to Execute" with plain buttons, and every
// prompt has plain buttons. The texts the commands remember are fields of the settings.
#pragma once

#include "editor/core/dialog_service.h"
#include "editor/core/program_starter.h"
#include "editor/core/screen_fit.h"
#include "editor/core/session.h"
#include "editor/core/settings_state.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillbox {

enum class Companion { TextPager, WordCounter, DirectoryPager };

// The program that runs a companion inside the terminal window and waits for a key when the
// companion failed, found beside the editor.
inline constexpr const char* kConsoleStarter = "quillbox-console";

// One history step of "&USE": text (when not empty) goes on top of the list; last and
// previous become the list's first and second entries (empty where it is shorter); only
// then are the later entries equal to the first one removed.
void PushHistory(std::vector<std::string>& list, const std::string& text, std::string& last,
                 std::string& previous);

// The directory part of a path: up to and including its last "/" (empty without one).
std::string DirectoryPart(const std::string& path);

class Tools {
public:
    // programFolder is the folder of the running editor, where the companions are.
    Tools(Settings& settings, Session& session, DialogService& dialogs, ProgramStarter& starter,
          std::string programFolder);

    // Where the frame and its screen are, for the terminal windows the companions run in;
    // without it (or when it answers nothing) the window system places them.
    void SetFrameScreen(std::function<std::optional<FrameScreen>()> frameScreen) {
        frameScreen_ = std::move(frameScreen);
    }

    // "&USE": the Tool Box's command and parameter texts (settings.ToolBox) with the given
    // working directory.
    void UseToolBox(const std::string& workingDirectory);
    // "TB &Last Use", "TB &Next2Last Use": in the current directory, no history changed.
    void RepeatLastUse();
    void RepeatNext2LastUse();
    // Text Pager, Word Counter, Directory Pager.
    void RunCompanion(Companion companion);
    void ShowClipboard();
    void ShowClock();
    // editorActive: an editor window is the active one (its file may be the default).
    void TestHtml(const std::string& activeFileName);
    void RunMailer();

private:
    // Splits the parameters and starts; a failure shows failureText (and why the
    // parameters did not split, when they did not).
    void StartWithParameters(const std::string& file, const std::string& parameters,
                             const std::string& directory, const std::string& failureText);
    void StartOrReport(const ProgramStart& start, const std::string& failureText);
    void StartAccessory(const std::vector<const char*>& candidates, const char* failureText);
    // The companion program and its arguments inside a terminal window, or nothing when no
    // terminal program is found.
    std::optional<ProgramStart> InTerminal(const std::string& program,
                                           const std::vector<std::string>& arguments) const;
    // The terminal's -geometry: its size, and its place when the frame's screen is known.
    std::string TerminalGeometry() const;
    std::optional<std::string> Ask(const char* caption, const char* prompt,
                                   const std::string& preset);
    void ReportFailure(const std::string& text);

    Settings& settings_;
    Session& session_;
    DialogService& dialogs_;
    ProgramStarter& starter_;
    std::string programFolder_;
    std::function<std::optional<FrameScreen>()> frameScreen_;
};

} // namespace quillbox
