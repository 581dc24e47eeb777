#include "dos_services/program.h"

#include <cerrno>
#include <cstring>

namespace dossvc {

std::string ProgramArgument(int argc, char** argv) {
    return argc > 1 ? argv[1] : "";
}

void StopProgram(int exitCode) {
    throw ProgramStop{exitCode};
}

std::string FileErrorReport(int errorNumber, const std::string& action, const std::string& path) {
    return "Error " + std::to_string(errorNumber) + " (" + std::strerror(errorNumber) + ") " +
           action + " " + path;
}

FileError::FileError(int errorNumber, std::string action, std::string path)
    : std::runtime_error(FileErrorReport(errorNumber, action, path)), errorNumber_(errorNumber),
      action_(std::move(action)), path_(std::move(path)) {}

void ThrowFileError(const std::string& action, const std::string& path) {
    throw FileError(errno, action, path);
}

int RunDosProgram(Console& console, const std::function<int()>& body) {
    try {
        return body();
    } catch (const ProgramStop& stop) {
        return stop.exitCode;
    } catch (const FileError& error) {
        console.WriteError(error.what());
        return error.ErrorNumber() != 0 ? error.ErrorNumber() : 1;
    }
}

} // namespace dossvc
