// SPDX-License-Identifier: GPL-3.0-or-later
// What a check of a document found, each at its place in the text: a list that keeps
// every finding on its text while the document is edited, until the next check hands
// over a new list.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "editor/core/text_control.h"

namespace quillbox {

// One finding: its line and column as the status bar shows them (both from 1; the column
// counts the line's bytes), and what was found there.
struct Finding {
    int line = 1;
    int column = 1;
    std::string text;
    bool operator==(const Finding&) const = default;
};

// "line:column  text", as a list of findings shows one.
std::string FindingLine(const Finding& finding);

// A control's findings. Each is held at an offset of the text, taken from its line and
// column when the list is set (a line past the text's end means its end, a column past
// the line's end the line's end); every edit the control reports moves the offsets after
// it, and a finding within removed text goes to where the removal was. Its line and column
// follow. Listens to the control from its making to its end, so it must end before the
// control does.
class Findings : private EditListener {
public:
    explicit Findings(TextControl& control);
    ~Findings() override;
    Findings(const Findings&) = delete;
    Findings& operator=(const Findings&) = delete;

    // A new check's list, in place of the old one.
    void Set(std::vector<Finding> findings);
    const std::vector<Finding>& List() const { return findings_; }
    // Where finding i now lies in the text.
    int OffsetOf(std::size_t i) const { return offsets_.at(i); }

    // Run after an edit moved a finding's line or column; Moved() says which ones.
    std::function<void()> moved;
    const std::vector<std::size_t>& Moved() const { return moved_; }

private:
    void TextEdited(const EditNotice& edit) override;
    Finding& Place(std::size_t i);

    TextControl& control_;
    std::vector<Finding> findings_;
    std::vector<int> offsets_;
    std::vector<std::size_t> moved_;
};

} // namespace quillbox
