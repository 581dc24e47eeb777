// SPDX-License-Identifier: GPL-3.0-or-later
// Where the unsaved text of each modified document is kept while the run lasts, so that a
// run that stops before the user saves can offer it back at the next start. Each editor
// window keeps its text under a slot number of its own.
#pragma once

#include "editor/document/line_ends.h"

#include <string>
#include <string_view>

namespace quillbox {

// What keeping a text gave.
struct KeepOutcome {
    bool kept = false;
    std::string problem; // when not kept: where and why, for the user ("FOLDER: reason")
    explicit operator bool() const { return kept; }
};

class UnsavedCopies {
public:
    virtual ~UnsavedCopies() = default;
    // Keeps text as the unsaved text of document (empty for a window with no file yet),
    // whose file is written with lineEnds, in place of what slot kept before.
    virtual KeepOutcome Keep(int slot, const std::string& document, std::string_view text,
                             LineEnds lineEnds = LineEnds::CrLf) = 0;
    // Removes what slot keeps, if anything.
    virtual void Drop(int slot) = 0;
};

} // namespace quillbox
