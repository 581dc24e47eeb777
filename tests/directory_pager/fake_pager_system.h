// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An in-memory directory tree for the Foliscan tests, and a console and display that
// record what the screen showed at every key wait.

#include "directory_pager/pager_system.h"
#include "dos_services/screen_cells.h"
#include "tests/support/memory_console.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>
#include <vector>

namespace foliscan::testing {

// The fixed date, time and archive attribute make every row predictable: an entry made here with
// no size lists as 0, 1/5/5, 1:07 pm and [A    ], which the listing tests compare literally.
inline dossvc::DirEntry File(std::string name, std::uint64_t size = 0,
                             std::uint8_t attributes = dossvc::kArchive) {
    dossvc::DirEntry entry;
    entry.name = std::move(name);
    entry.size = size;
    entry.attributes = attributes;
    entry.date = dossvc::PackDosDate(2005, 1, 5);
    entry.time = dossvc::PackDosTime(13, 7, 0);
    return entry;
}

inline dossvc::DirEntry Dir(std::string name) {
    return File(std::move(name), 0, dossvc::kDirectory);
}

// Answers a search from a map. FirstMatch collects all matches at once and NextMatch hands them
// out, so only one search can be open: a second FirstMatch drops what is left of the first.
// Directory keys end in "/", because that is how FirstMatch cuts them from the mask.
class FakePagerSystem : public PagerSystem {
public:
    // directories["/d/"] holds the entries of /d.
    std::map<std::string, std::vector<dossvc::DirEntry>> directories;
    // Looked up before directories, so a path given here fails with its errno even when
    // directories has entries for it. The keys need the trailing "/" too.
    std::map<std::string, int> unreadable; // directory -> errno
    std::string currentDirectory = "/d";
    std::optional<std::string> label;
    std::vector<std::string> searches; // every FirstMatch mask, in order

    std::string CurrentDirectory() override { return currentDirectory; }
    // An empty path becomes "/d/" with the default directory, which is how a run without an
    // argument reaches the entries of /d.
    std::string ExpandPath(const std::string& path) override {
        return path.starts_with('/') ? path : currentDirectory + "/" + path;
    }
    std::optional<dossvc::DirEntry> FirstMatch(const std::string& pathMask,
                                               std::uint8_t attributes) override {
        searches.push_back(pathMask);
        found_.clear();
        next_ = 0;
        const std::size_t slash = pathMask.rfind('/');
        const std::string directory = pathMask.substr(0, slash + 1);
        const std::string mask = pathMask.substr(slash + 1);
        if (auto bad = unreadable.find(directory); bad != unreadable.end()) {
            lastError_ = bad->second;
            return std::nullopt;
        }
        // find rather than operator[], so that a search for an unknown directory does not add it
        // to the map.
        auto it = directories.find(directory);
        if (it == directories.end()) {
            lastError_ = ENOENT;
            return std::nullopt;
        }
        for (const auto& entry : it->second)
            if (dossvc::MatchesDosMask(entry.name, mask) &&
                dossvc::AttributesMatch(entry.attributes, attributes))
                found_.push_back(entry);
        // The tests may add entries in any order, since they are sorted here; names that compare
        // equal keep the order in which they were added.
        std::stable_sort(found_.begin(), found_.end(), [](const auto& a, const auto& b) {
            return dossvc::DirectoryOrderLess(a.name, b.name);
        });
        // Taking the first entry through NextMatch gives a search without matches the same ENOENT
        // as one that has run out.
        return NextMatch();
    }
    std::optional<dossvc::DirEntry> NextMatch() override {
        if (next_ >= found_.size()) {
            lastError_ = ENOENT;
            return std::nullopt;
        }
        return found_[next_++];
    }
    int LastError() const override { return lastError_; }
    // An unknown directory gives 0. The lookup adds it with no entries, and a search there still
    // ends with ENOENT.
    std::size_t LongestName(const std::string& directory) override {
        std::size_t longest = 0;
        for (const auto& entry : directories[directory])
            longest = std::max(longest, entry.name.size());
        return longest;
    }
    std::optional<std::string> VolumeLabel(const std::string&) override { return label; }
    dossvc::Date TodayDate() override { return {2005, 1, 5}; }
    int DosMajorVersion() override { return 6; }
    // 1 * 1000 * 512 is the 512000 bytes that the disk line shows in the tests.
    std::optional<dossvc::DiskSpaceInfo> DiskSpace(const std::string&) override {
        return dossvc::DiskSpaceInfo{1, 1000, 512};
    }
    std::optional<std::uint64_t> RamForLoadKB() override { return 567; }

private:
    std::vector<dossvc::DirEntry> found_;
    std::size_t next_ = 0;
    int lastError_ = 0;
};

// Records the screen and cursor each time a key is read.
class RecordingConsole : public dossvc::MemoryConsole {
public:
    // Keeps a reference to the cells, which must therefore outlive the console. GetKey copies the
    // screen before it asks for the key, so waits[k] is what stood there when read k began, and a
    // read that finds the input at its end is recorded as well.
    RecordingConsole(const dossvc::ScreenCells& screen, std::string keys)
        : MemoryConsole(std::move(keys)), screen_(screen) {}
    std::optional<int> GetKey() override {
        waits.push_back(screen_.image);
        cursors.push_back(screen_.cursor);
        return MemoryConsole::GetKey();
    }
    std::vector<dossvc::ScreenImage> waits;
    std::vector<dossvc::CursorPos> cursors;

private:
    const dossvc::ScreenCells& screen_;
};

// Draws nothing. The tests look at the cells themselves and use closes to check that the display
// was closed exactly once.
class CountingDisplay : public dossvc::ScreenDisplay {
public:
    void Show(const dossvc::ScreenCells&) override { ++shows; }
    void Close() override { ++closes; }
    int shows = 0;
    int closes = 0;
};

} // namespace foliscan::testing
