// SPDX-License-Identifier: GPL-3.0-or-later
// Path helpers of the file replace.
#pragma once

#include <optional>
#include <string>

namespace safereplace {

// The folder part of a path ("." when there is none, "/" for a file in the root).
std::string DirectoryOf(const std::string& path);
// The name after the last "/".
std::string NameOf(const std::string& path);

// The file a path names, through any chain of symbolic links; the last target may not
// exist yet. Nothing when the chain loops or runs too long (errno ELOOP).
std::optional<std::string> FollowLinks(const std::string& path);

} // namespace safereplace
