// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/help_file.h"

#include "editor/document/document_file.h"
#include "safe_replace/open_regular.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace quillbox {

namespace {

// Reads the help file from disk, parses its bytes into topics of text lines, links and keywords,
// and answers lookups on the result. Reader goes through the lines once, adding text and keywords
// to the topic opened last, and checks links only at the end, when every topic is known. Bad
// markup does not stop the parse: it is recorded as a fault with a line number and the rest is
// still read. Lookups by id respect case, those by keyword ignore it for ASCII letters.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Only A to Z change, whatever the locale, so the bytes of UTF-8 characters pass through untouched
// and a lowered string keeps its length. SameWords relies on that when it compares sizes first.
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

std::string Lowered(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), AsciiLower);
    return out;
}

bool SameWords(std::string_view a, std::string_view b) {
    return a.size() == b.size() && Lowered(a) == Lowered(b);
}

// Topic headers and link targets go through this same test, so an id that a header accepts can
// also be written in a link.
bool IsIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
}

// Lines end at LF, CR LF or a lone CR; a last line without an end is a line too.
std::vector<std::string_view> SplitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        lines.push_back(bytes.substr(start, i - start));
        // CR LF is one line end. Counted as two it would add an empty line and shift the line
        // numbers that faults report.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
}

// A text line cut into plain words and links. A "[[" without its "]]", or whose id is
// not an id, stays plain text.
HelpLine SpansOf(std::string_view line) {
    HelpLine spans;
    std::string plain;
    auto flushPlain = [&] {
        if (!plain.empty()) spans.push_back({std::move(plain), {}});
        // A moved-from string has no specified content, so it is emptied before more plain text is
        // added.
        plain.clear();
    };
    std::size_t i = 0;
    while (i < line.size()) {
        if (line.compare(i, 2, "[[") == 0) {
            const std::size_t close = line.find("]]", i + 2);
            if (close != std::string_view::npos) {
                const std::string_view inside = line.substr(i + 2, close - i - 2);
                const std::size_t bar = inside.find('|');
                const std::string_view id = Trimmed(inside.substr(0, bar));
                // "[[setup|Setting up]]" shows "Setting up" and leads to "setup"; "[[setup]]"
                // shows the id itself, and so does "[[setup|]]", through the fallback below.
                const std::string_view shown =
                    bar == std::string_view::npos ? id : Trimmed(inside.substr(bar + 1));
                if (!id.empty() && std::all_of(id.begin(), id.end(), IsIdChar)) {
                    flushPlain();
                    spans.push_back({std::string(shown.empty() ? id : shown), std::string(id)});
                    i = close + 2;
                    continue;
                }
            }
        }
        // Only one character is taken when no link starts here, so the scan tries again at the
        // next. In "[[[setup]]" the first bracket stays plain, since "[setup" is no id, and the
        // link is found from the second.
        plain += line[i++];
    }
    flushPlain();
    return spans;
}

bool IsBlankLine(const HelpLine& line) {
    return std::all_of(line.begin(), line.end(), [](const HelpSpan& s) {
        return s.target.empty() && Trimmed(s.text).empty();
    });
}

void TrimBlankLines(std::vector<HelpLine>& text) {
    while (!text.empty() && IsBlankLine(text.back()))
        text.pop_back();
    // Blank lines between paragraphs stay; only those at the two ends go.
    const auto first = std::find_if_not(text.begin(), text.end(), IsBlankLine);
    text.erase(text.begin(), first);
}

// Good for one file: Read moves the result out. While inTopic_ is true, file_.topics is not empty
// and its last element receives the text and keywords.
class Reader {
public:
    HelpFile Read(std::string_view bytes) {
        const auto lines = SplitLines(bytes);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            lineNumber_ = static_cast<int>(i + 1);
            ReadLine(lines[i]);
        }
        for (HelpTopic& topic : file_.topics)
            TrimBlankLines(topic.text);
        CheckLinks();
        // Link faults are added after all others but carry the line of their topic, so sorting
        // puts them in place. Faults of the same line keep the order in which they were found.
        std::stable_sort(file_.faults.begin(), file_.faults.end(),
                         [](const HelpFault& a, const HelpFault& b) { return a.line < b.line; });
        return std::move(file_);
    }

