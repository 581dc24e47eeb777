// SPDX-License-Identifier: GPL-3.0-or-later
// What the rescue store trusts: only what is the user's own, judged on opened descriptors
// and never through a link. In a store others may write, anyone could plant an entry whose
// marker names the user's file and a text of theirs.
#pragma once

#include <optional>
#include <string>

namespace quillbox {

// What stands at a name, when it is not what the user's own store holds.
enum class Distrust { None, Unreadable, Link, NotAFolder, NotAFile, OtherOwner, OpenToOthers };

// The words for a distrust, as the user reads them after the path.
const char* ReasonText(Distrust why);
// "PATH: reason".
std::string Named(const std::string& path, const char* reason);

struct Opened {
    int fd = -1;
    Distrust why = Distrust::None; // with no descriptor: why not (Unreadable: missing, say)
    int error = 0;                 // Unreadable: the errno
};

// Opens name (under the folder at, or a whole path with AT_FDCWD) without following a
// link and without waiting, and keeps it only when it is the user's own folder that no
// one else may write (unless othersMayWrite), or the user's own regular file. Judged on
// the opened descriptor.
Opened OpenOwn(int at, const std::string& name, bool folder, bool othersMayWrite = false);

// Why a document may not take a text back: "PATH: reason" when it is there and is not the
// user's own regular file; nothing when it is, or is missing.
std::optional<std::string> UntrustedDocument(const std::string& path);

} // namespace quillbox
