// SPDX-License-Identifier: GPL-3.0-or-later
// Program-level services: stopping with an exit code, the one-line report
// of a failing file operation, and the run that turns every ending into an exit code.
//
// StopProgram and a failing file operation unwind the stack (destructors restore the
// terminal, remove temporary files) up to RunDosProgram, which reports and returns the
// exit code for main to return.
#pragma once

#include "dos_services/console.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dossvc {

// Thrown by StopProgram; caught by RunDosProgram.
struct ProgramStop {
    int exitCode;
};

[[noreturn]] void StopProgram(int exitCode);

// A failing file operation: errno, what was being done ("opening", "creating",
// "reading", "writing", "closing", "renaming") and the file.
class FileError : public std::runtime_error {
public:
    FileError(int errorNumber, std::string action, std::string path);

    int ErrorNumber() const { return errorNumber_; }
    const std::string& Action() const { return action_; }
    const std::string& Path() const { return path_; }

private:
    int errorNumber_;
    std::string action_;
    std::string path_;
};

// "Error 28 (No space left on device) writing /home/ann/BOOK.PT2"
std::string FileErrorReport(int errorNumber, const std::string& action, const std::string& path);

// Throws FileError with the current errno.
[[noreturn]] void ThrowFileError(const std::string& action, const std::string& path);

// The one line written when a run ends for want of memory, and the start of the line
// for any other failure that reached the run.
inline constexpr std::string_view kOutOfMemoryMessage = "Out of memory.";
inline constexpr std::string_view kFailedMessage = "Failed: ";

// Runs body with the interrupt handling in force (interrupts.h) and returns its exit
// code (exit_codes.h): a StopProgram gives its code; a FileError is reported on the
// console's error stream and gives its error number; a file that changed while it was
// read (FileChanged) is reported and gives 1; running out of memory or any other
// exception is reported in one line and gives 1. The terminal is restored before a report.
int RunDosProgram(Console& console, const std::function<int()>& body);

} // namespace dossvc
