// SPDX-License-Identifier: GPL-3.0-or-later
// Counting the running copies in GAUGIT.INI: "InstUsed" is the number of the most recently
// started copy, "CurOpen" the number of copies running. A count is the character code of
// the value's first character, so "9" + 1 is ":" and "0" - 1 is "/".
#pragma once

#include "win_services/profile_file.h"

#include <string>

namespace gaugit {

// Counts a starting copy in the file (in memory; the caller saves) and returns its label.
std::string CountStart(winsvc::ProfileFile& ini, bool anotherCopyRunning);

// Counts a copy whose message loop has ended.
void CountEnd(winsvc::ProfileFile& ini);

} // namespace gaugit
