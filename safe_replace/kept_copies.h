// SPDX-License-Identifier: GPL-3.0-or-later
// Where a rewrite in place keeps the old content while the file is cut, and the marker
// that says so, so that a later run can offer the old content back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace safereplace {

// The new content a marker describes: enough to tell whether the rewrite finished.
struct ContentStamp {
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
};

// FNV-1a over the bytes, 64 bits.
std::uint64_t ContentHash(std::string_view bytes, std::uint64_t hash = 14695981039346656037ull);

class KeptCopies {
public:
    virtual ~KeptCopies() = default;
    // A path for a new copy of document's old content, or "" with errno set.
    virtual std::string NewCopyPath(const std::string& document) = 0;
    // Writes and flushes a marker naming the document, its kept copy and the new content;
    // its path, or "" with errno set.
    virtual std::string Mark(const std::string& document, const std::string& copy,
                             ContentStamp newContent) = 0;
};

} // namespace safereplace
