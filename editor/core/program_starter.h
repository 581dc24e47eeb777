// SPDX-License-Identifier: GPL-3.0-or-later
// Starting other programs as the editor's tools see it: a file opened with its arguments in
// a working directory (a program started, a document opened with its program), and commands
// looked up on the search path. The real one starts detached processes; tests record the
// starts and answer them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quillbox {

struct ProgramStart {
    std::string file;                   // a path, or a bare name found on the search path
    std::vector<std::string> arguments; // each one argument, as it is
    std::string directory;              // the working directory; empty: the current one
    bool operator==(const ProgramStart&) const = default;
};

// Whether the start happened, and why not.
struct StartOutcome {
    std::string failure; // empty: started
    bool Started() const { return failure.empty(); }
};

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Starts or opens; does not wait for the program.
    virtual StartOutcome Start(const ProgramStart& start) = 0;
    // The program a bare command name names on the search path, or nothing.
    virtual std::optional<std::string> FindCommand(const std::string& name) const = 0;
};

} // namespace quillbox
