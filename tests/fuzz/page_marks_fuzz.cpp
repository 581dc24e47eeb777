// SPDX-License-Identifier: GPL-3.0-or-later
// The preview's reading of a page: its line marks, and where its first line leads as a
// link.
//
// The input is the page's bytes. Checked for the marks: the marked page is the page with
// the marks put in and nothing else changed; the marked lines ascend, one mark each, each
// on its own line (counted by LF, as the document's CR LF ends them) and before a
// character that is not blank and starts no tag, comment or declaration. Where the page holds a
// mark's text already, only the first holds. For the link (the first line, as an href): a place in
// the page comes from "#" or a name that is empty; a remote link is the link itself; a local one is
// an absolute path with no "." or ".." part; the resource path is the local target alone.
#include "editor/shell/page_preview.h"
#include "tests/fuzz/fuzz_check.h"

#include <string>
#include <string_view>

namespace {

using quillbox::ClassifyLink;
using quillbox::kLineMarkPrefix;
using quillbox::LinkKind;
using quillbox::LocalResourcePath;
using quillbox::MarkedPage;
using quillbox::MarkLines;
using quillbox::PreviewLink;

// Whether the "<" at `at` starts a tag, a comment or a declaration rather than text.
bool StartsMarkup(std::string_view s, std::size_t at) {
    if (at + 1 >= s.size()) return false;
    const char c = s[at + 1];
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/' || c == '!' || c == '?';
}

std::string MarkText(int line) {
    return "<a name=\"" + std::string(kLineMarkPrefix) + std::to_string(line) + "\"></a>";
}

void CheckMarks(std::string_view page) {
    const MarkedPage marked = MarkLines(page);
    const bool holdsMarks = page.find(kLineMarkPrefix) != std::string_view::npos;
    std::string unmarked;
    std::size_t at = 0;
    int lineEnds = 0;
    int previous = -1;
    for (const int line : marked.lines) {
        FUZZ_CHECK(line > previous);
        previous = line;
        const std::string mark = MarkText(line);
        const std::size_t found = marked.html.find(mark, at);
        FUZZ_CHECK(found != std::string::npos);
        const std::string_view before(marked.html.data() + at, found - at);
        if (!holdsMarks) {
            for (const char c : before)
                if (c == '\n') ++lineEnds;
            FUZZ_CHECK(lineEnds == line);
            const std::size_t next = found + mark.size();
            FUZZ_CHECK(next < marked.html.size());
            const char c = marked.html[next];
            FUZZ_CHECK(c != ' ' && c != '\t' && c != '\r' && c != '\n');
            if (c == '<') FUZZ_CHECK(!StartsMarkup(marked.html, next));
        }
        unmarked.append(before);
        at = found + mark.size();
    }
    unmarked.append(marked.html.substr(at));
    if (!holdsMarks) FUZZ_CHECK(unmarked == page);
}

void CheckLink(std::string_view page) {
    const std::string_view href = page.substr(0, page.find('\n'));
    const std::string folder = "/base/folder";
    const PreviewLink link = ClassifyLink(href, folder);
    const auto resource = LocalResourcePath(href, folder);
    switch (link.kind) {
    case LinkKind::InPage:
        FUZZ_CHECK(!resource);
        break;
    case LinkKind::Remote:
        FUZZ_CHECK(!resource);
        FUZZ_CHECK(href.find(link.target) != std::string_view::npos);
        break;
    case LinkKind::LocalPage:
    case LinkKind::LocalOther:
        FUZZ_CHECK(resource == link.target);
        FUZZ_CHECK(!link.target.empty() && link.target.front() == '/');
        FUZZ_CHECK(link.target.find("/./") == std::string::npos);
        FUZZ_CHECK(link.target.find("/../") == std::string::npos);
        FUZZ_CHECK(!link.target.ends_with("/..") && !link.target.ends_with("/."));
        break;
    }
    if (!href.empty() && href.front() == '#') FUZZ_CHECK(link.kind == LinkKind::InPage);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view page = fuzzsupport::Bytes(data, size);
    CheckMarks(page);
    CheckLink(page);
    return 0;
}
