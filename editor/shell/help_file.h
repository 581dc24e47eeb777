// SPDX-License-Identifier: GPL-3.0-or-later
// The help file QUILLBOX.HLP: its reader, its keyword index and where it lies. The format
// (editor/shell/help/FORMAT.md has it in full): a text file of topics; "#" in the first
// column starts a comment line; "@topic ID Title" starts a topic, "@keywords a; b" gives it
// keywords; every other line is the topic's text, in which [[ID]] and [[ID|words]] link to
// another topic. A fault in the file is noted with its line and skipped, so a damaged file
// still shows what it can.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quillbox {

// A piece of a text line: plain words, or a link to the topic with the id target.
struct HelpSpan {
    std::string text;
    std::string target; // empty for plain words
    bool operator==(const HelpSpan&) const = default;
};
using HelpLine = std::vector<HelpSpan>;

struct HelpTopic {
    std::string id;
    std::string title;
    std::vector<std::string> keywords; // as written, in file order
    std::vector<HelpLine> text;        // without blank lines at either end
    int line = 0;                      // of its "@topic" line, from 1
};

struct HelpFault {
    int line = 0; // from 1
    std::string what;
    bool operator==(const HelpFault&) const = default;
};

struct HelpFile {
    std::vector<HelpTopic> topics; // in file order
    std::vector<HelpFault> faults;
};

HelpFile ParseHelpFile(std::string_view bytes);

// The topic with that id (the first, if several share it); null when there is none.
const HelpTopic* TopicWithId(const HelpFile& file, std::string_view id);
// The topic with the id "contents", else the first topic; null for a file without topics.
const HelpTopic* ContentsTopic(const HelpFile& file);
// The first topic that has the keyword, compared without regard to case; null when none.
const HelpTopic* TopicWithKeyword(const HelpFile& file, std::string_view keyword);

// One line of the keyword search: a keyword and the topic it leads to.
struct KeywordEntry {
    std::string keyword;
    std::size_t topic = 0; // index into HelpFile::topics
    bool operator==(const KeywordEntry&) const = default;
};

// Every keyword that starts with partial (without regard to case; an empty partial matches
// all), sorted without regard to case, each keyword and topic once.
std::vector<KeywordEntry> KeywordsStartingWith(const HelpFile& file, std::string_view partial);

// The help file's name, and where a program looks for it: beside its executable, else (an
// installed layout) in ../share/quillbox/ relative to the executable's folder. When
// neither exists the place beside the executable is returned, so a report names it.
inline constexpr const char* kHelpFileName = "QUILLBOX.HLP";
std::string HelpFilePath(const std::string& programDir,
                         const std::function<bool(const std::string&)>& exists);

// The bytes of a help file, or why they could not be read.
struct HelpFileBytes {
    bool read = false;
    std::string bytes; // when read
    std::string error; // when not: the system's reason
};
// Files larger than this are refused rather than read into memory.
inline constexpr std::size_t kHelpFileLimit = 4u << 20;
HelpFileBytes ReadHelpFileBytes(const std::string& path);

} // namespace quillbox
