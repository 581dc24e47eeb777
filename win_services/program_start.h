// SPDX-License-Identifier: GPL-3.0-or-later
// Starting another program, the way the Windows programs asked the system to "open" a file:
// a program is started detached, with its arguments as they are (never through a shell), in
// a working directory; a document is opened with the desktop's program for it (xdg-open).
// The caller learns only whether the start happened. A started program runs in a session of
// its own, is nobody's child here (no zombie is left) and inherits none of the caller's
// descriptors but the standard output and error; its standard input is /dev/null.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace winsvc {

// Whether a start happened, and why not.
struct StartResult {
    std::string failure; // empty: started
    bool Started() const { return failure.empty(); }
};

// The executable regular file that a bare command name (one without "/") names on the
// search path `path` (colon-separated; an empty part is the current directory), or nothing.
std::optional<std::string> FindOnPath(std::string_view name, std::string_view path);
// The same on the PATH of the environment.
std::optional<std::string> FindOnPath(std::string_view name);

// Starts the executable `program` (a path) with the arguments in `directory` (empty: the
// current one). Fails when the working directory or the program cannot be entered or run.
StartResult StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& directory);

// Opens `file`: a bare name is looked up on PATH, any other path is taken from the current
// directory. An executable regular file is started with the arguments; any other existing
// file is a document, opened by xdg-open (found on PATH) without them. A missing file, a
// missing working directory or a start that fails is a failure.
StartResult OpenFile(const std::string& file, const std::vector<std::string>& arguments,
                     const std::string& directory);

} // namespace winsvc
