// SPDX-License-Identifier: GPL-3.0-or-later
// The help file reader against a model of the format's line rules, and its keyword index
// against a plain count.
//
// The input is the file's bytes, then optionally a NUL and a partial keyword for the
// search ("FILE\0PARTIAL"); without a NUL the partial is the first half of the first
// keyword found, or empty.
//
// The model reads lines (ending at LF, CR LF or a lone CR) and sorts them: "#" comments,
// "@@"/"@#" text, "@topic ID Title" starting a topic when ID is a proper id, "@keywords"
// adding ";"-separated trimmed keywords, other "@" lines, and text. Checked: the topics,
// their ids, titles and keywords are the model's; each topic holds the model's text lines
// without blank ones at either end, a line without "[[" as one plain piece equal to it;
// every link leads to a topic and shows words; faults are in line order and name real
// lines. The keyword search returns exactly the keywords that start with the partial
// without regard to case, each keyword and topic once, sorted; each keyword finds a topic
// that has it, none later than its own.
#include "editor/shell/help_file.h"
#include "tests/fuzz/fuzz_check.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using quillbox::HelpFile;
using quillbox::HelpLine;
using quillbox::HelpSpan;
using quillbox::HelpTopic;

using fuzzsupport::IsBlank;
using fuzzsupport::SplitLines;
using fuzzsupport::Trimmed;

bool ProperId(const std::string& id) {
    if (id.empty()) return false;
    for (char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '_' || c == '.'))
            return false;
    return true;
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The first word of a directive's value and the rest, both trimmed.
std::pair<std::string, std::string> FirstWord(const std::string& value) {
    const std::string v = Trimmed(value);
    std::size_t end = 0;
    while (end < v.size() && !IsBlank(v[end]))
        ++end;
    return {v.substr(0, end), Trimmed(v.substr(end))};
}

struct ModelTopic {
    std::string id, title;
    std::vector<std::string> keywords;
    std::vector<std::string> text;
};

std::vector<ModelTopic> ModelTopics(const std::vector<std::string>& lines) {
    std::vector<ModelTopic> topics;
    bool inTopic = false;
    for (const std::string& line : lines) {
        if (line.rfind("@@", 0) == 0 || line.rfind("@#", 0) == 0) {
            if (inTopic) topics.back().text.push_back(line.substr(1));
            continue;
        }
        if (line.rfind("#", 0) == 0) continue;
        if (line.rfind("@", 0) == 0) {
            // The directive's name runs up to the first blank; its value is the rest.
            const std::string body = line.substr(1);
            const std::size_t end = std::min(body.find_first_of(" \t"), body.size());
            const std::string directive = body.substr(0, end);
            const std::string rest = Trimmed(body.substr(end));
            if (directive == "topic") {
                const auto [id, title] = FirstWord(rest);
                inTopic = ProperId(id);
                if (inTopic) topics.push_back({id, title.empty() ? id : title, {}, {}});
            } else if (directive == "keywords" && inTopic) {
                std::size_t start = 0;
                while (start <= rest.size()) {
                    std::size_t end = rest.find(';', start);
                    if (end == std::string::npos) end = rest.size();
                    const std::string k = Trimmed(rest.substr(start, end - start));
                    if (!k.empty()) topics.back().keywords.push_back(k);
                    start = end + 1;
                }
            }
            continue;
        }
        if (inTopic) topics.back().text.push_back(line);
    }
    for (ModelTopic& t : topics) {
        auto blank = [](const std::string& l) { return Trimmed(l).empty(); };
        while (!t.text.empty() && blank(t.text.back()))
            t.text.pop_back();
        t.text.erase(t.text.begin(), std::find_if_not(t.text.begin(), t.text.end(), blank));
    }
    return topics;
}

void CheckTopics(const HelpFile& file, const std::vector<ModelTopic>& model) {
    FUZZ_CHECK(file.topics.size() == model.size());
    for (std::size_t t = 0; t < model.size(); ++t) {
        const HelpTopic& topic = file.topics[t];
        FUZZ_CHECK(topic.id == model[t].id);
        FUZZ_CHECK(topic.title == model[t].title);
        FUZZ_CHECK(topic.keywords == model[t].keywords);
        FUZZ_CHECK(topic.text.size() == model[t].text.size());
        for (std::size_t n = 0; n < topic.text.size(); ++n) {
            const HelpLine& line = topic.text[n];
            const std::string& raw = model[t].text[n];
            if (raw.find("[[") == std::string::npos) {
                const HelpLine plain{HelpSpan{raw, {}}};
                FUZZ_CHECK(raw.empty() ? line.empty() : line == plain);
            }
            std::size_t shown = 0;
            for (const HelpSpan& span : line) {
                FUZZ_CHECK(!span.text.empty());
                shown += span.text.size();
                if (!span.target.empty()) FUZZ_CHECK(quillbox::TopicWithId(file, span.target));
            }
            FUZZ_CHECK(shown <= raw.size());
        }
    }
}

void CheckKeywords(const HelpFile& file, const std::string& partial) {
    std::set<std::pair<std::string, std::size_t>> expected;
    for (std::size_t t = 0; t < file.topics.size(); ++t)
        for (const std::string& k : file.topics[t].keywords)
            if (Lower(k).rfind(Lower(partial), 0) == 0) expected.insert({Lower(k), t});
    const auto entries = quillbox::KeywordsStartingWith(file, partial);
    FUZZ_CHECK(entries.size() == expected.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        FUZZ_CHECK(expected.count({Lower(entries[i].keyword), entries[i].topic}));
        if (i > 0) {
            const auto before = std::make_pair(Lower(entries[i - 1].keyword), entries[i - 1].topic);
            FUZZ_CHECK(before < std::make_pair(Lower(entries[i].keyword), entries[i].topic));
        }
    }
    for (std::size_t t = 0; t < file.topics.size(); ++t)
        for (const std::string& k : file.topics[t].keywords) {
            const HelpTopic* found = quillbox::TopicWithKeyword(file, k);
            FUZZ_CHECK(found && found <= &file.topics[t]);
            FUZZ_CHECK(std::any_of(found->keywords.begin(), found->keywords.end(),
                                   [&](const std::string& o) { return Lower(o) == Lower(k); }));
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzzsupport::Bytes(data, size);
    const std::size_t nul = input.find('\0');
    const std::string_view bytes = input.substr(0, nul);

    const HelpFile file = quillbox::ParseHelpFile(bytes);
    const auto lines = SplitLines(bytes);
    CheckTopics(file, ModelTopics(lines));

    for (std::size_t i = 0; i < file.faults.size(); ++i) {
        FUZZ_CHECK(file.faults[i].line >= 1);
        FUZZ_CHECK(static_cast<std::size_t>(file.faults[i].line) <= lines.size());
        if (i > 0) FUZZ_CHECK(file.faults[i - 1].line <= file.faults[i].line);
    }
    const HelpTopic* contents = quillbox::ContentsTopic(file);
    FUZZ_CHECK(file.topics.empty() == (contents == nullptr));
    if (contents && !quillbox::TopicWithId(file, "contents"))
        FUZZ_CHECK(contents == &file.topics.front());

    std::string partial;
    if (nul != std::string_view::npos) {
        partial = std::string(input.substr(nul + 1));
    } else {
        for (const HelpTopic& topic : file.topics)
            if (!topic.keywords.empty()) {
                partial = topic.keywords.front().substr(0, topic.keywords.front().size() / 2);
                break;
            }
    }
    CheckKeywords(file, partial);
    return 0;
}
