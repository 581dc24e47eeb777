// SPDX-License-Identifier: GPL-3.0-or-later
// Re-wrap Paragraph: the paragraphs' bounds by the document's kind, then each paragraph's
// words laid out again line by line, with every kept byte's new offset noted so that the
// caret and the selection stay on their characters.
#include "editor/document/rewrap.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "editor/core/edit_guards.h"

namespace quillbox {

namespace {

constexpr const char* kLineEnd = "\r\n";

// One line: its bytes [start, end), its line end up to `next`.
struct Line {
    int start = 0;
    int end = 0;
    int next = 0;
};

// What a line is to the paragraphs around it.
struct LineRole {
    bool text = false;   // neither blank nor preformatted: it may be re-wrapped
    bool begins = false; // a paragraph starts with it
    bool ends = false;   // a paragraph ends with it
};

std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    int start = 0;
    const int size = static_cast<int>(text.size());
    for (int i = 0; i < size; ++i) {
        if (text[static_cast<std::size_t>(i)] != '\n') continue;
        const int end = i > start && text[static_cast<std::size_t>(i - 1)] == '\r' ? i - 1 : i;
        lines.push_back({start, end, i + 1});
        start = i + 1;
    }
    lines.push_back({start, size, size});
    return lines;
}

int LineOf(const std::vector<Line>& lines, int offset) {
    const auto after = std::upper_bound(lines.begin(), lines.end(), offset,
                                        [](int o, const Line& l) { return o < l.start; });
    return static_cast<int>(after - lines.begin()) - 1;
}

// The offset after the line's leading spaces. A tab is a letter here, as it is to the
// typing engine, which breaks lines only at spaces.
int IndentEnd(std::string_view text, const Line& line) {
    int p = line.start;
    while (p < line.end && text[static_cast<std::size_t>(p)] == ' ')
        ++p;
    return p;
}

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// The tag's name if `at` starts an opening or closing tag, in upper case; else empty.
std::string TagNameAt(std::string_view text, std::size_t at) {
    if (at >= text.size() || text[at] != '<') return {};
    std::size_t p = at + 1;
    if (p < text.size() && text[p] == '/') ++p;
    std::string name;
    while (p < text.size() && IsNameChar(text[p]))
        name += static_cast<char>(std::toupper(static_cast<unsigned char>(text[p++])));
    return name;
}

bool IsBlockTag(const std::string& name) {
    static constexpr std::array<std::string_view, 23> kBlockTags = {
        "P",  "H1",  "H2",    "H3", "H4", "H5", "H6",  "UL",         "OL",     "LI", "DL",     "DT",
        "DD", "PRE", "TABLE", "TR", "TD", "TH", "DIV", "BLOCKQUOTE", "CENTER", "HR", "ADDRESS"};
    return std::find(kBlockTags.begin(), kBlockTags.end(), name) != kBlockTags.end();
}

// Whether the line's bytes hold the control word \par (not \pard, not an escaped "\\par").
bool HoldsPar(std::string_view line) {
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        if (line[i] != '\\') continue;
        if (!std::isalpha(static_cast<unsigned char>(line[i + 1]))) {
            ++i; // an escape such as \\ or \{ is no control word
            continue;
        }
        std::size_t end = i + 1;
        while (end < line.size() && std::isalpha(static_cast<unsigned char>(line[end])))
            ++end;
        if (line.substr(i + 1, end - i - 1) == "par") return true;
        i = end - 1;
    }
    return false;
}

std::vector<LineRole> RolesOf(std::string_view text, const std::vector<Line>& lines,
                              DocumentKind kind) {
    std::vector<LineRole> roles(lines.size());
    bool inPre = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const auto bytes = text.substr(static_cast<std::size_t>(line.start),
                                       static_cast<std::size_t>(line.end - line.start));
        LineRole& role = roles[i];
        role.text = IndentEnd(text, line) < line.end;
        if (kind == DocumentKind::Html) {
            const bool startsInPre = inPre;
            bool preTag = false;
            for (std::size_t at = bytes.find('<'); at != std::string_view::npos;
                 at = bytes.find('<', at + 1)) {
                if (TagNameAt(bytes, at) != "PRE") continue;
                preTag = true;
                inPre = bytes[at + 1] != '/';
            }
            if (preTag || startsInPre) role.text = false;
            const auto indent = static_cast<std::size_t>(IndentEnd(text, line) - line.start);
            role.begins = IsBlockTag(TagNameAt(bytes, indent));
        } else if (kind == DocumentKind::Rtf) {
            role.ends = HoldsPar(bytes);
        }
    }
    return roles;
}

// Builds the new bytes of [from, to) and notes where each kept byte of it went.
class Rewrapper {
public:
    Rewrapper(std::string_view text, const RewrapRules& rules, int from, int to)
        : text_(text), rules_(rules), from_(from), to_(to),
          moved_(static_cast<std::size_t>(to - from + 1), -1) {}

    // Bytes [a, b) as they are.
    void Copy(int a, int b) {
        for (int p = a; p < b; ++p)
            Keep(p, At(p));
    }

