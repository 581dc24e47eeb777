// SPDX-License-Identifier: GPL-3.0-or-later
#include "directory_pager/directory_listing.h"

#include "directory_pager/entry_text.h"
#include "dos_services/program.h"

#include <algorithm>
#include <cerrno>

namespace foliscan {

namespace {

// The listing finds hidden, system and directory entries besides the normal ones.
constexpr std::uint8_t kListingAttributes = dossvc::kHidden | dossvc::kSystem | dossvc::kDirectory;

bool HasWildcard(std::string_view name) {
    return name.find_first_of("*?") != std::string::npos;
}

// Characters of a mask name that every matching name must hold.
std::size_t FixedCharacters(std::string_view name) {
    return static_cast<std::size_t>(std::count_if(
        name.begin(), name.end(), [](char c) { return c != '*' && c != '?' && c != '.'; }));
}

} // namespace

std::string MakeSearchMask(const std::string& argument, const std::string& currentDirectory) {
    std::string mask = argument;
    if (!mask.empty() && mask.find_first_not_of('/') == std::string::npos) return "/*.*";
    while (mask.size() > 1 && mask.back() == '/')
        mask.pop_back();
    if (mask.empty()) {
        mask = currentDirectory;
        mask += mask.ends_with('/') ? "*.*" : "/*.*";
    }
    return mask;
}

std::string DirectoryPart(const std::string& mask) {
    const std::size_t slash = mask.rfind('/');
    return slash == std::string::npos ? std::string() : mask.substr(0, slash + 1);
}

void DirectoryListing::MakeSearchMask(const std::string& argument) {
    searchMask_ = foliscan::MakeSearchMask(argument, system_.CurrentDirectory());
}

void DirectoryListing::ExpandMask() {
    searchMask_ = system_.ExpandPath(searchMask_);
    if (searchMask_ == "/") searchMask_ = "/*.*"; // an argument such as "/.." names the root
}

std::optional<dossvc::DirEntry> DirectoryListing::Search() {
    auto entry = system_.FirstMatch(searchMask_, kListingAttributes);
    if (!entry) lastError_ = system_.LastError();
    return entry;
}

std::optional<dossvc::DirEntry> DirectoryListing::FirstEntry() {
    const std::string directory = DirectoryPart(searchMask_);
    const std::string name = searchMask_.substr(directory.size());

    // A "*" inside the name stands for any number of characters: the search is run with
    // the "*" dropped, then with one "?" in its place, two, and so on, as far as the
    // longest name in the directory could reach.
    wildcards_ = HasWildcard(name);
    const std::size_t star = name.find('*');
    starRule_ = star != std::string::npos && star + 1 < name.size() && name[star + 1] != '.';
    if (starRule_) {
        starPrefix_ = directory + name.substr(0, star);
        starSuffix_ = name.substr(star + 1);
        searchMask_ = starPrefix_ + starSuffix_;
        const std::size_t fixed = FixedCharacters(name);
        const std::size_t longest = system_.LongestName(directory.empty() ? "." : directory);
        starBudget_ = longest > fixed ? longest - fixed : 0;
    }

    auto entry = Search();
    // Naming a directory lists its contents. A mask with wildcards is a pattern, so a
    // directory that it happens to match first is listed as an entry like any other.
    if (entry && (entry->attributes & dossvc::kDirectory) != 0 && !HasWildcard(name) &&
        !searchMask_.ends_with('*')) {
        searchMask_ = DirectoryPart(searchMask_) + entry->name + "/*.*";
        entry = Search();
    }
    if (!entry) return RetryWithLongerStar();
    return entry;
}

std::optional<dossvc::DirEntry> DirectoryListing::NextEntry() {
    auto entry = system_.NextMatch();
    if (entry) return entry;
    lastError_ = system_.LastError();
    return RetryWithLongerStar();
}

std::optional<dossvc::DirEntry> DirectoryListing::RetryWithLongerStar() {
    if (!starRule_) return std::nullopt;
    while (starBudget_ > 0) {
        starSuffix_.insert(0, 1, '?');
        searchMask_ = starPrefix_ + starSuffix_;
        --starBudget_;
        if (auto entry = Search()) return entry;
    }
    return std::nullopt;
}

std::u32string DirectoryListing::ListingLine(const dossvc::DirEntry& entry) {
    ++entryNumber_;
    if (entry.unreadError != 0 && !unreadEntry_)
        unreadEntry_ = ListingFailure{entry.unreadError, DirectoryPart(searchMask_) + entry.name};
    return foliscan::ListingLine(entryNumber_, entry);
}

std::optional<ListingFailure> DirectoryListing::Failure() const {
    if (unreadEntry_) return unreadEntry_;
    if (entryNumber_ > 0) return std::nullopt;
    if (lastError_ != 0 && lastError_ != ENOENT)
        return ListingFailure{lastError_, DirectoryPart(searchMask_)};
    if (!wildcards_) return ListingFailure{ENOENT, searchMask_};
    return std::nullopt;
}

void DirectoryListing::ThrowIfFailed() const {
    if (const std::optional<ListingFailure> failure = Failure())
        throw dossvc::FileError(failure->error, "reading", failure->path);
}

} // namespace foliscan
