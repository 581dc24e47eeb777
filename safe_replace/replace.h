// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file's content so that no fault loses it. Every writer of the suite that
// replaces a file goes through here.
//
// - Symbolic links are followed to their target, which may not exist yet; a link the
//   kernel's protected-symlinks rule would not follow (another user's link in a sticky
//   folder that anyone may write) is refused, and the failure names it.
// - A device, pipe or directory is refused; so is a file the caller may not write.
// - The old file's access is kept: owner and group where allowed, ACLs and extended
//   attributes, mode; the new file is never open to more people than the old one. Where
//   that cannot be, the old file is rewritten in place (where the caller allows it) or
//   nothing is replaced.
// - The new content goes to a temporary file beside the target, flushed, then renamed
//   over it, and the folder is flushed. A backup is a hard link of the old file (a copy
//   where links fail) made before the rename, so the name is never missing.
// - A file that must keep its identity (several hard links, another owner, or a folder
//   the caller may not write) is rewritten in place, where the caller allows it: the old
//   content is first kept in a flushed copy (the backup, or one of the KeptCopies) with a
//   marker, and goes back if the rewrite fails.
// - A failure reports its step, the errno and the path the caller gave; the caller words
//   the message.
#pragma once

#include "safe_replace/file_layer.h"
#include "safe_replace/kept_copies.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace safereplace {

enum class Step {
    Resolving, // following the links
    Refusing,  // the target is no regular file, or may not be written
    Creating,  // making the temporary file
    Writing,
    Flushing,
    Renaming,
    KeepingCopy,   // keeping the old content before a rewrite in place
    Rewriting,     // the rewrite in place
    KeepingAccess, // giving the new file the old one's owner, group, ACLs and attributes
};

struct Failure {
    Step step = Step::Writing;
    int error = 0;
    std::string path;     // as the caller named it (a refused link: the link)
    std::string keptCopy; // after a failed rewrite that could not be undone: the old content
};

enum class InPlace { Never, Allowed };

struct Options {
    // The backup's name for a (resolved) target; empty for no backup.
    std::function<std::string(const std::string& target)> backupName;
    InPlace inPlace = InPlace::Never;
    // Where a rewrite in place keeps the old content when there is no backup; without one it
    // goes beside the target under a temporary name.
    KeptCopies* keptCopies = nullptr;
    // A file that did not exist before has nothing to protect: its data need not be
    // flushed before the rename.
    bool flushNewFile = true;
    FileLayer* files = &SystemFiles();
};

struct ReplaceResult {
    std::optional<Failure> failure; // none: the file holds the new content
    bool backupMissing = false;     // a backup was asked for and could not be made
};

// Replaces path's content with bytes.
ReplaceResult ReplaceContents(const std::string& path, std::string_view bytes,
                              const Options& options);

// A replace whose content is streamed: write to Descriptor(), then Commit. Without a
// commit the temporary file goes and the target stays as it was.
class Replacement {
public:
    Replacement(const std::string& path, Options options);
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    // Why the replace cannot begin; then there is no descriptor.
    const std::optional<Failure>& StartFailure() const { return startFailure_; }
    int Descriptor() const { return fd_; }
    // The hidden temporary file the content goes to until the commit (empty when there is
    // none), for a caller that must remove it should the process be interrupted.
    const std::string& TemporaryPath() const { return temporary_; }
    // Closes the descriptor and puts the content in place.
    ReplaceResult Commit();

private:
    std::string path_;
    Options options_;
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    bool accessKept_ = true; // else the old file is rewritten in place
    std::optional<Failure> startFailure_;
};

} // namespace safereplace
