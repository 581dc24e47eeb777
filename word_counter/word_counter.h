// SPDX-License-Identifier: GPL-3.0-or-later
// tl, the word counter: shows the lines, words and characters of a text file (text_counts.h)
// on the console, then waits for a key.
#pragma once

#include "dos_services/console.h"

#include <string>
#include <vector>

namespace wordcount {

// The whole program with its arguments (the command line after the program's name), inside
// dossvc::RunDosProgram: returns the exit code.
int RunWordCounter(dossvc::Console& console, const std::vector<std::string>& arguments);

} // namespace wordcount
