// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/page_preview.h"

#include "editor/core/ascii.h"

#include "safe_replace/open_regular.h"

#include <algorithm>
#include <cctype>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace quillbox {

namespace fs = std::filesystem;

namespace {

// Sorts the links of an HTML page into places in the page, local files and remote targets, reads
// local files up to a size limit, and copies a page with line anchors added. ClassifyLink is the
// centre of the link half: LocalResourcePath filters its result, and OpenLinkStart passes its
// target to xdg-open. In the other half, MarkLines runs a LineMarker once over the source, and
// MarkedLineFor searches the ascending line list that comes out of it.
char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string LowerAscii(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), Lower);
    return out;
}

// Only s is lower-cased, so prefix must already be in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && LowerAscii(s.substr(0, prefix.size())) == prefix;
}

std::string PercentDecoded(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // An escape needs two hex digits after the "%"; anything else is kept as written, so
        // "100%" stays "100%" while "a%20b" becomes "a b".
        if (s[i] == '%' && i + 2 < s.size()) {
            const int high = HexValue(s[i + 1]), low = HexValue(s[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// The scheme of a link ("http" of "http://..."), lower-cased; empty when it has none. A
// one-letter scheme is taken for no scheme.
std::string SchemeOf(std::string_view href) {
    const std::size_t colon = href.find(':');
    // A colon at index 1 is no scheme, so "c:x" is taken for a file name. A colon further on
    // counts only if a letter starts the text and letters, digits, "+", "-" or "." fill the rest
    // before it.
    if (colon == std::string_view::npos || colon < 2) return {};
    if (!std::isalpha(static_cast<unsigned char>(href[0]))) return {};
    for (std::size_t i = 1; i < colon; ++i) {
        const char c = href[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return {};
    }
    return LowerAscii(href.substr(0, colon));
}

bool IsPageName(const std::string& path) {
    const std::string extension = LowerAscii(fs::path(path).extension().string());
    return extension == ".htm" || extension == ".html";
}

} // namespace

std::string PreviewFolder(const std::string& fileName, const std::string& currentFolder) {
    if (fileName.empty()) return currentFolder;
    fs::path file(fileName);
    // A relative file name is joined to the current folder first, so its parent is never an empty
    // path when currentFolder is given.
    if (file.is_relative()) file = fs::path(currentFolder) / file;
    return file.lexically_normal().parent_path().string();
}

PreviewLink ClassifyLink(std::string_view href, const std::string& folder) {
    // Blanks round a link's text are no part of it.
    while (!href.empty() && std::isspace(static_cast<unsigned char>(href.front())))
        href.remove_prefix(1);
    while (!href.empty() && std::isspace(static_cast<unsigned char>(href.back())))
        href.remove_suffix(1);
    if (!href.empty() && href.front() == '#')
        return {LinkKind::InPage, PercentDecoded(href.substr(1))};
    const std::string scheme = SchemeOf(href);
    std::string_view rest = href;
    if (scheme == "file") {
        rest.remove_prefix(5);
        if (rest.substr(0, 2) == "//") {
            rest.remove_prefix(2);
            const std::size_t slash = rest.find('/');
            const std::string host = LowerAscii(rest.substr(0, slash));
            // Another machine's file is as remote as any other link.
            if (!host.empty() && host != "localhost") return {LinkKind::Remote, std::string(href)};
            rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
        }
    } else if (!scheme.empty()) {
        return {LinkKind::Remote, std::string(href)};
    }
    // The query and fragment are cut before decoding, so an escaped "#" stays part of the name:
    // "a%23b.htm#top" names the file "a#b.htm".
    rest = rest.substr(0, rest.find_first_of("?#"));
    const std::string name = PercentDecoded(rest);
    if (name.empty()) {
        // The page itself, or a place in it.
        const std::size_t hash = href.find('#');
        return {LinkKind::InPage, hash == std::string_view::npos
                                      ? std::string()
                                      : PercentDecoded(href.substr(hash + 1))};
    }
    fs::path path(name);
    if (path.is_relative()) path = fs::path(folder) / path;
    // Normalising is purely textual: "../img/x.png" from "/docs/web" becomes "/docs/img/x.png"
    // without touching the disk, and the file need not exist.
    const std::string target = path.lexically_normal().string();
    return {IsPageName(target) ? LinkKind::LocalPage : LinkKind::LocalOther, target};
}

std::optional<std::string> LocalResourcePath(std::string_view name, const std::string& folder) {
    const PreviewLink link = ClassifyLink(name, folder);
    if (link.kind == LinkKind::LocalPage || link.kind == LinkKind::LocalOther) return link.target;
    return std::nullopt;
}

ProgramStart OpenLinkStart(const PreviewLink& link, const std::string& folder) {
    return {"xdg-open", {link.target}, folder};
}

std::optional<std::string> ReadPreviewResource(const std::string& path, std::size_t limit) {
    const int fd = safereplace::OpenRegular(safereplace::SystemFiles(), path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // End of file, a read error and an oversized file all leave here, so the descriptor is
        // closed in one place. The n <= 0 test must come first, since a negative n cast to
        // std::size_t would be huge. A file of exactly limit bytes is still accepted.
        if (n <= 0 || bytes.size() + std::size_t(n) > limit) {
            ::close(fd);
            if (n == 0) return bytes;
            return std::nullopt;
        }
        bytes.append(buffer, std::size_t(n));
    }
}

namespace {

// The elements whose content is raw text, never marked.
bool IsRawTextElement(std::string_view name) {
    return name == "script" || name == "style" || name == "title" || name == "textarea" ||
           name == "xmp";
}

// A single forward pass over the page. All input reaches the output through Copy, which keeps at_
// and line_ in step; Mark alone adds text of its own. The string behind in_ must outlive the
// marker, as only a view is held.
class LineMarker {
public:
    explicit LineMarker(std::string_view html) : in_(html) { out_.reserve(html.size() + 4096); }

    // The order of the tests matters: comments go before other "<!" markup because they may
    // contain ">", and a "<" that opens nothing known, as in "a < b", falls through to the text
    // case.
    MarkedPage Run() {
        while (at_ < in_.size()) {
            const char c = in_[at_];
            if (c == '<' && in_.substr(at_, 4) == "<!--") {
                SkipPast("-->", at_ + 4);
            } else if (c == '<' && at_ + 1 < in_.size() &&
                       (in_[at_ + 1] == '!' || in_[at_ + 1] == '?')) {
                SkipPast(">", at_ + 2);
            } else if (c == '<' && at_ + 1 < in_.size() &&
                       (std::isalpha(static_cast<unsigned char>(in_[at_ + 1])) ||
                        in_[at_ + 1] == '/')) {
                Tag();
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                Copy(at_ + 1);
            } else {
                // Text inside a link gets no anchor, since anchors cannot be nested. If a line
                // starts with a link, its mark goes before the first text after the link on that
                // line.
                if (!inLink_ && line_ != lastMarked_) Mark();
                Copy(at_ + 1);
            }
        }
        return {std::move(out_), std::move(lines_)};
    }

private:
    // Copies the input up to `end`, counting its lines.
    void Copy(std::size_t end) {
        // Callers may pass an end beyond the input, as Tag does for a tag that is never closed.
        end = std::min(end, in_.size());
        for (std::size_t i = at_; i < end; ++i)
            if (in_[i] == '\n') ++line_;
        out_.append(in_.substr(at_, end - at_));
        at_ = end;
    }
    // Without the closing text, the rest of the page is copied unmarked.
    void SkipPast(std::string_view closing, std::size_t from) {
        const std::size_t found = in_.find(closing, std::min(from, in_.size()));
        Copy(found == std::string_view::npos ? in_.size() : found + closing.size());
    }
    void Mark() {
        out_ += "<a name=\"";
        out_ += kLineMarkPrefix;
        out_ += std::to_string(line_);
        out_ += "\"></a>";
        lines_.push_back(line_);
        lastMarked_ = line_;
    }
    void Tag() {
        const bool end = in_[at_ + 1] == '/';
        std::size_t i = at_ + (end ? 2 : 1);
        const std::size_t nameStart = i;
        while (i < in_.size() && std::isalnum(static_cast<unsigned char>(in_[i])))
            ++i;
        const std::string name = LowerAscii(in_.substr(nameStart, i - nameStart));
        // The tag's end, past quoted attribute values.
        char quote = 0;
        // A ">" inside quotes does not end the tag, so title="a > b" is passed over whole; a quote
        // of the other kind inside a value is ignored.
        while (i < in_.size() && (quote || in_[i] != '>')) {
            if (quote && in_[i] == quote)
                quote = 0;
            else if (!quote && (in_[i] == '"' || in_[i] == '\''))
                quote = in_[i];
            ++i;
        }
        const bool selfClosed = i > at_ && i < in_.size() && in_[i - 1] == '/';
        Copy(i + 1);
        // Set on an opening "a" and cleared on "</a>"; a tag with another name leaves it alone.
        if (name == "a") inLink_ = !end && !selfClosed;
        if (!end && !selfClosed && IsRawTextElement(name)) SkipToEndTag(name);
    }
    // Stops at the "<" of the end tag rather than after it, so Run handles that tag as usual.
    // Other "<" characters in a script are stepped over, and the newlines copied still count
    // towards line_.
    void SkipToEndTag(const std::string& name) {
        const std::string closing = "</" + name;
        std::size_t i = in_.find('<', at_);
        while (i != std::string_view::npos && !StartsWithNoCase(in_.substr(i), closing))
            i = in_.find('<', i + 1);
        Copy(i == std::string_view::npos ? in_.size() : i);
    }

    std::string_view in_;
    std::size_t at_ = 0;
    std::string out_;
    std::vector<int> lines_;
    int line_ = 0;
    int lastMarked_ = -1;
    bool inLink_ = false;
};

} // namespace

MarkedPage MarkLines(std::string_view html) {
    return LineMarker(html).Run();
}

std::optional<int> MarkedLineFor(const std::vector<int>& lines, int caretLine) {
    if (lines.empty()) return std::nullopt;
    const auto after = std::upper_bound(lines.begin(), lines.end(), caretLine);
    return after == lines.begin() ? lines.front() : *(after - 1);
}

} // namespace quillbox
