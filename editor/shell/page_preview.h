// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the live HTML preview that need no window: where a link or an image of the
// page leads (a place in the page, a local page, another local file, or somewhere remote),
// the folder the page's names are read from, the marks that tie the page's source lines
// to the rendered text, and the bytes of a local file the page names. The preview reads
// only local files, never the network.
#pragma once

#include "editor/core/program_starter.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillbox {

enum class LinkKind {
    InPage,     // "#name": a place in the page itself
    LocalPage,  // an .htm or .html file: opened in an editor window
    LocalOther, // any other local file: opened by the desktop's program for it
    Remote,     // a link with a scheme other than file (http:, mailto:, ...)
};

struct PreviewLink {
    LinkKind kind = LinkKind::InPage;
    // InPage: the name after "#"; LocalPage, LocalOther: the file's absolute path, without
    // its "#..." or "?..."; Remote: the link as written.
    std::string target;
    bool operator==(const PreviewLink&) const = default;
};

// The folder a page's relative names start from: its file's folder, or for an untitled
// page the current folder.
std::string PreviewFolder(const std::string& fileName, const std::string& currentFolder);

// What a link of the page leads to; a relative one is read from folder. Percent escapes
// are decoded in a local name.
PreviewLink ClassifyLink(std::string_view href, const std::string& folder);

// The local file an image or style sheet of the page names, or nothing for a remote one
// (and for one that names no file: empty, or a place in the page).
std::optional<std::string> LocalResourcePath(std::string_view name, const std::string& folder);

// How a link that is no page of the editor's is opened: by xdg-open, in the page's
// folder, so that a link never starts a program by itself.
ProgramStart OpenLinkStart(const PreviewLink& link, const std::string& folder);

// The bytes of a local file the page names, when it is a regular file (a pipe or device
// is never waited on) of at most `limit` bytes; else nothing.
inline constexpr std::size_t kPreviewResourceLimit = 16u << 20;
std::optional<std::string> ReadPreviewResource(const std::string& path,
                                               std::size_t limit = kPreviewResourceLimit);

// The page with an empty named anchor before the first text of each line that has some
// outside tags, comments, links and the raw text of script, style, title and textarea;
// the rendered text is the same. lines: the marked lines (from 0), ascending.
struct MarkedPage {
    std::string html;
    std::vector<int> lines;
};
inline constexpr std::string_view kLineMarkPrefix = "quillbox-line-";
MarkedPage MarkLines(std::string_view html);

// The marked line that stands for the caret's line: the last one at or before it, else
// the first; nothing when no line is marked.
std::optional<int> MarkedLineFor(const std::vector<int>& lines, int caretLine);

// Whether a caret move from one line to another is far enough to bring its place in the
// preview into view (a step to the next line is not).
inline constexpr int kFarCaretMove = 3;
inline bool MovedFar(int fromLine, int toLine) {
    return fromLine < 0 || toLine - fromLine >= kFarCaretMove || fromLine - toLine >= kFarCaretMove;
}

} // namespace quillbox
