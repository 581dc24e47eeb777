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
    moved_.clear();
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

// A finding on a line wholly after the edit's lines keeps its column and moves by the
// lines the edit added or removed; one on the edit's lines is placed from its offset again.
void Findings::TextEdited(const EditNotice& edit) {
    if (offsets_.empty()) return;
    const int editLine = control_.LineFromChar(edit.offset); // the same before and after
    const int lineShift = edit.linesAdded - edit.linesRemoved;
    moved_.clear();
    for (std::size_t i = 0; i < offsets_.size(); ++i) {
        int& offset = offsets_[i];
        if (offset < edit.offset) continue;
        if (offset >= edit.offset + edit.removed) {
            offset += edit.added - edit.removed;
            if (findings_[i].line - 1 > editLine + edit.linesRemoved) {
                findings_[i].line += lineShift;
                if (lineShift != 0) moved_.push_back(i);
                continue;
            }
        } else {
            offset = edit.offset;
        }
        const Finding before = findings_[i];
        if (Place(i) != before) moved_.push_back(i);
    }
    if (!moved_.empty() && moved) moved();
}

} // namespace quillbox
