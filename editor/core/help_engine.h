// SPDX-License-Identifier: GPL-3.0-or-later
// The help engine as the editor's commands see it: the help file's contents, its keyword
// search, a topic by keyword. The frame's help viewer implements it; an editor window
// reaches it through its context. Where the help file lies is the engine's business: each
// request looks for it again.
#pragma once

#include <string>

namespace quillbox {

// The keyword of the topic that F1 shows: the keyboard map of an editor window.
inline constexpr const char* kKeyboardMapKeyword = "jump table";

class HelpEngine {
public:
    virtual ~HelpEngine() = default;
    virtual void ShowContents() = 0;
    // The keyword search, its entry holding partialKeyword.
    virtual void ShowKeywordSearch(const std::string& partialKeyword) = 0;
    virtual void ShowTopicWithKeyword(const std::string& keyword) = 0;
};

// Help > Contents.
inline void ShowHelpContents(HelpEngine& help) {
    help.ShowContents();
}

// Help > Search Help and Shift+F1: the contents, then the search with an empty keyword.
inline void SearchHelp(HelpEngine& help) {
    help.ShowContents();
    help.ShowKeywordSearch("");
}

// F1 without Shift.
inline void ShowKeyboardMap(HelpEngine& help) {
    help.ShowTopicWithKeyword(kKeyboardMapKeyword);
}

} // namespace quillbox
