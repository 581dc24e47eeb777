// SPDX-License-Identifier: GPL-3.0-or-later
// A rewrite in place for a writer without a store of its own (the join): the old content
// is kept beside the target, ".NAME.~PID-XXXXXX.old", and marked by ".NAME.~PID-XXXXXX.mark"
// (the new content's size and hash, and the copy's path), both flushed before the target
// is cut. A later replace of the same file, or the writer itself before anything else,
// settles what a killed process left: a finished rewrite loses its copy and marker, an
// unfinished one gets the old content back.
#pragma once

#include "safe_replace/replace.h"

#include <optional>
#include <string>

namespace safereplace {

class BesideCopies : public KeptCopies {
public:
    explicit BesideCopies(FileLayer& files) : files_(files) {}
    std::string NewCopyPath(const std::string& document) override;
    std::string Mark(const std::string& document, const std::string& copy,
                     ContentStamp newContent) override;

private:
    FileLayer& files_;
};

// What a killed rewrite in place had left of a file.
enum class Interrupted {
    None,    // nothing
    Whole,   // the file held the old or the new content whole: only a copy and marker were left
    PutBack, // it was not: the old content is back
};

struct Settled {
    Interrupted found = Interrupted::None;
    // The old content could not go back: the failure names the kept copy.
    std::optional<Failure> failure;
};

// Settles the rewrites of path (links followed) that processes no longer running left.
// Markers and copies that are not the caller's own regular files are left alone.
Settled SettleInterruptedRewrites(const std::string& path, FileLayer& files = SystemFiles());

} // namespace safereplace
