// SPDX-License-Identifier: GPL-3.0-or-later
// quillbox-console: what runs inside a terminal window that the editor opens for a
// console companion. It starts the program it is given (a path, or a bare name looked up on
// PATH; never through a shell), waits for it, and ends with its status. A companion ends
// with its own key wait, so after a clean run the window just closes; only when the program
// could not be started or ended with another status does a line say so and a key wait keep
// the window open until it is read.
//
// While the program runs, SIGINT, SIGQUIT, SIGTERM and SIGHUP are passed on to it, except
// the terminal's own Ctrl+C and Ctrl+backslash, which reach it directly (it is in the
// terminal's foreground too). After a SIGTERM or SIGHUP, which ask the window itself to
// end, the starter continues the program if it was stopped, waits for it and then dies by
// that signal, without a key wait.
#pragma once

#include "dos_services/console.h"

#include <string>
#include <string_view>
#include <vector>

#include "quillbox_version.h"

namespace dossvc {

inline constexpr std::string_view kConsoleWindowName = "quillbox-console";
inline constexpr std::string_view kConsoleWindowHelp =
    "Usage: quillbox-console PROGRAM [ARGUMENT...]\n"
    "Runs PROGRAM with the ARGUMENTs as they are (no shell) and waits for it; a PROGRAM\n"
    "without a \"/\" is looked up on PATH. When PROGRAM cannot be started or ends with a\n"
    "status other than 0, says so and waits for a key, so that a terminal window started\n"
    "for it stays open until the message is read.\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "  --         ends the options (a PROGRAM named like one follows)\n"
    "\n"
    "Exit codes: PROGRAM's own; 128 + N after PROGRAM died by signal N; 126 when PROGRAM\n"
    "was found but could not be started, 127 when it was not found; 1 for a bad option or\n"
    "no PROGRAM. A SIGTERM or SIGHUP is passed on to PROGRAM, and once it has ended the\n"
    "starter dies by that signal.\n";
inline constexpr std::string_view kConsoleWindowVersion = QUILLBOX_VERSION;

inline constexpr std::string_view kNoProgramGiven = "no program given";
inline constexpr std::string_view kCannotStart = ": cannot start ";
inline constexpr std::string_view kEndedWithStatus = " ended with exit code ";
inline constexpr std::string_view kEndedBySignal = " was ended by signal ";

// How a started program ended.
struct ProgramEnd {
    enum class How { Exited, Signalled, NotStarted };
    How how = How::Exited;
    int number = 0; // the exit code, the signal, or the errno of the failed start
    // A SIGTERM or SIGHUP this process was sent while the program ran (passed on to it);
    // 0 for none.
    int endRequest = 0;
};

// Starts command[0] with command[1...] as its arguments and waits for it, passing the
// signals on as above. command must not be empty.
ProgramEnd RunProgramAndWait(const std::vector<std::string>& command);

// The exit code that tells how the program ended (exit_codes.h).
int ExitCodeOf(const ProgramEnd& end);

// The whole program with its arguments (the command line after its own name): the
// options, the run, the line and the key wait after a failure. Returns the exit code; after
// an end request it raises that signal again once the program has ended (the interrupt
// handling in force then ends the process by it).
int RunConsoleWindow(Console& console, const std::vector<std::string>& arguments);

} // namespace dossvc
