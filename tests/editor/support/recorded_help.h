// SPDX-License-Identifier: GPL-3.0-or-later
// A help engine for tests of an editor window without a frame: it records what it is
// asked and shows nothing.
#pragma once

#include "editor/core/help_engine.h"

#include <string>
#include <vector>

namespace quillbox::testing {

// Records the help requests, in order: "contents", "search:PARTIAL", "topic:KEYWORD".
class RecordedHelp : public HelpEngine {
public:
    void ShowContents() override { requests.push_back("contents"); }
    void ShowKeywordSearch(const std::string& partial) override {
        requests.push_back("search:" + partial);
    }
    void ShowTopicWithKeyword(const std::string& keyword) override {
        requests.push_back("topic:" + keyword);
    }
    std::vector<std::string> requests;
};

} // namespace quillbox::testing
