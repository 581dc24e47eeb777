#include "directory_pager/dos_pager_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>

namespace foliscan {

std::string DosPagerSystem::CurrentDirectory() {
    return dossvc::CurrentDirectory();
}

std::string DosPagerSystem::ExpandPath(const std::string& path) {
    return dossvc::ExpandPath(path);
}

std::optional<dossvc::DirEntry> DosPagerSystem::FirstMatch(const std::string& pathMask,
                                                           std::uint8_t attributes) {
    names_.clear();
    next_ = 0;
    attributes_ = attributes;
    directory_.clear();
    std::string mask = pathMask;
    if (const std::size_t slash = pathMask.rfind('/'); slash != std::string::npos) {
        directory_ = pathMask.substr(0, slash + 1);
        mask = pathMask.substr(slash + 1);
    }
    DIR* dir = ::opendir(directory_.empty() ? "." : directory_.c_str());
    if (dir == nullptr) {
        lastError_ = errno;
        return std::nullopt;
    }
    // Directory order, with each name's sort key made once rather than at every
    // comparison: "." and ".." first, then the names without regard to case.
    struct Keyed {
        int rank;
        std::string key;
        std::string name;
    };
    std::vector<Keyed> found;
    while (const dirent* d = ::readdir(dir)) {
        std::string_view name = d->d_name;
        if (!dossvc::MatchesDosMask(name, mask)) continue;
        Keyed keyed{name == "." ? 0 : name == ".." ? 1 : 2, std::string(name), std::string(name)};
        for (char& c : keyed.key)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        found.push_back(std::move(keyed));
    }
    ::closedir(dir);
    std::sort(found.begin(), found.end(), [](const Keyed& a, const Keyed& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (int order = a.key.compare(b.key); order != 0) return order < 0;
        return a.name < b.name;
    });
    names_.reserve(found.size());
    for (auto& keyed : found)
        names_.push_back(std::move(keyed.name));
    return NextMatch();
}

std::optional<dossvc::DirEntry> DosPagerSystem::NextMatch() {
    while (next_ < names_.size()) {
        const std::string& name = names_[next_++];
        auto entry = dossvc::EntryForPath(directory_ + name);
        if (!entry) continue; // removed since the snapshot
        if (!dossvc::AttributesMatch(entry->attributes, attributes_)) continue;
        entry->name = name;
        lastError_ = 0;
        return entry;
    }
    lastError_ = ENOENT;
    return std::nullopt;
}

std::size_t DosPagerSystem::LongestName(const std::string& directory) {
    DIR* dir = ::opendir(directory.c_str());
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
