// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a file by name without waiting on what may stand in its place: a pipe or a
// device named like the file could hold the open, or the first read, forever.
#pragma once

#include "safe_replace/file_layer.h"

#include <string>

namespace safereplace {

// Opens an existing file by name for reading or writing without waiting, and keeps it
// only when it is a regular file: a directory is refused with EISDIR, anything else with
// EINVAL. The descriptor waits again as usual. -1 with errno set.
int OpenRegular(FileLayer& files, const std::string& path, int flags);

// As OpenRegular, and only when the file is the caller's own (its effective user's):
// another user's file is refused with EPERM. What others may have planted (a marker, a
// kept copy) is trusted only so.
int OpenOwnRegular(FileLayer& files, const std::string& path, int flags);

} // namespace safereplace
