#pragma once
// Foliscan when standard output is not a terminal: the header line, every listing line
// and the disk line as plain text, with no paging and no keys.

#include "directory_pager/pager_system.h"

#include <ostream>
#include <string>

namespace foliscan {

// Writes the listing for the program's argument; the exit code (always 0).
int RunPlainListing(const std::string& argument, PagerSystem& system, std::ostream& out);

} // namespace foliscan
