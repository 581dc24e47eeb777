// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Foliscan when standard output is not a terminal: the header line, every listing line
// and the disk line as plain text, with no paging and no keys.

#include "directory_pager/pager_system.h"
#include "directory_pager/plain_output.h"

#include <string>

namespace foliscan {

// Writes the listing for the program's argument and returns the exit code (0). A failed
// write throws the output's dossvc::FileError; a listing that is not whole (a folder that
// cannot be read, an entry that cannot be looked at, a name that does not exist) throws
// its FileError once every line is written.
int RunPlainListing(const std::string& argument, PagerSystem& system, PlainOutput& out);

} // namespace foliscan
