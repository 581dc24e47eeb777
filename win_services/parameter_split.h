// SPDX-License-Identifier: GPL-3.0-or-later
// A parameter string split into a program's arguments by the quoting rules of a POSIX shell,
// and nothing else of a shell: blanks (space, tab, newline) separate arguments; '...' is
// literal; "..." is literal but for \" \\ \$ \` (the backslash goes, the character stays);
// outside quotes a backslash makes the next character plain (a backslash at the very end
// stands for itself). Quoted and plain pieces that touch make one argument; "" is an empty
// argument. No globbing, no variables, no command substitution, no operators: ; | & $( ) *
// are characters like any other.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace winsvc {

// The arguments, or why there are none.
struct ParameterSplit {
    std::vector<std::string> arguments;
    std::string error; // empty: the string split
    bool Ok() const { return error.empty(); }
};

ParameterSplit SplitParameters(std::string_view parameters);

} // namespace winsvc
