// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/markup/help_source_check.h"

#include "editor/markup/help_source_texts.h"
#include "editor/markup/rtf_tokens.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

namespace quillbox {
namespace {

namespace text = help_source_text;

struct Place {
    int line = 1;
    int column = 1;
};

enum class Hot { None, Jump, Popup };

// What a group sets for the text in it; a new group starts as a copy of its outer one.
struct State {
    bool super = false;
    Hot hot = Hot::None;
    bool hidden = false;
    bool skip = false; // a destination (font table, picture, ...) that holds no topic text
};

struct Topic {
    bool started = false;
    Place at;
    std::vector<std::pair<std::string, Place>> contexts;
    std::string title;
    bool browsed = false;
    int keywords = 0;
};

struct Jump {
    std::string target;
    Place at;
    bool popup = false;
    std::size_t topic = 0;
};

struct Mark {
    char c = 0;
    Place at;
};

// An open brace: where it stands, in which topic (none: before the first text, where the
// document's own group opens), and whether it was still open at that topic's \page.
struct OpenBrace {
    Place at;
    std::optional<std::size_t> topic;
    bool spansPage = false;
};

// The groups whose text is no topic's: the document's tables, pictures and the like.
constexpr std::array<std::string_view, 13> kDestinations = {
    "fonttbl", "colortbl", "stylesheet", "info",    "pict",   "header", "footer",
    "headerl", "headerr",  "footerl",    "footerr", "object", "filetbl"};

bool IsDestination(std::string_view word) {
    return std::find(kDestinations.begin(), kDestinations.end(), word) != kDestinations.end();
}

// The marks a help compiler knows; only "#", "$", "K" and "+" are read here.
bool IsFootnoteMark(char c) {
    return std::string_view("#$K+@!*>A").find(c) != std::string_view::npos && c != 0;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string Trimmed(std::string_view s) {
    std::size_t from = 0;
    std::size_t to = s.size();
    while (from < to && IsBlank(s[from]))
        ++from;
    while (to > from && IsBlank(s[to - 1]))
        --to;
    return std::string(s.substr(from, to - from));
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Another file, a window or a macro: a target the help source alone cannot check.
bool IsOutsideTarget(const std::string& target) {
    return target.find('@') != std::string::npos || target.find('>') != std::string::npos ||
           target.front() == '!';
}

class Checker {
public:
    HelpSourceCheck Run(std::string_view source) {
        stack_.push_back(State{});
        for (const RtfToken& t : ReadRtfTokens(source)) {
            const bool groupStart = groupStart_;
            groupStart_ = false;
            Token(t, groupStart);
        }
        if (footnoteDepth_ != 0) EndFootnote();
        EndTopic();
        ReportUnclosed();
        Resolve();
        std::stable_sort(out_.findings.begin(), out_.findings.end(),
                         [](const Finding& a, const Finding& b) {
                             return a.line != b.line ? a.line < b.line : a.column < b.column;
                         });
        return std::move(out_);
    }

private:
    void Token(const RtfToken& t, bool groupStart) {
        const Place at{t.line, t.column};
        switch (t.kind) {
        case RtfToken::Kind::Open:
            stack_.push_back(stack_.back());
            opens_.push_back({at, std::nullopt, false});
            if (!topics_.empty() || topic_.started) opens_.back().topic = topics_.size();
            groupStart_ = true;
            break;
        case RtfToken::Kind::Close:
            if (stack_.size() == 1) {
                Add(at, text::kUnopenedBrace);
                break;
            }
            if (footnoteDepth_ == stack_.size()) EndFootnote();
            stack_.pop_back();
            opens_.pop_back();
            break;
        case RtfToken::Kind::Word:
            Word(t, at, groupStart);
            break;
        case RtfToken::Kind::Symbol:
            Symbol(t, at, groupStart);
            break;
        case RtfToken::Kind::Text:
            Chars(t.text, at);
            break;
        }
    }

    void Word(const RtfToken& t, Place at, bool groupStart) {
        State& s = stack_.back();
        if (s.skip) return;
        if (groupStart && IsDestination(t.text)) {
            s.skip = true;
            return;
        }
        if (groupStart && t.text == "footnote" && footnoteDepth_ == 0) {
            StartFootnote(at);
            return;
        }
        const bool on = !t.hasNumber || t.number != 0;
        const std::string& w = t.text;
        if (w == "page") {
            if (footnoteDepth_ == 0) {
                CloseTopicGroups();
                EndTopic();
            }
        } else if (w == "super") {
            s.super = on;
        } else if (w == "up") {
            s.super = !t.hasNumber || t.number > 0;
        } else if (w == "nosupersub" || w == "sub" || w == "dn") {
            s.super = false;
        } else if (w == "plain") {
            s = State{};
        } else if (w == "uldb" || w == "strike") {
            s.hot = on ? Hot::Jump : Hot::None;
        } else if (w == "ul") {
            s.hot = on ? Hot::Popup : Hot::None;
        } else if (w == "ulnone") {
            s.hot = Hot::None;
        } else if (w == "v") {
            s.hidden = on;
        } else if (w == "par" || w == "line" || w == "tab") {
            Chars(" ", at);
        }
    }

    void Symbol(const RtfToken& t, Place at, bool groupStart) {
        State& s = stack_.back();
        if (s.skip) return;
        const char c = t.text.front();
        if (groupStart && c == '*') {
            s.skip = true;
        } else if (c == '\'' && t.hasNumber) {
            Chars(std::string(1, static_cast<char>(t.number)), at);
        } else if (c == '\\' || c == '{' || c == '}') {
            Chars(t.text, at);
        } else if (c == '~' || c == '\n' || c == '\r') {
            Chars(" ", at);
        } else if (c == '_') {
            Chars("-", at);
        }
    }

    // Text of the current group, char by char: into the footnote, the jump's target, or
    // the topic's body.
    void Chars(std::string_view chars, Place at) {
        const State& s = stack_.back();
        if (s.skip) return;
        if (footnoteDepth_ != 0) {
            footnote_.text += chars;
            return;
        }
        for (std::size_t i = 0; i < chars.size(); ++i) {
            const char c = chars[i];
            const Place p{at.line, at.column + static_cast<int>(i)};
            if (IsBlank(c)) {
                if (s.hidden && target_) target_->target += c;
                continue;
            }
            Body(c, p, s);
        }
    }

    void Body(char c, Place p, const State& s) {
        if (!topic_.started) {
            topic_.started = true;
            topic_.at = p;
        }
        if (s.hidden) {
            if (target_) {
                target_->target += c;
            } else if (lastHot_ != Hot::None) {
                target_ = Jump{std::string(1, c), p, lastHot_ == Hot::Popup, out_.topics.size()};
                lastHot_ = Hot::None;
            }
            return;
        }
        FinishTarget();
        FlagMark();
        lastHot_ = s.hot;
        if (s.hot == Hot::None && s.super && IsFootnoteMark(c)) superMark_ = Mark{c, p};
        lastChar_ = Mark{c, p};
    }

    void StartFootnote(Place at) {
        FinishTarget();
        lastHot_ = Hot::None;
        footnoteDepth_ = stack_.size();
        footnote_ = lastChar_ ? *lastChar_ : Mark{0, at};
        footnote_.text.clear();
        lastChar_.reset();
        superMark_.reset();
        if (!topic_.started) {
            topic_.started = true;
            topic_.at = at;
        }
    }

    void EndFootnote() {
        footnoteDepth_ = 0;
        std::string value = Trimmed(footnote_.text);
        // The mark before the group; else one the footnote's text starts with.
        const auto leads = [&value](char c) {
            return !value.empty() && value[0] == c && (value.size() == 1 || IsBlank(value[1]));
        };
        char mark = footnote_.c;
        if (!IsFootnoteMark(mark) && !value.empty() && IsFootnoteMark(value[0]) && leads(value[0]))
            mark = value[0];
        if (leads(mark)) value = Trimmed(value.substr(1));
        switch (mark) {
        case '#':
            if (!value.empty()) topic_.contexts.emplace_back(value, footnote_.at);
            break;
        case '$':
            topic_.title = value;
            break;
        case 'K':
            Keywords(value);
            break;
        case '+':
            topic_.browsed = true;
            break;
        default:
            break;
        }
    }

    // ";" between keywords; one after the last is allowed.
    void Keywords(const std::string& value) {
        std::size_t from = 0;
        while (true) {
            const std::size_t end = std::min(value.find(';', from), value.size());
            const bool last = end == value.size();
            if (!Trimmed(std::string_view(value).substr(from, end - from)).empty()) {
                ++topic_.keywords;
                ++out_.keywords;
            } else if (!last || from == 0) {
                Add(footnote_.at, text::kEmptyKeyword);
            }
            if (last) break;
            from = end + 1;
        }
    }

    void FinishTarget() {
        if (!target_) return;
        std::string target = Trimmed(target_->target);
        if (!target.empty() && (target.front() == '%' || target.front() == '*'))
            target = Trimmed(std::string_view(target).substr(1));
        if (!target.empty()) {
            target_->target = target;
            jumps_.push_back(*target_);
        }
        target_.reset();
    }

    void FlagMark() {
        if (!superMark_) return;
        Add(superMark_->at,
            std::string(text::kMarkWithoutFootnote) + superMark_->c + text::kWithoutFootnote);
        superMark_.reset();
    }

    // A group opened in this topic and still open at its \page most likely lacks its "}":
    // the text after it is read as if it were closed, and should braces be missing at the
    // end, such groups are named first.
    void CloseTopicGroups() {
        for (std::size_t i = 0; i < opens_.size(); ++i) {
            OpenBrace& open = opens_[i];
            if (open.spansPage || open.topic != topics_.size()) continue;
            open.spansPage = true;
            spanning_.push_back(open.at);
            // stack_[i] holds the state outside the group opened by opens_[i].
            for (std::size_t g = i + 1; g < stack_.size(); ++g)
                stack_[g] = stack_[i];
        }
    }

    // As many braces as are left open at the end: the groups that ran over a \page first,
    // then the innermost of those still open.
    void ReportUnclosed() {
        std::size_t missing = opens_.size();
        for (std::size_t i = 0; i < spanning_.size() && missing > 0; ++i, --missing)
            Add(spanning_[i], text::kUnclosedBrace);
        for (auto open = opens_.rbegin(); open != opens_.rend() && missing > 0; ++open) {
            if (open->spansPage) continue;
            Add(open->at, text::kUnclosedBrace);
            --missing;
        }
    }

    void EndTopic() {
        FinishTarget();
        FlagMark();
        lastHot_ = Hot::None;
        lastChar_.reset();
        if (topic_.started) {
            topics_.push_back(topic_);
            out_.topics.push_back(
                {topic_.title, topic_.contexts.empty() ? std::string() : topic_.contexts[0].first,
                 topic_.at.line, topic_.at.column});
        }
        topic_ = Topic{};
    }

    // Context strings against their jumps, once the whole text is read.
    void Resolve() {
        std::map<std::string, std::pair<std::size_t, Place>> defined;
        for (std::size_t i = 0; i < topics_.size(); ++i)
            for (const auto& [context, at] : topics_[i].contexts) {
                const auto [first, added] = defined.try_emplace(Lower(context), i, at);
                if (!added)
                    Add(at, std::string(text::kContextAgain) + context + text::kContextAgainFirst +
                                std::to_string(first->second.second.line) + ")");
            }
        std::vector<bool> reached(topics_.size(), false);
        out_.jumps = static_cast<int>(jumps_.size());
        for (const Jump& j : jumps_) {
            if (IsOutsideTarget(j.target)) continue;
            const auto found = defined.find(Lower(j.target));
            if (found == defined.end())
                Add(j.at, std::string(j.popup ? text::kPopupTo : text::kJumpTo) + j.target +
                              text::kUndefinedTarget);
            else if (found->second.first != j.topic)
                reached[found->second.first] = true;
        }
        for (std::size_t i = 0; i < topics_.size(); ++i) {
            const Topic& t = topics_[i];
            if (t.title.empty()) Add(t.at, text::kNoTitle);
            if (i > 0 && !reached[i] && !t.browsed && t.keywords == 0)
                Add(t.at, text::kUnreachedTopic);
        }
    }

    void Add(Place at, std::string message) {
        out_.findings.push_back({at.line, at.column, std::move(message)});
    }

    // The footnote being read: its mark, where the mark stands, and its text so far.
    struct Footnote : Mark {
        std::string text;
        Footnote& operator=(const Mark& m) {
            c = m.c;
            at = m.at;
            return *this;
        }
    };

    HelpSourceCheck out_;
    std::vector<State> stack_;
    std::vector<OpenBrace> opens_; // opens_[i] opened the group of stack_[i + 1]
    std::vector<Place> spanning_;  // braces of groups that ran over their topic's \page
    bool groupStart_ = false;
    std::size_t footnoteDepth_ = 0; // the footnote group's depth, 0 outside one
    Footnote footnote_;
    Topic topic_;
    std::vector<Topic> topics_;
    std::vector<Jump> jumps_;
    std::optional<Jump> target_;    // a jump's hidden target being read
    Hot lastHot_ = Hot::None;       // the last text of the body was hot text of this kind
    std::optional<Mark> lastChar_;  // the body's last character since the last footnote
    std::optional<Mark> superMark_; // a superscript mark still waiting for its footnote
};

} // namespace

HelpSourceCheck CheckHelpSource(std::string_view source) {
    return Checker().Run(source);
}

std::string HelpSourceSummary(const HelpSourceCheck& check) {
    return text::kSummaryTopics + std::to_string(check.topics.size()) + text::kSummaryJumps +
           std::to_string(check.jumps) + text::kSummaryKeywords + std::to_string(check.keywords);
}

} // namespace quillbox
