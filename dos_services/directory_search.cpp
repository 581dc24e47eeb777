// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/directory_search.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace dossvc {
namespace {

// Folds only A to Z, whatever the locale; the bytes of accented UTF-8 letters pass through
// unchanged and so still differ by case.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameLetter(char a, char b) {
    return Lower(a) == Lower(b);
}

// One part (name or extension) against its part of the mask.
bool MatchesPart(std::string_view part, std::string_view mask) {
    std::size_t at = 0;
    for (char m : mask) {
        if (m == '*') return true; // the rest of the part; later mask characters ignored
        if (m == '?') {
            if (at < part.size()) ++at; // one character, or nothing at the end
            continue;
        }
        if (at >= part.size() || !SameLetter(part[at], m)) return false;
        ++at;
    }
    return at == part.size();
}

std::uint8_t AttributesOf(std::string_view name, const struct stat& st) {
    std::uint8_t attributes = 0;
    if (S_ISDIR(st.st_mode))
        attributes |= kDirectory;
    else if (S_ISREG(st.st_mode))
        attributes |= kArchive;
    else
        attributes |= kSystem;
    if (name.size() > 1 && name[0] == '.' && name != "..") attributes |= kHidden;
    if (!(st.st_mode & S_IWUSR)) attributes |= kReadOnly;
    return attributes;
}

DirEntry MakeEntry(std::string name, const struct stat& st) {
    DirEntry entry;
    // Must come before the move below: AttributesOf reads the name to set the hidden bit.
    entry.attributes = AttributesOf(name, st);
    entry.name = std::move(name);
    entry.size = S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
    PackDosDateTime(st.st_mtime, entry.date, entry.time);
    return entry;
}

