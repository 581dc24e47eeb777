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
// exist yet. Nothing when the chain loops or runs too long (errno ELOOP), or when a link
// may not be followed (errno EACCES, refusedLink naming it): one in a sticky folder that
// anyone may write, owned by neither the user nor the folder's owner. That is the kernel's
// rule for protected symlinks, applied whatever the system's setting: such a link may be
// another user's trap aimed at the user's files, and a replace that renames over the
// link's target would otherwise escape the rule.
std::optional<std::string> FollowLinks(const std::string& path, std::string& refusedLink);

} // namespace safereplace
