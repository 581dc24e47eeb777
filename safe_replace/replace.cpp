// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_replace/replace.h"

#include "safe_replace/paths.h"
#include "safe_replace/replace_steps.h"
#include "safe_replace/temporary_names.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace safereplace {

using steps::Source;
using steps::Target;

namespace {

Failure FailureOf(Step step, int error, const std::string& path) {
    return Failure{step, error, path, {}};
}

// Follows the links, settles what killed replaces left, and checks that the target may be
// replaced. The target is looked at after the clean-up: a stale temporary link is a name
// of it that must not count. A killed rewrite whose old content cannot go back stops the
// replace, which would otherwise take the cut file for the old one.
std::optional<Failure> Examine(const std::string& given, FileLayer& files, Target& target) {
    std::string refusedLink;
    const auto resolved = FollowLinks(given, refusedLink);
    if (!resolved)
        return FailureOf(Step::Resolving, errno, refusedLink.empty() ? given : refusedLink);
    target.path = *resolved;
    target.dir = DirectoryOf(target.path);
    target.base = NameOf(target.path);
    if (auto settled = steps::SettleInterrupted(target, files, given); settled.failure)
        return settled.failure;
    RemoveStaleTemporaries(target.dir, target.base);
    if (::stat(target.path.c_str(), &target.st) != 0) {
        // A missing file is made; any other problem shows when the folder is written.
        target.exists = false;
        return std::nullopt;
    }
    target.exists = true;
    // A rename would swap a device, pipe or directory itself for a plain file.
    if (S_ISDIR(target.st.st_mode)) return FailureOf(Step::Refusing, EISDIR, given);
    if (!S_ISREG(target.st.st_mode)) return FailureOf(Step::Refusing, EINVAL, given);
    if (files.Access(target.path, W_OK) != 0) return FailureOf(Step::Refusing, errno, given);
    return std::nullopt;
}

// The mode a new file gets under the process's umask, read from /proc: setting the umask
// to learn it would change it for other threads meanwhile.
mode_t NewFileMode() {
    mode_t mask = 022;
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        char text[4096];
        const ssize_t n = ::read(fd, text, sizeof text - 1);
        ::close(fd);
        if (n > 0) {
            text[n] = '\0';
            if (const char* at = std::strstr(text, "Umask:"))
                mask = mode_t(std::strtoul(at + 6, nullptr, 8));
        }
    }
    return 0666 & ~mask;
}

// Gives the temporary file the old file's access, or a new file's mode; false with errno
// set when part of it could not be given.
bool TakeOver(FileLayer& files, int fd, const Target& target) {
    if (!target.exists) return ::fchmod(fd, NewFileMode()) == 0;
    return steps::KeepAccess(files, fd, target.path, target.st);
}

