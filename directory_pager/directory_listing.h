// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The listing search of one run: the search mask made from the argument, the first and
// following entries with the inner "*" rule, and the numbered listing lines.

#include "directory_pager/pager_system.h"

#include <optional>
#include <string>

namespace foliscan {

// The search mask for the program's argument: the current directory and "/*.*" when it
// is empty, the root and "*.*" for a lone "/", and a trailing "/" removed otherwise.
std::string MakeSearchMask(const std::string& argument, const std::string& currentDirectory);

// The directory part of a mask, up to and with its last "/" (empty when there is none).
std::string DirectoryPart(const std::string& mask);

// Why a listing is not whole: the folder that could not be read, the entry that could not
// be looked at, or the plain name that does not exist (errno and path).
struct ListingFailure {
    int error = 0;
    std::string path;
};

class DirectoryListing {
public:
    explicit DirectoryListing(PagerSystem& system) : system_(system) {}

    void MakeSearchMask(const std::string& argument);
    // First step of FirstEntry: the mask as a full path. The header shows this mask.
    void ExpandMask();
    // The rest of FirstEntry; none means that nothing matches.
    std::optional<dossvc::DirEntry> FirstEntry();
    // None means the listing is complete.
    std::optional<dossvc::DirEntry> NextEntry();
    // Counts the entry and gives its line.
    std::u32string ListingLine(const dossvc::DirEntry& entry);

    // The mask as the search last used it.
    const std::string& SearchMask() const { return searchMask_; }
    int EntryNumber() const { return entryNumber_; }
    // The errno of the search that found nothing (ENOENT when nothing matched).
    int LastError() const { return lastError_; }
    // The first failure of the listing so far; none while it is whole. A mask with
    // wildcards that matches nothing is no failure.
    std::optional<ListingFailure> Failure() const;
    // Throws the failure, if any, as dossvc::FileError: the run ends with its errno.
    void ThrowIfFailed() const;

private:
    std::optional<dossvc::DirEntry> RetryWithLongerStar();
    std::optional<dossvc::DirEntry> Search();

    PagerSystem& system_;
    std::string searchMask_;
    bool starRule_ = false;
    std::string starPrefix_;
    std::string starSuffix_;
    std::size_t starBudget_ = 0;
    int entryNumber_ = 0;
    int lastError_ = 0;
    bool wildcards_ = false; // the argument's name part had "*" or "?"
    std::optional<ListingFailure> unreadEntry_;
};

} // namespace foliscan
