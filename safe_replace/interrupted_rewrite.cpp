// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_replace/interrupted_rewrite.h"

#include "safe_replace/paths.h"
#include "safe_replace/replace_steps.h"
#include "safe_replace/temporary_names.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace safereplace {

namespace {

// A marker and a copy are trusted only as the caller's own regular files: in a folder
// others may write, anyone could plant them.
int OpenOwn(FileLayer& files, const std::string& path) {
    // O_NOFOLLOW makes the open fail on a symbolic link, so ownership is judged on the named file
    // and not on one it points to.
    return OpenOwnRegular(files, path, O_RDONLY | O_NOFOLLOW);
}

struct Marker {
    ContentStamp stamp;
    std::string copy;
};

// ReadMarker parses exactly this layout, so the two must change together: size 12, hash 345 and
// copy /d/c give "12 345", a newline, "/d/c" and a newline.
std::string MarkerText(ContentStamp stamp, const std::string& copy) {
    return std::to_string(stamp.size) + " " + std::to_string(stamp.hash) + "\n" + copy + "\n";
}

std::optional<Marker> ReadMarker(FileLayer& files, const std::string& path) {
    const int fd = OpenOwn(files, path);
    if (fd < 0) return std::nullopt;
    // Two 64-bit numbers take at most 20 digits each; with the separators that is 43 bytes beside
    // the path, so 64 spare bytes are enough.
    std::string text(PATH_MAX + 64, '\0');
    ssize_t n;
    do {
        n = ::read(fd, text.data(), text.size());
    } while (n < 0 && errno == EINTR);
    ::close(fd);
    if (n <= 0) return std::nullopt;
    text.resize(std::size_t(n));
    Marker marker;
    char* end = nullptr;
    marker.stamp.size = std::strtoull(text.c_str(), &end, 10);
    if (*end != ' ') return std::nullopt;
    marker.stamp.hash = std::strtoull(end + 1, &end, 10);
    if (*end != '\n') return std::nullopt;
    // For "12 345" and its newline, end stands at index 6 and the path starts at 7.
    const std::size_t start = std::size_t(end + 1 - text.c_str());
    const std::size_t stop = text.find('\n', start);
    // A path without its closing newline may be cut short, so it is refused, as is an empty one.
    if (stop == std::string::npos || stop == start) return std::nullopt;
    marker.copy = text.substr(start, stop - start);
    return marker;
}

// The target's size and hash; nothing when it cannot be read.
std::optional<ContentStamp> StampOfFile(FileLayer& files, const std::string& path) {
    const int fd = OpenRegular(files, path, O_RDONLY);
    if (fd < 0) return std::nullopt;
    const ContentStamp stamp = steps::StampOf({{}, fd});
    ::close(fd);
    return stamp;
}

// The names of base's files with suffix in dir whose process no longer runs.
std::vector<std::string> StaleFiles(const steps::Target& target, std::string_view suffix) {
    // Names are collected before the caller deletes anything, so the folder doesn't change under
    // readdir. A folder that cannot be opened yields an empty list.
    std::vector<std::string> found;
    DIR* folder = ::opendir(target.dir.c_str());
    if (!folder) return found;
    while (const dirent* entry = ::readdir(folder)) {
        const pid_t owner = TemporaryOwner(entry->d_name, target.base, suffix);
        // Files of a running process are skipped, since its rewrite may still be under way.
        if (owner > 0 && !OwnerRuns(owner))
            found.push_back((target.dir == "/" ? "" : target.dir) + "/" + entry->d_name);
    }
    ::closedir(folder);
    return found;
}

bool IsKeptCopyOf(const steps::Target& target, const std::string& copy) {
    // Both folder and name pattern must match, because the answer decides whether the copy may be
    // deleted.
    return DirectoryOf(copy) == target.dir &&
           TemporaryOwner(NameOf(copy), target.base, kKeptCopySuffix) > 0;
}

} // namespace

// Only a name is made here; the caller creates the file with O_EXCL.
std::string BesideCopies::NewCopyPath(const std::string& document) {
    return TemporaryPath(DirectoryOf(document), NameOf(document), kKeptCopySuffix);
}

