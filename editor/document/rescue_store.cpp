// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/rescue_store.h"

#include "editor/document/document_file.h"
#include "editor/document/rescue_trust.h"
#include "safe_replace/open_regular.h"
#include "safe_replace/replace.h"
#include "win_services/user_folders.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillbox {

namespace {

// Keeps copies of texts on disk, each described by a small marker file, so that a later run can
// offer what a stopped run left behind. MakeEntry gives this run a folder of its own on first need
// and holds a lock in it; Keep and Mark write markers there. ClaimStoppedEntries takes the locks
// of other runs' folders, which succeeds only once their runs have let go, and returns what is
// worth offering. Remove and ReleaseClaims then clear away what was dealt with. mutex_ guards this
// run's entry, its counter and the slots' marks, but not claims_.
constexpr std::string_view kMarkerHeading = "quillbox rescue 1";
constexpr std::string_view kEntryPrefix = "run-";
constexpr std::string_view kMarkerPrefix = "marker-";
constexpr std::string_view kUnsavedPrefix = "unsaved-";
constexpr const char* kLockName = "lock";

// A marker holds one value per line, so line breaks must not appear raw, and % is escaped to keep
// decoding unambiguous: "a%b" becomes "a%25b". An = needs no escape, since the parser splits at
// the first one.
std::string Escaped(std::string_view value) {
    std::string out;
    for (char c : value) {
        if (c == '%')
            out += "%25";
        else if (c == '\n')
            out += "%0A";
        else if (c == '\r')
            out += "%0D";
        else
            out += c;
    }
    return out;
}

// Accepts just the three codes Escaped writes, in upper case: "%0a", "%41" or a % at the very end
// gives false, with out left half filled.
bool Unescaped(std::string_view value, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            out += value[i];
            continue;
        }
        const std::string_view code = value.substr(i + 1, 2);
        if (code == "25")
            out += '%';
        else if (code == "0A")
            out += '\n';
        else if (code == "0D")
            out += '\r';
        else
            return false;
        i += 2;
    }
    return true;
}

bool ParseNumber(std::string_view text, int base, std::uint64_t& out) {
    // The largest 64-bit value has 20 decimal digits.
    if (text.empty() || text.size() > 20) return false;
    out = 0;
    for (char c : text) {
        // Hex letters count in lower case only, as Hex writes them; 99 is above both bases in use,
        // so any other character is refused below.
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : 99;
        if (digit >= base) return false;
        const std::uint64_t next = out * std::uint64_t(base) + std::uint64_t(digit);
        // A product that wrapped no longer divides back: 1844674407370955161 followed by 6 wraps
        // to 0, and 0 / 10 is not the old value.
        if (next / std::uint64_t(base) != out) return false; // too large
        out = next;
    }
    return true;
}

std::string Hex(std::uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    // Runs at least once, so 0 gives "0" and not an empty text, which ParseNumber would refuse.
    do {
        out.insert(out.begin(), kDigits[value & 15]);
        value >>= 4;
    } while (value);
    return out;
}