private:
    void Fault(std::string what) { file_.faults.push_back({lineNumber_, std::move(what)}); }

    void ReadLine(std::string_view line) {
        // The doubled forms let text begin with a marker: "@#1" becomes the text "#1". They must
        // be tested before the single "@", which would take them for directives.
        if (line.starts_with("@@") || line.starts_with("@#")) return Text(line.substr(1));
        if (line.starts_with("#")) return;
        if (line.starts_with("@")) return Directive(line.substr(1));
        Text(line);
    }

    void Directive(std::string_view rest) {
        // Without a blank the search gives npos; clamped to the size, it makes the whole rest the
        // name and the value empty.
        const std::size_t end = std::min(rest.find_first_of(" \t"), rest.size());
        const std::string_view name = rest.substr(0, end);
        const std::string_view value = Trimmed(rest.substr(end));
        if (name == "topic") return Topic(value);
        if (name == "keywords") return Keywords(value);
        Fault("unknown line \"@" + std::string(name) + "\"");
    }

    void Topic(std::string_view value) {
        const std::size_t end = std::min(value.find_first_of(" \t"), value.size());
        const std::string_view id = value.substr(0, end);
        const std::string_view title = Trimmed(value.substr(end));
        if (id.empty() || !std::all_of(id.begin(), id.end(), IsIdChar)) {
            Fault("a topic without a proper id; its text is skipped");
            // Closing the topic keeps the text that follows from landing in the previous one.
            // Marking stray text as noted avoids a second fault for the same cause.
            inTopic_ = false;
            strayTextNoted_ = true;
            return;
        }
        // The second topic is kept all the same, but TopicWithId returns the first, so links lead
        // there.
        if (TopicWithId(file_, id)) Fault("a second topic \"" + std::string(id) + "\"");
        HelpTopic topic;
        topic.id = std::string(id);
        topic.title = std::string(title.empty() ? id : title);
        if (title.empty()) Fault("topic \"" + topic.id + "\" has no title");
        topic.line = lineNumber_;
        file_.topics.push_back(std::move(topic));
        inTopic_ = true;
        strayTextNoted_ = false;
    }

    void Keywords(std::string_view value) {
        if (!inTopic_) return Fault("keywords outside a topic");
        HelpTopic& topic = file_.topics.back();
        while (!value.empty()) {
            const std::size_t end = std::min(value.find(';'), value.size());
            const std::string_view keyword = Trimmed(value.substr(0, end));
            if (!keyword.empty()) topic.keywords.emplace_back(keyword);
            // The last keyword has no ";" after it, so end + 1 would pass the end of the view,
            // which remove_prefix does not allow.
            value.remove_prefix(std::min(end + 1, value.size()));
        }
    }

    void Text(std::string_view line) {
        if (inTopic_) return file_.topics.back().text.push_back(SpansOf(line));
        // Noted once per stretch, not once per line.
        if (!Trimmed(line).empty() && !strayTextNoted_) Fault("text outside a topic");
        if (!Trimmed(line).empty()) strayTextNoted_ = true;
    }

    // A link to no topic is shown as its words alone.
    void CheckLinks() {
        for (HelpTopic& topic : file_.topics)
            for (std::size_t n = 0; n < topic.text.size(); ++n)
                for (HelpSpan& span : topic.text[n])
                    if (!span.target.empty() && !TopicWithId(file_, span.target)) {
                        file_.faults.push_back({topic.line, "topic \"" + topic.id +
                                                                "\" links to \"" + span.target +
                                                                "\", which is no topic"});
                        span.target.clear();
                    }
    }

    HelpFile file_;
    int lineNumber_ = 0;
    bool inTopic_ = false;
    bool strayTextNoted_ = false;
};

} // namespace

