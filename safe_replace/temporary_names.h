// SPDX-License-Identifier: GPL-3.0-or-later
// The one pattern of the files a replace makes beside its target: ".NAME.~PID-XXXXXX"
// and a suffix, hidden, and naming the process that made it, so that a later replace of
// the same file can settle those left by a process that no longer runs. A temporary file
// (".tmp") is never the only copy of anything; a rewrite in place keeps the old content
// in a ".old" copy and marks it with a ".mark" file.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace safereplace {

class FileLayer;

inline constexpr std::string_view kTemporarySuffix = ".tmp";
inline constexpr std::string_view kKeptCopySuffix = ".old";
inline constexpr std::string_view kMarkerSuffix = ".mark";

// A fresh name of the pattern for the target named base in dir (nothing is created).
std::string TemporaryPath(const std::string& dir, const std::string& base,
                          std::string_view suffix = kTemporarySuffix);

// A new, empty temporary file for the target named base in dir, opened for writing with
// mode 0600; its path, or "" with errno set.
std::string CreateTemporary(FileLayer& files, const std::string& dir, const std::string& base,
                            int& fd);

// The process that made a file of base's pattern with suffix, or 0 when name is none.
pid_t TemporaryOwner(std::string_view name, std::string_view base,
                     std::string_view suffix = kTemporarySuffix);

// Whether the process that made a file of the pattern still runs.
bool OwnerRuns(pid_t owner);

// Removes base's temporary files in dir whose process no longer runs.
void RemoveStaleTemporaries(const std::string& dir, const std::string& base);

} // namespace safereplace