// The names in an open folder, sorted; the descriptor stays open.
std::vector<std::string> NamesIn(int folder) {
    std::vector<std::string> names;
    // closedir closes the descriptor it was given, so it gets a duplicate. The two share one read
    // position: a second listing of the same descriptor would start where the first ended.
    const int own = ::dup(folder);
    if (own < 0) return names;
    DIR* dir = ::fdopendir(own);
    if (!dir) {
        ::close(own);
        return names;
    }
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> NamesIn(const std::string& folder) {
    // With O_NOFOLLOW a link in the folder's place is not listed. A folder that cannot be opened
    // gives the same empty list as an empty one.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return {};
    std::vector<std::string> names = NamesIn(fd);
    ::close(fd);
    return names;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Reads an open file to its end and closes it; false when a read fails.
bool ReadAndClose(int fd, std::string& out) {
    out.clear();
    char buffer[65536];
    ssize_t n;
    // A read interrupted by a signal is tried again; its -1 must not reach append as a length.
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) out.append(buffer, std::size_t(n));
    ::close(fd);
    return n == 0;
}

// Whether the file (links followed, never waited on) holds exactly text.
bool HoldsText(const std::string& path, std::string_view text) {
    const int fd = safereplace::OpenRegular(safereplace::SystemFiles(), path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // The size settles most mismatches without reading; the bytes are still compared afterwards.
    if (::fstat(fd, &st) != 0 || std::uint64_t(st.st_size) != text.size()) {
        ::close(fd);
        return false;
    }
    std::string bytes;
    return ReadAndClose(fd, bytes) && bytes == text;
}

// Whether the file already holds the content the stamp describes.
bool Holds(const std::string& path, safereplace::ContentStamp stamp) {
    const int fd = safereplace::OpenRegular(safereplace::SystemFiles(), path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // Starts from the hash of empty content and feeds each block's result into the next, so a
    // large file is hashed 64 KiB at a time without being held whole.
    safereplace::ContentStamp found{0, safereplace::ContentHash({})};
    char buffer[65536];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
        if (n <= 0) continue;
        found.size += std::uint64_t(n);
        found.hash = safereplace::ContentHash(std::string_view(buffer, std::size_t(n)), found.hash);
    }
    ::close(fd);
    return n == 0 && found.size == stamp.size && found.hash == stamp.hash;
}

// Makes every missing folder of path, the new ones readable by the user alone; the
// folders already there are left as they are.
void MakeFolders(const std::string& path) {
    // Starting at 1 skips the leading slash: "/a/b" makes "/a" at 2 and "/a/b" at 4. Results of
    // mkdir are ignored, since most folders exist already; the caller finds out when it opens the
    // last one.
    for (std::size_t at = 1; at <= path.size(); ++at) {
        if (at != path.size() && path[at] != '/') continue;
        ::mkdir(path.substr(0, at).c_str(), 0700);
    }
}

// Removes a folder of the store whose markers are all gone, with what is left in it.
void RemoveIfDone(const std::string& folder) {
    // A folder that cannot be listed looks empty here; then only rmdir runs, and that refuses a
    // folder with anything in it.
    const std::vector<std::string> names = NamesIn(folder);
    // One marker left is an offer still open, so the folder stays whole for a later run.
    for (const std::string& name : names)
        if (StartsWith(name, kMarkerPrefix)) return;
    for (const std::string& name : names)
        ::unlink((folder + "/" + name).c_str());
    ::rmdir(folder.c_str());
}

// Replaces a file of the store whole, flushed; it is the user's alone.
bool WritePrivate(const std::string& path, std::string_view bytes) {
    const auto written = safereplace::ReplaceContents(path, bytes, {});
    if (written.failure) {
        // Keep builds its message from errno, so the cause is handed on there.
        errno = written.failure->error;
        return false;
    }
    return ::chmod(path.c_str(), 0600) == 0;
}

// Makes the removal of names in the folder last through a power cut. A failure is ignored, as the
// names are already gone for running programs.
void FlushFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

std::string DefaultRescueFolder() {
    return winsvc::StateHome(winsvc::EnvironmentVariable) + "/quillbox";
}

// An empty copy gives an empty text; nothing is returned only when the copy cannot be opened or
// read to its end.
std::optional<std::string> KeptText(const RescueEntry& entry) {
    const Opened copy = OpenOwn(AT_FDCWD, entry.copy, false);
    std::string text;
    if (copy.fd < 0 || !ReadAndClose(copy.fd, text)) return std::nullopt;
    return text;
}

std::string MarkerText(const RescueEntry& entry) {
    std::string text(kMarkerHeading);
    text += "\nkind=";
    text += entry.kind == RescueKind::Save ? "save" : "unsaved";
    text += "\ndocument=" + Escaped(entry.document);
    text += "\ncopy=" + Escaped(entry.copy);
    text += "\nsize=" + std::to_string(entry.newContent.size);
    text += "\nhash=" + Hex(entry.newContent.hash);
    // Written for LF alone: ParseMarker takes a marker without this line as CRLF.
    if (entry.lineEnds == LineEnds::Lf) text += "\nlineends=lf";
    // The last line needs its end too, since ParseMarker refuses a line without one as cut short.
    text += "\n";
    return text;
}

bool ParseMarker(std::string_view text, RescueEntry& entry) {
    // The line end is part of the test, so a heading such as "quillbox rescue 10" is not taken for
    // this one.
    if (!StartsWith(text, kMarkerHeading) || text.substr(kMarkerHeading.size(), 1) != "\n")
        return false;
    text.remove_prefix(kMarkerHeading.size() + 1);
    // Each flag is set once its key was read with a usable value; one left false refuses the
    // marker. Unknown keys are skipped, and a repeated key's last usable value counts.
    bool kind = false, document = false, copy = false, size = false, hash = false;
    entry.lineEnds = LineEnds::CrLf; // unless the marker says otherwise
    while (!text.empty()) {
        const auto end = text.find('\n');
        if (end == std::string_view::npos) return false; // a marker cut short
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) return false;
        const std::string_view key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "kind" && (value == "save" || value == "unsaved")) {
            entry.kind = value == "save" ? RescueKind::Save : RescueKind::Unsaved;
            kind = true;
        } else if (key == "document") {
            document = Unescaped(value, entry.document);
        } else if (key == "copy") {
            copy = Unescaped(value, entry.copy) && !entry.copy.empty();
        } else if (key == "size") {
            size = ParseNumber(value, 10, entry.newContent.size);
        } else if (key == "hash") {
            hash = ParseNumber(value, 16, entry.newContent.hash);
        } else if (key == "lineends" && (value == "lf" || value == "crlf")) {
            entry.lineEnds = value == "lf" ? LineEnds::Lf : LineEnds::CrLf;
        }
    }
    // Only an unsaved text may belong to no file yet.
    return kind && document && copy && size && hash &&
           (entry.kind == RescueKind::Unsaved || !entry.document.empty());
}

