// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/program.h"

#include "dos_services/exit_codes.h"
#include "dos_services/file_bytes.h"
#include "dos_services/interrupts.h"

#include <cerrno>
#include <cstring>
#include <new>

namespace dossvc {

void StopProgram(int exitCode) {
    throw ProgramStop{exitCode};
}

std::string FileErrorReport(int errorNumber, const std::string& action, const std::string& path) {
    return "Error " + std::to_string(errorNumber) + " (" + std::strerror(errorNumber) + ") " +
           action + " " + Printable(path);
}

// The base is initialized first, so the message is built from the parameters before the members
// move them away.
FileError::FileError(int errorNumber, std::string action, std::string path)
    : std::runtime_error(FileErrorReport(errorNumber, action, path)), errorNumber_(errorNumber),
      action_(std::move(action)), path_(std::move(path)) {}

// errno is read here, so nothing that may change it can come between the failed call and this one.
void ThrowFileError(const std::string& action, const std::string& path) {
    throw FileError(errno, action, path);
}

int RunDosProgram(Console& console, const std::function<int()>& body) {
    // Declared outside the try block, the handling outlives the unwinding of body and stays in
    // force during the report.
    InterruptHandling interrupts;
    // Whatever ends the run, the terminal is back in its mode before the one line.
    auto report = [&](std::string_view line) {
        RestoreTerminalNow();
        console.WriteError(line);
    };
    // FileError, FileChanged and bad_alloc derive from std::exception, so their handlers must come
    // before the general one, which would take them first.
    try {
        return body();
    } catch (const ProgramStop& stop) {
        // A deliberate stop writes no line.
        return stop.exitCode;
    } catch (const FileError& error) {
        report(error.what());
        return ExitCodeOfFileError(error.ErrorNumber());
    } catch (const FileChanged& changed) {
        report(changed.what());
        return kExitFailure;
    } catch (const std::bad_alloc&) {
        // The text is a constant, so no string has to be built when memory has run out.
        report(kOutOfMemoryMessage);
        return kExitFailure;
    } catch (const std::exception& error) {
        report(std::string(kFailedMessage) + error.what());
        return kExitFailure;
    } catch (...) {
        report(std::string(kFailedMessage) + "unknown failure");
        return kExitFailure;
    }
}

} // namespace dossvc
