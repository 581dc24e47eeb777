// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/findings.h"

#include <algorithm>
#include <utility>

namespace quillbox {

std::string FindingLine(const Finding& finding) {
    return std::to_string(finding.line) + ":" + std::to_string(finding.column) + "  " +
           finding.text;
}

Findings::Findings(TextControl& control) : control_(control) {
    control_.AddEditListener(this);
}

Findings::~Findings() {
    control_.RemoveEditListener(this);
}

void Findings::Set(std::vector<Finding> findings) {
    findings_ = std::move(findings);
    offsets_.clear();
    const int end = control_.GetTextLength();
    for (std::size_t i = 0; i < findings_.size(); ++i) {
        const int start = control_.LineIndex(std::max(findings_[i].line, 1) - 1);
        int offset = end;
        if (start >= 0) {
            const int length = control_.LineLength(start);
            offset = start + std::clamp(findings_[i].column - 1, 0, length);
        }
        offsets_.push_back(offset);
        Place(i);
    }
}

// The finding's line and column from its offset.
Finding& Findings::Place(std::size_t i) {
    Finding& f = findings_[i];
    const int line = control_.LineFromChar(offsets_[i]);
    f.line = line + 1;
    f.column = offsets_[i] - control_.LineIndex(line) + 1;
    return f;
}

void Findings::TextEdited(const EditNotice& edit) {
    bool changed = false;
    for (std::size_t i = 0; i < offsets_.size(); ++i) {
        int& offset = offsets_[i];
        if (offset < edit.offset) continue;
        if (offset >= edit.offset + edit.removed)
            offset += edit.added - edit.removed;
        else
            offset = edit.offset;
        const Finding before = findings_[i];
        changed = Place(i) != before || changed;
    }
    if (changed && moved) moved();
}

} // namespace quillbox