RescueStore::RescueStore(std::string folder) : folder_(std::move(folder)) {}

// Markers still in this run's entry keep it on disk for a later run to claim. The folder is
// emptied before the lock is closed, so that no other run claims it halfway. An empty entry_ means
// that no lock was ever taken.
RescueStore::~RescueStore() {
    ReleaseClaims();
    if (entry_.empty()) return;
    RemoveIfDone(entry_);
    ::close(lockFd_);
}

// Called with mutex_ held. On failure errno is set, and problem gets a message except when there
// is no folder name at all. After a failure entry_ stays empty, so the next call tries again.
bool RescueStore::MakeEntry(std::string& problem) {
    if (!entry_.empty()) return true;
    if (folder_.empty()) {
        errno = ENOENT;
        return false;
    }
    MakeFolders(folder_);
    // The store is used only as the user's own folder, never through a link: whatever a
    // link or another user's folder stands for is not the user's to change. The user's own
    // is made readable by the user alone.
    const Opened store = OpenOwn(AT_FDCWD, folder_, true, true);
    if (store.fd < 0) {
        problem = store.why == Distrust::Unreadable ? Named(folder_, std::strerror(store.error))
                                                    : Named(folder_, ReasonText(store.why));
        // A refused folder has no system error of its own, so EPERM stands for it.
        errno = store.why == Distrust::Unreadable ? store.error : EPERM;
        return false;
    }
    const bool alone = ::fchmod(store.fd, 0700) == 0;
    // Saved before close, which may change errno.
    const int chmodError = errno;
    ::close(store.fd);
    if (!alone) {
        problem = Named(folder_, std::strerror(chmodError));
        errno = chmodError;
        return false;
    }
    // The entry is locked before it gets its name, so that no starting run sees it unlocked.
    std::string building = folder_ + "/.new-XXXXXX";
    // mkdtemp fills in the six X's and makes the folder for the user alone. The ".new-" name lacks
    // the "run-" prefix, so ClaimStoppedEntries passes it over while it is being built.
    if (!::mkdtemp(building.data())) {
        const int error = errno;
        problem = Named(folder_, std::strerror(error));
        errno = error;
        return false;
    }
    // O_CLOEXEC keeps the lock out of programs started from here, which could otherwise hold it
    // after this run ends.
    const int fd = ::open((building + "/" + kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // The random six characters carry over: ".new-Ab12Cd" becomes "run-Ab12Cd".
    const std::string named =
        folder_ + "/" + std::string(kEntryPrefix) + building.substr(building.size() - 6);
    // The lock belongs to the open file, not its path, so it holds across the rename and until
    // lockFd_ is closed or the process ends, even by a crash.
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::rename(building.c_str(), named.c_str()) != 0) {
        const int error = errno;
        if (fd >= 0) ::close(fd);
        RemoveIfDone(building);
        problem = Named(folder_, std::strerror(error));
        errno = error;
        return false;
    }
    entry_ = named;
    lockFd_ = fd;
    return true;
}

bool RescueStore::InStore(const std::string& path) const {
    // The slash keeps out neighbours: with the folder "/s/quillbox", "/s/quillbox2/x" is not in
    // the store.
    return StartsWith(path, folder_ + "/");
}

// Only names the copy; the caller makes the file. The counter is shared with Mark, so numbers may
// skip within either kind but never repeat in a run. An empty path means failure.
std::string RescueStore::NewCopyPath(const std::string&) {
    const std::lock_guard lock(mutex_);
    std::string problem;
    if (!MakeEntry(problem)) return {};
    return entry_ + "/copy-" + std::to_string(++counter_);
}

std::string RescueStore::Mark(const std::string& document, const std::string& copy,
                              safereplace::ContentStamp newContent) {
    const std::lock_guard lock(mutex_);
    std::string problem;
    if (!MakeEntry(problem)) return {};
    const std::string name = std::string(kMarkerPrefix) + std::to_string(++counter_);
    // For a save, the stamp describes what the document will hold once written, which lets a later
    // run see that the save went through after all.
    const RescueEntry entry{RescueKind::Save, {}, document, copy, newContent};
    // A marker is whole or absent: it goes in as any file is replaced, flushed first.
    const auto written = safereplace::ReplaceContents(entry_ + "/" + name, MarkerText(entry), {});
    if (written.failure) {
        errno = written.failure->error;
        return {};
    }
    return entry_ + "/" + name;
}

// The names are settled under the lock, but the files are written outside it, so calls of Keep and
// Drop for one slot must not overlap.
KeepOutcome RescueStore::Keep(int slot, const std::string& document, std::string_view text,
                              LineEnds lineEnds) {
    const Marked marks{document, lineEnds};
    std::string copy, marker;
    bool marked = false;
    {
        const std::lock_guard lock(mutex_);
        std::string problem;
        if (!MakeEntry(problem)) return {false, problem};
        const std::string name = std::string(kUnsavedPrefix) + std::to_string(slot);
        copy = entry_ + "/" + name;
        marker = entry_ + "/" + std::string(kMarkerPrefix) + name;
        const auto found = unsavedMarked_.find(slot);
        marked = found != unsavedMarked_.end() && found->second == marks;
    }
    // The copy goes before its marker, so that a new marker never names a copy not yet written.
    if (!WritePrivate(copy, text)) return {false, Named(copy, std::strerror(errno))};
    // The marker tells nothing about the text, only the document, line ends and copy path. While
    // these stay the same, replacing the copy is enough; a new document name rewrites the marker
    // too.
    if (marked) return {true, {}};
    const RescueEntry entry{RescueKind::Unsaved, {}, document, copy, {}, lineEnds};
    if (!WritePrivate(marker, MarkerText(entry)))
        return {false, Named(marker, std::strerror(errno))};
    const std::lock_guard lock(mutex_);
    // Recorded only after the marker is on disk, so a failed one is written again at the next
    // call.
    unsavedMarked_[slot] = marks;
    return {true, {}};
}

void RescueStore::Drop(int slot) {
    std::string entry;
    {
        const std::lock_guard lock(mutex_);
        if (entry_.empty()) return;
        entry = entry_;
        // Forgotten so that a later Keep for this slot writes its marker anew.
        unsavedMarked_.erase(slot);
    }
    const std::string name = std::string(kUnsavedPrefix) + std::to_string(slot);
    // Without its marker a copy is never offered: the marker goes first.
    const bool unmarked = ::unlink((entry + "/" + std::string(kMarkerPrefix) + name).c_str()) == 0;
    const bool removed = ::unlink((entry + "/" + name).c_str()) == 0;
    if (unmarked || removed) FlushFolder(entry);
}

StoppedEntries RescueStore::ClaimStoppedEntries() {
    StoppedEntries found;
    std::string own;
    {
        const std::lock_guard lock(mutex_);
        own = entry_;
    }
    const auto leaveAlone = [&found](const std::string& path, const Opened& opened) {
        // A path that merely could not be opened is passed over in silence; one refused for
        // another reason is reported to the caller.
        if (opened.why != Distrust::Unreadable)
            found.leftAlone.push_back(Named(path, ReasonText(opened.why)));
    };
    const Opened store = OpenOwn(AT_FDCWD, folder_, true);
    if (store.fd < 0) {
        leaveAlone(folder_, store);
        return found;
    }
    for (const std::string& name : NamesIn(store.fd)) {
        const std::string folder = folder_ + "/" + name;
        if (!StartsWith(name, kEntryPrefix) || folder == own) continue;
        const Opened entry = OpenOwn(store.fd, name, true);
        if (entry.fd < 0) {
            leaveAlone(folder, entry);
            continue;
        }
        const Opened lock = OpenOwn(entry.fd, kLockName, false);
        if (lock.fd < 0) leaveAlone(folder + "/" + kLockName, lock);
        // LOCK_NB makes a held lock fail at once instead of waiting for the other run to end.
        if (lock.fd < 0 || ::flock(lock.fd, LOCK_EX | LOCK_NB) != 0) { // its run goes on
            if (lock.fd >= 0) ::close(lock.fd);
            ::close(entry.fd);
            continue;
        }
        // The lock stays held after this method returns, so that another run starting now does not
        // offer the same texts; ReleaseClaims lets it go.
        claims_.push_back({folder, lock.fd});
        for (const std::string& file : NamesIn(entry.fd)) {
            if (!StartsWith(file, kMarkerPrefix)) continue;
            const Opened marker = OpenOwn(entry.fd, file, false);
            RescueEntry kept;
            std::string text;
            if (marker.fd < 0) leaveAlone(folder + "/" + file, marker);
            // A marker that cannot be read or parsed stays on disk, and so keeps its folder from
            // being removed.
            if (marker.fd < 0 || !ReadAndClose(marker.fd, text) || !ParseMarker(text, kept))
                continue;
            kept.marker = folder + "/" + file;
            const Opened copy = OpenOwn(AT_FDCWD, kept.copy, false);
            if (copy.fd < 0 && copy.why != Distrust::Unreadable) {
                leaveAlone(kept.copy, copy);
                continue;
            }
            std::string copied;
            // A copy that cannot be read does not drop the entry by itself: unless the save turns
            // out complete, it is still returned, and KeptText then gives nothing for it.
            const bool read = copy.fd >= 0 && ReadAndClose(copy.fd, copied);
            // Nothing to offer when the document already holds what Yes would write, or
            // what the cut-short save was writing.
            const bool settled =
                (kept.kind == RescueKind::Save && Holds(kept.document, kept.newContent)) ||
                (read && !kept.document.empty() &&
                 HoldsText(kept.document, FileBytes(copied, kept.lineEnds)));
            // A settled entry is cleared at once; its folder goes at ReleaseClaims if no other
            // marker is left.
            if (settled)
                Remove(kept);
            else
                found.entries.push_back(std::move(kept));
        }
        ::close(entry.fd);
    }
    ::close(store.fd);
    return found;
}

void RescueStore::Remove(const RescueEntry& entry) {
    ::unlink(entry.marker.c_str());
    // A marker can name a copy outside the store; such a file is left alone.
    if (InStore(entry.copy)) ::unlink(entry.copy.c_str());
}

void RescueStore::ReleaseClaims() {
    for (const Claim& claim : claims_) {
        // Done while the lock is still held. A folder with markers left stays, and can be claimed
        // again once the lock is closed.
        RemoveIfDone(claim.folder);
        ::close(claim.lockFd);
    }
    claims_.clear();
}

} // namespace quillbox
