// SPDX-License-Identifier: GPL-3.0-or-later
// The check of an RTF help source as a help compiler reads it. A topic runs from the
// text's start or a \page to the next \page; its footnotes, each a {\footnote} group after
// its mark, are "#" context strings, "$" the title, "K" keywords (";" between them) and
// "+" the browse sequence. Hot text (\uldb a jump, \ul a pop-up, \strike a jump) followed
// by hidden \v text names the context string it leads to; a target naming another file or
// a window ("@", ">") or a macro ("!" first) is not checked.
#pragma once

#include "editor/document/findings.h"

#include <string>
#include <string_view>
#include <vector>

namespace quillbox {

// A topic as the topics list shows it: its title and first context string (either may be
// empty) and where it starts (its first text or footnote mark).
struct HelpSourceTopic {
    std::string title;
    std::string context;
    int line = 1;
    int column = 1;
};

struct HelpSourceCheck {
    std::vector<Finding> findings;       // faults, in line and column order
    std::vector<HelpSourceTopic> topics; // in text order
    int jumps = 0;                       // jumps and pop-ups with a target
    int keywords = 0;                    // keywords that are not empty
};

HelpSourceCheck CheckHelpSource(std::string_view text);

// "Topics: 3   Jumps: 5   Keywords: 4".
std::string HelpSourceSummary(const HelpSourceCheck& check);

} // namespace quillbox
