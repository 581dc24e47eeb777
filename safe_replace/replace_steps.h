// SPDX-License-Identifier: GPL-3.0-or-later
// The steps the two ways of replacing share; internal to the library.
#pragma once

#include "safe_replace/interrupted_rewrite.h"
#include "safe_replace/open_regular.h"
#include "safe_replace/replace.h"

#include <sys/stat.h>

#include <string>
#include <string_view>

namespace safereplace::steps {

// What a replace writes: bytes at hand, or the content of an open file from its start.
struct Source {
    std::string_view bytes;
    int fd = -1;
};

// The file a replace is about, after its links are followed.
struct Target {
    std::string path;
    std::string dir;
    std::string base;
    bool exists = false;
    struct stat st {};
};

// Writes all of data; false with errno set.
bool WriteAll(FileLayer& files, int fd, std::string_view data);
// Writes the source into fd from its current offset; false with errno set.
bool WriteSource(FileLayer& files, int fd, const Source& source);
// Whose access a copy gets: the copied file's whole access, or the writer's alone (0600).
enum class CopyAccess { OfTheFile, Private };

// Copies the content of the file at path into a new file at copy, flushed; false with
// errno set (and no copy left).
bool CopyFileTo(FileLayer& files, const std::string& path, const std::string& copy,
                CopyAccess access, int createFlags);

// Gives fd, a new file of the writer's alone, the access of the old file at oldPath (old
// its stat): owner and group where allowed, extended attributes (ACLs among them), then
// the mode, so that it is never open to more people than the old file. False with errno
// set when part of it cannot be given; a group the writer may not give counts only where
// the mode grants the group anything.
bool KeepAccess(FileLayer& files, int fd, const std::string& oldPath, const struct stat& old);
// The size and hash of the source.
ContentStamp StampOf(const Source& source);
// Flushes a folder's entries; a folder that cannot be flushed is left as it is.
void FlushFolder(const std::string& dir);
// Closes fd; false with errno set when the close reports a failed write.
bool CloseReporting(int fd);

// Whether the target keeps its identity only when rewritten in place: another name links
// to it, or a rename would give it another owner.
bool MustKeepIdentity(const Target& target);

// How a rewrite in place ended: the file was not even opened, so it is as it was; it holds
// the source; or it may be cut.
enum class Rewrite { Untouched, Done, Cut };

// Writes the source over the file at path from its start and cuts it to size; errno is
// set unless it is done.
Rewrite Overwrite(FileLayer& files, const std::string& path, const Source& source,
                  std::uint64_t size);

// Settles what killed rewrites in place of the target left beside it.
Settled SettleInterrupted(const Target& target, FileLayer& files, const std::string& givenPath);

// Rewrites the existing target in place with the source, its old content kept meanwhile.
ReplaceResult RewriteInPlace(const Target& target, const Source& source, const Options& options,
                             const std::string& givenPath);

} // namespace safereplace::steps
