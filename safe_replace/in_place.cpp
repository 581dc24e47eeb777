// SPDX-License-Identifier: GPL-3.0-or-later
// The rewrite in place: keep the old content, mark, rewrite, then let go of the copy.
#include "safe_replace/replace_steps.h"
#include "safe_replace/temporary_names.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace safereplace::steps {

namespace {

// The old content's copy while the target is cut.
struct KeptCopy {
    std::string path;
    bool isBackup = false; // a backup outlives the rewrite
};

// Puts the old content into a new backup: a flushed copy under a temporary name, renamed
// over the old backup, so the old backup goes only once the new one is on disk.
bool KeepAsBackup(const Target& target, const Options& options, const std::string& backup) {
    FileLayer& files = *options.files;
    const std::string temporary = TemporaryPath(target.dir, target.base);
    if (!CopyFileTo(files, target.path, temporary, CopyAccess::OfTheFile, O_EXCL)) return false;
    if (files.Rename(temporary, backup) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        return false;
    }
    FlushFolder(target.dir);
    return true;
}

std::string KeepElsewhere(const Target& target, const Options& options, KeptCopies& kept) {
    const std::string copy = kept.NewCopyPath(target.path);
    if (copy.empty()) return {};
    if (!CopyFileTo(*options.files, target.path, copy, CopyAccess::Private, O_EXCL)) return {};
    return copy;
}

void LetGo(const KeptCopy& copy, const std::string& marker) {
    if (!marker.empty()) ::unlink(marker.c_str());
    if (!copy.isBackup) ::unlink(copy.path.c_str());
}

} // namespace

Rewrite Overwrite(FileLayer& files, const std::string& path, const Source& source,
                  std::uint64_t size) {
    const int fd = OpenRegular(files, path, O_WRONLY);
    if (fd < 0) return Rewrite::Untouched;
    files.Reached(Point::Rewriting);
    bool ok =
        WriteSource(files, fd, source) && ::ftruncate(fd, off_t(size)) == 0 && files.Fsync(fd) == 0;
    const int error = errno;
    ok = CloseReporting(fd) && ok;
    if (!ok && error) errno = error;
    return ok ? Rewrite::Done : Rewrite::Cut;
}

ReplaceResult RewriteInPlace(const Target& target, const Source& source, const Options& options,
                             const std::string& givenPath) {
    FileLayer& files = *options.files;
    ReplaceResult result;
    auto fail = [&](Step step, int error) {
        result.failure = Failure{step, error, givenPath, {}};
        return result;
    };

    // The copy goes to the caller's kept copies, or beside the target when there are none.
    BesideCopies beside(files);
    KeptCopies& kept = options.keptCopies ? *options.keptCopies : beside;
    KeptCopy copy;
    if (options.backupName) {
        const std::string backup = options.backupName(target.path);
        if (KeepAsBackup(target, options, backup))
            copy = {backup, true};
        else
            result.backupMissing = true;
    }
    if (copy.path.empty()) {
        copy.path = KeepElsewhere(target, options, kept);
        if (copy.path.empty()) return fail(Step::KeepingCopy, errno);
    }
    files.Reached(Point::CopyKept);

    const ContentStamp stamp = StampOf(source);
    const std::string marker = kept.Mark(target.path, copy.path, stamp);
    if (marker.empty()) {
        const int error = errno;
        LetGo(copy, marker);
        return fail(Step::KeepingCopy, error);
    }
    files.Reached(Point::Marked);

    const Rewrite rewrite = Overwrite(files, target.path, source, stamp.size);
    const int error = errno;
    if (rewrite != Rewrite::Cut) {
        LetGo(copy, marker);
        if (rewrite == Rewrite::Untouched) return fail(Step::Rewriting, error);
        return result;
    }
    // The old content goes back from its copy; only if that fails too do copy and marker stay.
    const int old = OpenRegular(files, copy.path, O_RDONLY);
    struct stat st {};
    const bool restored =
        old >= 0 && ::fstat(old, &st) == 0 &&
        Overwrite(files, target.path, Source{{}, old}, std::uint64_t(st.st_size)) == Rewrite::Done;
    if (old >= 0) ::close(old);
    if (restored) {
        LetGo(copy, marker);
        return fail(Step::Rewriting, error);
    }
    result.failure = Failure{Step::Rewriting, error, givenPath, copy.path};
    return result;
}

} // namespace safereplace::steps
