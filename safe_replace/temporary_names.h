// SPDX-License-Identifier: GPL-3.0-or-later
// The one pattern of the temporary files a replace makes beside its target:
// ".NAME.~PID-XXXXXX.tmp", hidden, and naming the process that made it, so that a later
// replace of the same file can remove those left by a process that no longer runs.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace safereplace {

class FileLayer;

// A fresh temporary name for the target named base in dir (nothing is created).
std::string TemporaryPath(const std::string& dir, const std::string& base);

// A new, empty temporary file for the target named base in dir, opened for writing with
// mode 0600; its path, or "" with errno set.
std::string CreateTemporary(FileLayer& files, const std::string& dir, const std::string& base,
                            int& fd);

// The process that made a temporary file of base, or 0 when name is none of base's.
pid_t TemporaryOwner(std::string_view name, std::string_view base);

// Removes base's temporary files in dir whose process no longer runs.
void RemoveStaleTemporaries(const std::string& dir, const std::string& base);

} // namespace safereplace
