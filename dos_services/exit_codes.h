// SPDX-License-Identifier: GPL-3.0-or-later
// The one exit-code table of the console programs (Sheafer, FS, the word counter):
//   0          the run is done
//   errno      a file operation failed (its error number, 1 when that is 0)
//   1          a refused answer, a bad option, out of memory or another failure
//   signal N   an interrupted run dies by its signal again (a shell shows 128 + N)
// The console-window starter (quillbox-console) ends with the status of the program it
// ran, 128 + N for a program that died by signal N, and, as shells do, 126 for a program
// found but not started and 127 for one not found: above every file error's code.
#pragma once

namespace dossvc {

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitCannotStart = 126;
inline constexpr int kExitNotFound = 127;
inline constexpr int kExitSignalBase = 128;

// The exit code of a failed file operation with this error number.
constexpr int ExitCodeOfFileError(int errorNumber) {
    return errorNumber > 0 && errorNumber < 126 ? errorNumber : kExitFailure;
}

} // namespace dossvc
