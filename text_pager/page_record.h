// SPDX-License-Identifier: GPL-3.0-or-later
// The record a split leaves beside its pages: whose pages they are (the main file's whole
// name), how many, and whether the split finished. Page names stop at the first "." of the
// main file's name, so book.txt and book.md share book.PT1 ...; the record tells a join
// which file the pages belong to and where they end. It is a hidden file, .BASE.sheafer,
// that no "*.pt?" mask finds; the pages themselves stay plain text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sheafer {

struct PageRecord {
    std::string mainName; // the main file's name, without its folder
    std::uint64_t pages = 0;
    bool complete = false;

    bool operator==(const PageRecord&) const = default;
};

// The record's path for the pages of baseName (BaseNameOf's result).
std::string RecordPath(const std::string& baseName);

// The main file's name without its folder.
std::string OwnName(const std::string& path);

// The record as it is written, and read back; no value for bytes that are no record.
std::string RecordText(const PageRecord& record);
std::optional<PageRecord> ParseRecord(std::string_view text);

// A record on disk: none, one, or a file of that name that is no record.
struct FoundRecord {
    bool exists = false;
    std::optional<PageRecord> record; // none while exists: no record
};

// Reads the record at path without following a link or waiting on a pipe; a failure
// other than a missing file throws dossvc::FileError.
FoundRecord ReadRecord(const std::string& path);

} // namespace sheafer
