// SPDX-License-Identifier: GPL-3.0-or-later
#include "directory_pager/dos_pager_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>

namespace foliscan {

// Searches a directory for names that match a DOS mask and hands the entries out one at a time.
// FirstMatch takes a sorted snapshot of the names, and NextMatch walks it, looking up each entry's
// details only when its turn comes. Both share the open directory, the name buffer and the
// position, so a new FirstMatch ends the previous search. Most other methods forward to dossvc.
std::string DosPagerSystem::CurrentDirectory() {
    return dossvc::CurrentDirectory();
}

std::string DosPagerSystem::ExpandPath(const std::string& path) {
    return dossvc::ExpandPath(path);
}

DosPagerSystem::~DosPagerSystem() {
    CloseDirectory();
}

void DosPagerSystem::CloseDirectory() {
    // Clearing the pointer lets FirstMatch and the destructor both call this without closing a
    // directory twice.
    if (dir_ != nullptr) ::closedir(dir_);
    dir_ = nullptr;
}

std::optional<dossvc::DirEntry> DosPagerSystem::FirstMatch(const std::string& pathMask,
                                                           std::uint8_t attributes) {
    CloseDirectory();
    names_.clear();
    order_.clear();
    next_ = 0;
    attributes_ = attributes;
    std::string directory;
    std::string mask = pathMask;
    if (const std::size_t slash = pathMask.rfind('/'); slash != std::string::npos) {
        directory = pathMask.substr(0, slash + 1);
        mask = pathMask.substr(slash + 1);
    }
    dir_ = ::opendir(directory.empty() ? "." : directory.c_str());
    if (dir_ == nullptr) {
        lastError_ = errno;
        return std::nullopt;
    }
    // The matching names go into one buffer, each followed by its sort key (the name
    // without regard to case), so a directory of many thousands of names costs no
    // allocation per name; only the small index records are moved while sorting.
    std::vector<Name> found;
    while (const dirent* d = ::readdir(dir_)) {
        const std::string_view name = d->d_name;
        if (!dossvc::MatchesDosMask(name, mask)) continue;
        // An offset, since the buffer may move as it grows. "Ab" at 0 stores "Abab", so the next
        // name starts at 4.
        const std::size_t at = names_.size();
        names_ += name;
        for (char c : name)
            names_.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
        const std::uint8_t rank = name == "." ? 0 : name == ".." ? 1 : 2;
        found.push_back({at, static_cast<std::uint32_t>(name.size()), rank});
    }
    // Directory order: "." and ".." first, then the names without regard to case (ties
    // by byte value).
    std::sort(found.begin(), found.end(), [this](const Name& a, const Name& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (int order = KeyOf(a).compare(KeyOf(b)); order != 0) return order < 0;
        // "README" and "readme" share the key "readme"; the byte comparison puts "README" first.
        return NameOf(a) < NameOf(b);
    });
    order_ = std::move(found);
    return NextMatch();
}

std::optional<dossvc::DirEntry> DosPagerSystem::NextMatch() {
    // The directory stays open after the snapshot because entries are looked up relative to its
    // descriptor.
    while (dir_ != nullptr && next_ < order_.size()) {
        const std::string name(NameOf(order_[next_++]));
        auto entry = dossvc::EntryAt(::dirfd(dir_), name);
        if (!entry && errno == ENOENT) continue;              // removed since the snapshot
        if (!entry) entry = dossvc::UnreadEntry(name, errno); // shown with what is known
        // Attributes are known only after the lookup, so the snapshot may hold names that are
        // skipped here.
        if (!dossvc::AttributesMatch(entry->attributes, attributes_)) continue;
        lastError_ = 0;
        return entry;
    }
    lastError_ = ENOENT;
    return std::nullopt;
}

std::size_t DosPagerSystem::LongestName(const std::string& directory) {
    DIR* dir = ::opendir(directory.c_str());
    // With 0, DirectoryListing gets no budget for lengthening a "*".
    if (dir == nullptr) return 0;
    std::size_t longest = 0;
    while (const dirent* d = ::readdir(dir))
        longest = std::max(longest, std::strlen(d->d_name));
    ::closedir(dir);
    return longest;
}

std::optional<std::string> DosPagerSystem::VolumeLabel(const std::string& path) {
    return dossvc::VolumeLabel(path.empty() ? "." : path);
}

dossvc::Date DosPagerSystem::TodayDate() {
    return dossvc::TodayDate();
}

int DosPagerSystem::DosMajorVersion() {
    return dossvc::DosMajorVersion();
}

std::optional<dossvc::DiskSpaceInfo> DosPagerSystem::DiskSpace(const std::string& path) {
    return dossvc::DiskSpace(path);
}

std::optional<std::uint64_t> DosPagerSystem::RamForLoadKB() {
    return dossvc::RamForLoadKB();
}

} // namespace foliscan