HelpFile ParseHelpFile(std::string_view bytes) {
    return Reader().Read(bytes);
}

// The pointer leads into file.topics and holds only as long as that vector is unchanged.
const HelpTopic* TopicWithId(const HelpFile& file, std::string_view id) {
    for (const HelpTopic& topic : file.topics)
        if (topic.id == id) return &topic;
    return nullptr;
}

const HelpTopic* ContentsTopic(const HelpFile& file) {
    if (const HelpTopic* contents = TopicWithId(file, "contents")) return contents;
    return file.topics.empty() ? nullptr : &file.topics.front();
}

const HelpTopic* TopicWithKeyword(const HelpFile& file, std::string_view keyword) {
    for (const HelpTopic& topic : file.topics)
        for (const std::string& k : topic.keywords)
            if (SameWords(k, keyword)) return &topic;
    return nullptr;
}

// An empty partial matches every keyword.
std::vector<KeywordEntry> KeywordsStartingWith(const HelpFile& file, std::string_view partial) {
    const std::string start = Lowered(partial);
    std::vector<KeywordEntry> entries;
    for (std::size_t t = 0; t < file.topics.size(); ++t)
        for (const std::string& keyword : file.topics[t].keywords)
            if (Lowered(keyword).starts_with(start)) entries.push_back({keyword, t});
    // By keyword without regard to case, then as written, then in file order.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        const std::string la = Lowered(a.keyword), lb = Lowered(b.keyword);
        if (la != lb) return la < lb;
        // Brings equal keywords of one topic side by side, which std::unique needs to drop them.
        // The sort is stable, so of "Undo" and "undo" in one topic the spelling written first
        // remains.
        return a.topic < b.topic;
    });
    // A keyword a topic has twice (in any case) is listed once.
    entries.erase(std::unique(entries.begin(), entries.end(),
                              [](const auto& a, const auto& b) {
                                  return a.topic == b.topic && SameWords(a.keyword, b.keyword);
                              }),
                  entries.end());
    return entries;
}

// An empty programDir gives paths relative to the current folder. When neither place has the file,
// the one beside the program is returned, so the caller still has a name to try.
std::string HelpFilePath(const std::string& programDir,
                         const std::function<bool(const std::string&)>& exists) {
    const std::string dir =
        programDir.empty() || programDir.back() == '/' ? programDir : programDir + "/";
    const std::string beside = dir + kHelpFileName;
    if (exists(beside)) return beside;
    const std::string installed = dir + "../share/quillbox/" + kHelpFileName;
    if (exists(installed)) return installed;
    return beside;
}

namespace {

HelpFileBytes Unread(std::string reason) {
    HelpFileBytes result;
    result.error = std::move(reason);
    return result;
}

} // namespace

HelpFileBytes ReadHelpFileBytes(const std::string& path) {
    // A pipe named like the file is never waited on.
    const int fd = safereplace::OpenRegular(safereplace::SystemFiles(), path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Unread(errno == EINVAL ? kNotARegularFileText : std::strerror(errno));
    HelpFileBytes result;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, because close may overwrite errno.
            const int error = errno;
            ::close(fd);
            return Unread(std::strerror(error));
        }
        if (n == 0) break;
        result.bytes.append(buffer, std::size_t(n));
        // Checked after each chunk, so memory exceeds the limit by at most one buffer, even if the
        // file grows while it is read. A file of exactly the limit is accepted.
        if (result.bytes.size() > kHelpFileLimit) {
            ::close(fd);
            return Unread("File too large");
        }
    }
    ::close(fd);
    // Set only once read has reported the end of the file; the error paths return a fresh result
    // without the bytes gathered so far.
    result.read = true;
    return result;
}

} // namespace quillbox
