// The one exit-code table of the console programs (Sheafer, FS, the word counter):
//   0          the run is done
//   errno      a file operation failed (its error number, 1 when that is 0)
//   1          a refused answer, a bad option, out of memory or another failure
//   signal N   an interrupted run dies by its signal again (a shell shows 128 + N)
#pragma once

namespace dossvc {

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailure = 1;

// The exit code of a failed file operation with this error number.
constexpr int ExitCodeOfFileError(int errorNumber) {
    return errorNumber > 0 && errorNumber < 126 ? errorNumber : kExitFailure;
}

} // namespace dossvc