// Returns the marker's path only after its content is flushed and renamed into place. The caller
// must not cut the document before that, or a kill would leave nothing pointing to the old
// content.
std::string BesideCopies::Mark(const std::string& document, const std::string& copy,
                               ContentStamp newContent) {
    // Written under a temporary name and renamed: a marker is whole or missing.
    const std::string dir = DirectoryOf(document);
    const std::string base = NameOf(document);
    int fd = -1;
    const std::string temporary = CreateTemporary(files_, dir, base, fd);
    if (temporary.empty()) return {};
    bool ok = steps::WriteAll(files_, fd, MarkerText(newContent, copy)) && files_.Fsync(fd) == 0;
    int error = errno;
    // A close error is reported only if writing and flushing succeeded; otherwise the earlier
    // error is kept.
    if (!steps::CloseReporting(fd) && ok) {
        ok = false;
        error = errno;
    }
    const std::string marker = TemporaryPath(dir, base, kMarkerSuffix);
    if (ok && files_.Rename(temporary, marker) == 0) {
        steps::FlushFolder(dir);
        return marker;
    }
    // If ok still holds here, the rename is what failed. The error is saved because unlink may
    // overwrite errno.
    if (ok) error = errno;
    ::unlink(temporary.c_str());
    errno = error;
    return {};
}

namespace steps {

// Works in two passes: each stale marker is settled by comparing the target with the new and old
// content, then stale copies that no remaining marker needs are removed. Stops at the first target
// that cannot be restored.
Settled SettleInterrupted(const Target& target, FileLayer& files, const std::string& givenPath) {
    Settled settled;
    std::set<std::string> stillMarked;
    for (const std::string& markerPath : StaleFiles(target, kMarkerSuffix)) {
        const auto marker = ReadMarker(files, markerPath);
        if (!marker) continue; // not the caller's: left alone
        const int copy = OpenOwn(files, marker->copy);
        if (copy < 0) {
            // Without its copy a marker has nothing to give back.
            if (errno == ENOENT) ::unlink(markerPath.c_str());
            // Remembered so that the second pass doesn't delete a copy that exists but could not
            // be opened.
            stillMarked.insert(marker->copy);
            continue;
        }
        const auto now = StampOfFile(files, target.path);
        // An unreadable target matches nothing and so counts as not whole.
        const auto same = [&](ContentStamp stamp) {
            return now && now->size == stamp.size && now->hash == stamp.hash;
        };
        // Matching the marker means the rewrite finished; matching the copy means the old content
        // is still intact. Either way the target needs no writing.
        const bool whole = same(marker->stamp) || same(StampOf({{}, copy}));
        if (!whole) {
            struct stat st {};
            const bool back =
                ::fstat(copy, &st) == 0 && Overwrite(files, target.path, Source{{}, copy},
                                                     std::uint64_t(st.st_size)) == Rewrite::Done;
            if (!back) {
                // Marker and copy both stay, so a later run can try again; errno is taken before
                // close can change it.
                settled.failure = Failure{Step::Rewriting, errno, givenPath, marker->copy};
                ::close(copy);
                return settled;
            }
        }
        ::close(copy);
        // PutBack sticks: once one marker needed a restore, a later whole one doesn't turn the
        // result back to Whole.
        settled.found = whole && settled.found != Interrupted::PutBack ? Interrupted::Whole
                                                                       : Interrupted::PutBack;
        // The marker may name a backup, which must outlive the rewrite, so only a kept copy is
        // deleted. A kill between the two unlinks leaves a marker without its copy, which the
        // ENOENT case clears next time.
        if (IsKeptCopyOf(target, marker->copy)) ::unlink(marker->copy.c_str());
        ::unlink(markerPath.c_str());
    }
    // A copy without a marker was made for a rewrite that never began (the marker comes
    // first) or that finished (the marker goes first): it is nobody's only copy.
    for (const std::string& copyPath : StaleFiles(target, kKeptCopySuffix)) {
        if (stillMarked.count(copyPath)) continue;
        const int fd = OpenOwn(files, copyPath);
        if (fd < 0) continue;
        ::close(fd);
        ::unlink(copyPath.c_str());
    }
    return settled;
}

} // namespace steps

// Links are resolved first because markers and copies lie beside the real file, not beside a link
// to it.
Settled SettleInterruptedRewrites(const std::string& path, FileLayer& files) {
    std::string refusedLink;
    const auto resolved = FollowLinks(path, refusedLink);
    if (!resolved)
        return {Interrupted::None,
                Failure{Step::Resolving, errno, refusedLink.empty() ? path : refusedLink, {}}};
    // Only path, dir and base are filled in; SettleInterrupted uses nothing else of the target.
    steps::Target target;
    target.path = *resolved;
    target.dir = DirectoryOf(target.path);
    target.base = NameOf(target.path);
    return steps::SettleInterrupted(target, files, path);
}

} // namespace safereplace