    void Paragraph(const std::vector<Line>& lines, int first, int last) {
        const int firstText = IndentEnd(text_, lines[first]);
        std::string restIndent;
        if (last > first) {
            const Line& second = lines[first + 1];
            restIndent = std::string(
                text_.substr(static_cast<std::size_t>(second.start),
                             static_cast<std::size_t>(IndentEnd(text_, second) - second.start)));
        }
        Copy(lines[first].start, firstText);
        lineLength_ = firstText - lines[first].start;
        bool lineHasWord = false;
        std::vector<int> spaces; // the bytes that stand for the spaces before the next word
        for (int i = first; i <= last; ++i) {
            const Line& line = lines[i];
            int p = i == first ? firstText : IndentEnd(text_, line);
            int end = line.end;
            while (end > p && At(end - 1) == ' ')
                --end;
            while (p < end) {
                if (At(p) == ' ') {
                    spaces.push_back(p++);
                    continue;
                }
                int w = p;
                while (w < end && At(w) != ' ')
                    ++w;
                Word(spaces, p, w, lineHasWord ? &restIndent : nullptr);
                lineHasWord = true;
                spaces.clear();
                p = w;
            }
            if (rules_.dirtySpaces)
                for (int s = end; s < line.end; ++s)
                    spaces.push_back(s);
            if (i < last) spaces.push_back(line.end); // the line end stands for one space
        }
        for (const int s : spaces) // the last line's trailing spaces, with Dirty Spaces
            Keep(s, ' ');
    }

    RewrapEdit Finish(int selStart, int selEnd) {
        int next = static_cast<int>(bytes_.size());
        for (auto it = moved_.rbegin(); it != moved_.rend(); ++it) {
            if (*it < 0) *it = next; // a byte removed: where the next kept one went
            next = *it;
        }
        const int start = Moved(selStart), end = Moved(selEnd);
        return {from_, to_, std::move(bytes_), start, end};
    }

private:
    char At(int p) const { return text_[static_cast<std::size_t>(p)]; }
    void Keep(int source, char c) {
        moved_[static_cast<std::size_t>(source - from_)] = static_cast<int>(bytes_.size());
        bytes_ += c;
    }
    int Moved(int offset) const {
        if (offset < from_) return offset;
        if (offset > to_) return offset + static_cast<int>(bytes_.size()) - (to_ - from_);
        return from_ + moved_[static_cast<std::size_t>(offset - from_)];
    }

    // The word [a, b) after `spaces`: on the line when it ends within the column, else on
    // the next line after the repeated indentation, the last space becoming the line end.
    // The paragraph's first word (no indentation given) goes on the first line whatever
    // its length.
    void Word(const std::vector<int>& spaces, int a, int b, const std::string* indent) {
        const int n = static_cast<int>(spaces.size());
        const int length = b - a;
        if (indent == nullptr || lineLength_ + n + length <= rules_.column) {
            for (const int s : spaces)
                Keep(s, ' ');
            lineLength_ += n + length;
        } else {
            if (rules_.dirtySpaces)
                for (int k = 0; k + 1 < n; ++k)
                    Keep(spaces[static_cast<std::size_t>(k)], ' ');
            if (n > 0)
                moved_[static_cast<std::size_t>(spaces.back() - from_)] =
                    static_cast<int>(bytes_.size());
            bytes_ += kLineEnd;
            bytes_ += *indent;
            lineLength_ = static_cast<int>(indent->size()) + length;
        }
        Copy(a, b);
    }

    std::string_view text_;
    const RewrapRules& rules_;
    int from_, to_;
    std::string bytes_;
    std::vector<int> moved_; // each byte of [from, to], and `to` itself: its new offset
    int lineLength_ = 0;
};

} // namespace

RewrapEdit RewrapText(std::string_view text, int selStart, int selEnd, const RewrapRules& rules) {
    const int size = static_cast<int>(text.size());
    selStart = std::clamp(selStart, 0, size);
    selEnd = std::clamp(selEnd, selStart, size);
    const std::vector<Line> lines = SplitLines(text);
    const std::vector<LineRole> roles = RolesOf(text, lines, rules.kind);
    const auto continues = [&](int i) {
        return i + 1 < static_cast<int>(lines.size()) && !roles[i].ends && roles[i + 1].text &&
               !roles[i + 1].begins;
    };

    int first = LineOf(lines, selStart);
    int last = LineOf(lines, selEnd);
    if (selEnd == selStart) {
        if (!roles[first].text) return {selStart, selStart, {}, selStart, selEnd};
        while (first > 0 && !roles[first].begins && roles[first - 1].text && !roles[first - 1].ends)
            --first;
        while (continues(last))
            ++last;
    } else if (last > first && selEnd == lines[last].start) {
        --last; // a selection that ends at a line's start does not touch that line
    }

    Rewrapper rewrap(text, rules, lines[first].start, lines[last].end);
    for (int i = first; i <= last; ++i) {
        if (i > first) rewrap.Copy(lines[i - 1].end, lines[i].start);
        if (!roles[i].text) {
            rewrap.Copy(lines[i].start, lines[i].end);
            continue;
        }
        int end = i;
        while (end < last && continues(end))
            ++end;
        rewrap.Paragraph(lines, i, end);
        i = end;
    }
    return rewrap.Finish(selStart, selEnd);
}

RewrapOutcome RewrapParagraph(TextControl& control, const Settings& settings,
                              const Session& session) {
    const std::string text = control.GetTextBuffer();
    const int selStart = control.GetSelStart();
    const int selEnd = selStart + control.GetSelLength();
    const RewrapEdit edit = RewrapText(
        text, selStart, selEnd, {settings.LineEndColumn, session.DirtySpaces, control.Kind()});
    if (!edit.Changes(text)) return RewrapOutcome::Unchanged;
    if (!control.FitsAfterReplacing(edit.to - edit.from, edit.bytes.size())) {
        control.Refuse();
        return RewrapOutcome::TooLarge;
    }
    {
        UndoStep step(control, true);
        UpdatesSuspended suspended(control);
        control.ReplaceRange(edit.from, edit.to, edit.bytes);
    }
    if (selEnd == selStart)
        control.SetSelStart(edit.selStart);
    else
        control.SetSelection(edit.selStart, edit.selEnd);
    return RewrapOutcome::Rewrapped;
}

} // namespace quillbox