// The backup: a second name for the old file, made under a temporary name and renamed over
// the old backup; a copy where the file system has no links. False when none was made.
bool MakeBackup(FileLayer& files, const Target& target, const std::string& backup) {
    std::string temporary = TemporaryPath(target.dir, target.base);
    if (files.Link(target.path, temporary) != 0 &&
        !steps::CopyFileTo(files, target.path, temporary, steps::CopyAccess::OfTheFile, O_EXCL))
        return false;
    files.Reached(Point::BackupLinked);
    if (files.Rename(temporary, backup) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// Puts a complete, closed temporary file in the target's place.
ReplaceResult RenameOver(const Target& target, const std::string& temporary, const Options& options,
                         const std::string& given) {
    FileLayer& files = *options.files;
    files.Reached(Point::TemporaryWritten);
    ReplaceResult result;
    if (target.exists && options.backupName)
        result.backupMissing = !MakeBackup(files, target, options.backupName(target.path));
    if (files.Rename(temporary, target.path) != 0) {
        result.failure = FailureOf(Step::Renaming, errno, given);
        ::unlink(temporary.c_str());
        return result;
    }
    steps::FlushFolder(target.dir);
    return result;
}

// Flushes (when there is something to protect) and closes a written temporary file.
std::optional<Failure> Finish(FileLayer& files, int fd, const Target& target,
                              const Options& options, const std::string& given) {
    std::optional<Failure> failure;
    if ((target.exists || options.flushNewFile) && files.Fsync(fd) != 0)
        failure = FailureOf(Step::Flushing, errno, given);
    if (!steps::CloseReporting(fd) && !failure) failure = FailureOf(Step::Writing, errno, given);
    return failure;
}

bool FolderRefused(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

} // namespace

ReplaceResult ReplaceContents(const std::string& path, std::string_view bytes,
                              const Options& options) {
    FileLayer& files = *options.files;
    Target target;
    if (auto failure = Examine(path, files, target)) return {std::move(failure), false};
    const bool inPlaceAllowed = target.exists && options.inPlace == InPlace::Allowed;
    if (inPlaceAllowed && steps::MustKeepIdentity(target))
        return steps::RewriteInPlace(target, Source{bytes, -1}, options, path);

    int fd = -1;
    const std::string temporary = CreateTemporary(files, target.dir, target.base, fd);
    if (temporary.empty()) {
        // A writable file in a folder that may not be written keeps its place.
        if (inPlaceAllowed && FolderRefused(errno))
            return steps::RewriteInPlace(target, Source{bytes, -1}, options, path);
        return {FailureOf(Step::Creating, errno, path), false};
    }
    if (!TakeOver(files, fd, target)) {
        // The new file would be open to more people than the old one: the old file keeps
        // its place and its access where it may, else nothing is replaced.
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        if (inPlaceAllowed) return steps::RewriteInPlace(target, Source{bytes, -1}, options, path);
        return {FailureOf(Step::KeepingAccess, error, path), false};
    }
    std::optional<Failure> failure;
    if (!steps::WriteAll(files, fd, bytes)) failure = FailureOf(Step::Writing, errno, path);
    if (failure) {
        ::close(fd);
    } else {
        failure = Finish(files, fd, target, options, path);
    }
    if (failure) {
        ::unlink(temporary.c_str());
        return {std::move(failure), false};
    }
    return RenameOver(target, temporary, options, path);
}

Replacement::Replacement(const std::string& path, Options options)
    : path_(path), options_(std::move(options)) {
    Target target;
    startFailure_ = Examine(path_, *options_.files, target);
    if (startFailure_) return;
    target_ = target.path;
    temporary_ = CreateTemporary(*options_.files, target.dir, target.base, fd_);
    if (temporary_.empty()) {
        startFailure_ = FailureOf(Step::Creating, errno, path_);
        return;
    }
    if (!TakeOver(*options_.files, fd_, target)) {
        if (target.exists && options_.inPlace == InPlace::Allowed)
            accessKept_ = false; // the commit rewrites the old file in place
        else
            startFailure_ = FailureOf(Step::KeepingAccess, errno, path_);
    }
    if (startFailure_) ::close(std::exchange(fd_, -1)); // the temporary file goes at the end
}

Replacement::~Replacement() {
    if (fd_ >= 0) ::close(fd_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

ReplaceResult Replacement::Commit() {
    if (startFailure_) return {startFailure_, false};
    FileLayer& files = *options_.files;
    // The target is examined again: it may have changed while the content was written.
    Target target;
    if (auto failure = Examine(path_, files, target)) return {std::move(failure), false};
    const int fd = std::exchange(fd_, -1);
    if (target.exists && options_.inPlace == InPlace::Allowed &&
        (steps::MustKeepIdentity(target) || !accessKept_)) {
        if (!steps::CloseReporting(fd)) return {FailureOf(Step::Writing, errno, path_), false};
        const int source = OpenRegular(files, temporary_, O_RDONLY);
        if (source < 0) return {FailureOf(Step::Writing, errno, path_), false};
        ReplaceResult result = steps::RewriteInPlace(target, Source{{}, source}, options_, path_);
        ::close(source);
        ::unlink(temporary_.c_str());
        temporary_.clear();
        return result;
    }
    if (auto failure = Finish(files, fd, target, options_, path_))
        return {std::move(failure), false};
    ReplaceResult result = RenameOver(target, temporary_, options_, path_);
    temporary_.clear(); // renamed, or removed by the failed rename
    return result;
}

} // namespace safereplace