// stat that follows a link, and falls back to the link itself when it dangles.
bool StatEntry(const std::string& path, struct stat& st) {
    if (::stat(path.c_str(), &st) == 0) return true;
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

DosName SplitDosName(std::string_view name) {
    if (name == "." || name == "..") return {name, {}};
    std::size_t dot = name.rfind('.');
    // "archive.tar.gz" gives "archive.tar" and "gz"; "notes." gives "notes" and an empty
    // extension, the same as "notes".
    if (dot == std::string_view::npos || dot == 0) return {name, {}};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

bool MatchesDosMask(std::string_view name, std::string_view mask) {
    if (mask == "*.*") return true;
    DosName maskParts = SplitDosName(mask); // the same split as names: ".BASHRC" is all base
    DosName parts = SplitDosName(name);
    // Both parts must match, so the mask "*" (empty extension) finds "Makefile" but not "a.txt".
    return MatchesPart(parts.base, maskParts.base) &&
           MatchesPart(parts.extension, maskParts.extension);
}

bool DirectoryOrderLess(std::string_view a, std::string_view b) {
    auto rank = [](std::string_view n) { return n == "." ? 0 : n == ".." ? 1 : 2; };
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Compared as unsigned so that bytes above 127 sort after ASCII even where char is signed.
        unsigned char x = static_cast<unsigned char>(Lower(a[i]));
        unsigned char y = static_cast<unsigned char>(Lower(b[i]));
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    // Names equal but for case still need a fixed order: "README" comes before "readme" because
    // 'R' is the smaller byte.
    return a < b;
}

bool AttributesMatch(std::uint8_t entryAttributes, std::uint8_t searchAttributes) {
    constexpr std::uint8_t kAskedFor = kHidden | kSystem | kDirectory;
    // Nonzero when the entry has a restricted bit the search lacks. A hidden directory (0x12)
    // searched with kDirectory (0x10) leaves 0x02, so it is not found; both bits must be asked
    // for.
    return (entryAttributes & kAskedFor & ~searchAttributes) == 0;
}

std::uint16_t PackDosDate(int year, int month, int day) {
    // The year has seven bits, so it must be 1980 to 2107; nothing is checked here. 15 March 2024
    // packs as 44 << 9 | 3 << 5 | 15 = 22639.
    return static_cast<std::uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}

std::uint16_t PackDosTime(int hour, int minute, int second) {
    // Five bits are left for the seconds, hence steps of two: 13:45:30 and 13:45:31 both give
    // 26624 + 1440 + 15 = 28079.
    return static_cast<std::uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}

void PackDosDateTime(time_t when, std::uint16_t& date, std::uint16_t& time) {
    struct tm local {};
    localtime_r(&when, &local);
    int year = local.tm_year + 1900;
    // Checked after the conversion to local time, since the time zone can move a moment near New
    // Year into another year.
    if (year < 1980) {
        date = PackDosDate(1980, 1, 1);
        time = 0;
        return;
    }
    // Only the year is capped, to keep it within its seven bits; month, day and time stay as they
    // are.
    if (year > 2107) year = 2107;
    date = PackDosDate(year, local.tm_mon + 1, local.tm_mday);
    time = PackDosTime(local.tm_hour, local.tm_min, local.tm_sec);
}

std::optional<DirEntry> EntryForPath(const std::string& path) {
    struct stat st {};
    if (!StatEntry(path, st)) return std::nullopt;
    std::string name = path;
    // "/usr/" becomes "/usr" and then "usr"; the size tests keep the root as "/" instead of an
    // empty name.
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    if (auto slash = name.rfind('/'); slash != std::string::npos && name.size() > 1)
        name = name.substr(slash + 1);
    return MakeEntry(std::move(name), st);
}

DirEntry UnreadEntry(const std::string& name, int error) {
    DirEntry entry;
    entry.name = name;
    if (name.size() > 1 && name[0] == '.' && name != "..") entry.attributes = kHidden;
    entry.unreadError = error;
    return entry;
}

std::optional<DirEntry> EntryAt(int directoryFd, const std::string& name) {
    struct stat st {};
    // Follows a link first, then describes the link itself when its target cannot be reached, as
    // StatEntry does for paths.
    if (::fstatat(directoryFd, name.c_str(), &st, 0) != 0 &&
        ::fstatat(directoryFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return MakeEntry(name, st);
}

std::optional<std::string> VolumeLabel(const std::string& path) {
    struct stat target {};
    if (::stat(path.empty() ? "." : path.c_str(), &target) != 0) return std::nullopt;
    DIR* dir = ::opendir("/dev/disk/by-label");
    if (!dir) return std::nullopt;
    std::optional<std::string> label;
    while (dirent* d = ::readdir(dir)) {
        std::string name = d->d_name;
        if (name == "." || name == "..") continue;
        struct stat device {};
        // stat follows the label's link to its device node; the label fits when that node's own
        // device number (st_rdev) is the one the path's file system is on (st_dev). A file system
        // without such a block device gets no label.
        if (::stat(("/dev/disk/by-label/" + name).c_str(), &device) == 0 &&
            S_ISBLK(device.st_mode) && device.st_rdev == target.st_dev) {
            label = name;
            break;
        }
    }
    ::closedir(dir);
    return label;
}

std::optional<DirEntry> DirectorySearch::FirstMatch(const std::string& pathMask,
                                                    std::uint8_t attributes) {
    // The old results go first, so that after a failed search NextMatch finds an empty list and
    // not leftovers.
    entries_.clear();
    next_ = 0;
    std::string mask = pathMask;
    directory_.clear();
    if (auto slash = pathMask.rfind('/'); slash != std::string::npos) {
        directory_ = pathMask.substr(0, slash + 1);
        mask = pathMask.substr(slash + 1);
    }
    std::string openPath = directory_.empty() ? "." : directory_;

    // This bit takes precedence: the mask and the other attribute bits are then ignored.
    if (attributes & kVolumeLabel) {
        if (auto label = VolumeLabel(openPath)) {
            DirEntry entry;
            entry.name = *label;
            entry.attributes = kVolumeLabel;
            entries_.push_back(entry);
        }
    } else {
        DIR* dir = ::opendir(openPath.c_str());
        if (!dir) {
            // Saved at once, before another call can change errno.
            lastError_ = errno;
            return std::nullopt;
        }
        while (dirent* d = ::readdir(dir)) {
            std::string name = d->d_name;
            if (!MatchesDosMask(name, mask)) continue;
            struct stat st {};
            if (!StatEntry(openPath + "/" + name, st)) continue; // vanished meanwhile
            DirEntry entry = MakeEntry(std::move(name), st);
            if (AttributesMatch(entry.attributes, attributes)) entries_.push_back(std::move(entry));
        }
        ::closedir(dir);
        std::sort(entries_.begin(), entries_.end(), [](const DirEntry& a, const DirEntry& b) {
            return DirectoryOrderLess(a.name, b.name);
        });
    }
    // Shares the end handling: an empty list becomes ENOENT here, and a first hit clears the last
    // error.
    return NextMatch();
}

std::optional<DirEntry> DirectorySearch::NextMatch() {
    if (next_ >= entries_.size()) {
        lastError_ = ENOENT;
        return std::nullopt;
    }
    lastError_ = 0;
    return entries_[next_++];
}

} // namespace dossvc
