// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/open_files.h"

#include "dos_services/directory_search.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace quillbox {

namespace {

// Picks an open filter for a file name, keeps a newest-first history and expands wildcard patterns
// into file names. Extension lookup and name comparison both fold case through Lower, which
// changes only A to Z and so does not depend on the locale. AddToOpenHistory inserts first and
// leaves it to CleanOldOpenFiles to drop the older copies.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerAscii(std::string s) {
    for (char& c : s)
        c = Lower(c);
    return s;
}

// The extension: from the last dot that has no "/" after it; empty without one.
std::string Extension(const std::string& name) {
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || name.find('/', dot) != std::string::npos) return {};
    return name.substr(dot);
}

} // namespace

int FilterIndexFor(const std::string& name) {
    // Only the dot and three letters count, so "page.HTML" becomes ".htm" and gives 6. A name
    // without an extension falls through to 2.
    const std::string ext = LowerAscii(Extension(name)).substr(0, 4);
    static const std::pair<const char*, int> kKnown[] = {
        {".txt", 1}, {".asc", 4}, {".rtf", 5}, {".htm", 6}, {".bas", 7}, {".pas", 8}, {".cpp", 9},
    };
    for (const auto& [known, index] : kKnown)
        if (ext == known) return index;
    if (ext.size() == 4 && ext[1] == 'p' && ext[2] == 't' && ext[3] >= '1' && ext[3] <= '9')
        return 3;
    return 2;
}

bool SameFileName(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal would otherwise read past the end of a
    // shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

bool SameRealFile(const std::string& a, const std::string& b) {
    std::error_code ea, eb;
    const auto realA = std::filesystem::canonical(a, ea);
    const auto realB = std::filesystem::canonical(b, eb);
    // A path that cannot be resolved, such as a missing file, makes the answer false, even when
    // both names are identical.
    return !ea && !eb && realA == realB;
}

void CleanOldOpenFiles(std::vector<std::string>& history) {
    if (history.empty()) return;
    const std::string first = history.front();
    history.erase(std::remove_if(history.begin() + 1, history.end(),
                                 [&](const std::string& e) { return SameFileName(e, first); }),
                  history.end());
}

void AddToOpenHistory(std::vector<std::string>& history, const std::string& name) {
    // The newest spelling wins: adding "b.txt" to {a.txt, B.TXT} leaves {b.txt, a.txt}.
    history.insert(history.begin(), name);
    CleanOldOpenFiles(history);
}

bool IsWildcardPattern(const std::string& parameter) {
    return parameter.find_first_of("?*") != std::string::npos;
}

std::vector<std::string> ExpandPattern(const std::string& pattern) {
    // A search for no attribute bits finds ordinary files only, in directory order.
    dossvc::DirectorySearch search;
    std::vector<std::string> names;
    for (auto entry = search.FirstMatch(pattern, 0); entry; entry = search.NextMatch())
        names.push_back(search.DirectoryPart() + entry->name);
    return names;
}

} // namespace quillbox
