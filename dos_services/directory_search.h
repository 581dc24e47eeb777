// SPDX-License-Identifier: GPL-3.0-or-later
// Directory search with DOS masks and attributes.
//
// FirstMatch takes a snapshot of the directory; entries come in directory order: "." and
// ".." first, then names sorted without regard to case. Masks follow DOS rules without
// regard to case, on the name split at its last "." that is not its first character:
// "?" matches one character, or nothing at the end of its part; "*" matches the rest of
// its part (what follows it in that part is ignored); "*.*" matches every name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace dossvc {

enum Attribute : std::uint8_t {
    kReadOnly = 0x01,    // the owner's write bit is clear
    kHidden = 0x02,      // the name starts with "." (not "." and "..")
    kSystem = 0x04,      // neither a regular file nor a directory
    kVolumeLabel = 0x08, // the label of the file system (searched on its own)
    kDirectory = 0x10,
    kArchive = 0x20, // a regular file
};

struct DirEntry {
    std::string name; // the name as stored, case kept
    std::uint8_t attributes = 0;
    std::uint16_t time = 0; // DOS packed: hour << 11 | minute << 5 | second / 2
    std::uint16_t date = 0; // DOS packed: (year - 1980) << 9 | month << 5 | day
    std::uint64_t size = 0;
    // The errno of a lookup that failed (a folder with r but no x): only the name is
    // known, and the attributes a name tells (hidden).
    int unreadError = 0;
};

// The entry of a name whose lookup failed with error.
DirEntry UnreadEntry(const std::string& name, int error);

struct DosName {
    std::string_view base;
    std::string_view extension; // without the "."
};

// Splits at the last "." that is not the first character; "." and ".." have no extension.
DosName SplitDosName(std::string_view name);

// Whether the name matches the DOS mask (without regard to case).
bool MatchesDosMask(std::string_view name, std::string_view mask);

// Directory order: "." then "..", then without regard to case (ties by byte value).
bool DirectoryOrderLess(std::string_view a, std::string_view b);

// Whether an entry with these attributes is found by a search for searchAttributes:
// normal, read-only and archive entries always; hidden, system and directory entries
// only when their bit is asked for.
bool AttributesMatch(std::uint8_t entryAttributes, std::uint8_t searchAttributes);

std::uint16_t PackDosDate(int year, int month, int day);
std::uint16_t PackDosTime(int hour, int minute, int second);
// The packed date and time of a modification time, in local time (before 1980: 1-1-1980).
void PackDosDateTime(time_t when, std::uint16_t& date, std::uint16_t& time);

// The entry for exactly this path (its own name, no mask), or none (errno set) when it
// does not exist.
std::optional<DirEntry> EntryForPath(const std::string& path);

// The entry for a name in the directory open as directoryFd: as EntryForPath, without
// walking the directory's path again for every name of a large listing.
std::optional<DirEntry> EntryAt(int directoryFd, const std::string& name);

// The volume label of the file system holding path (from /dev/disk/by-label), if any.
std::optional<std::string> VolumeLabel(const std::string& path);

class DirectorySearch {
public:
    // pathMask is a directory part (up to the last "/"; none means the current directory)
    // and a mask. With the volume-label bit the only entry is the label. No value when
    // nothing matches; LastError() then tells why (ENOENT, or the error opening the
    // directory).
    std::optional<DirEntry> FirstMatch(const std::string& pathMask, std::uint8_t attributes);
    // The next entry of the same search; no value (LastError() ENOENT) at its end.
    std::optional<DirEntry> NextMatch();
    int LastError() const { return lastError_; }

    // The directory part of the last FirstMatch, ending in "/" (empty for the current
    // directory): prefix of a found name to open it.
    const std::string& DirectoryPart() const { return directory_; }

private:
    std::vector<DirEntry> entries_;
    std::size_t next_ = 0;
    std::string directory_;
    int lastError_ = 0;
};

} // namespace dossvc
