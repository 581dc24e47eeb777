// SPDX-License-Identifier: GPL-3.0-or-later
// The rules behind opening files: the filter a name selects, the history of opened
// files, and the files a command-line pattern names.
#pragma once

#include <string>
#include <vector>

namespace quillbox {

// The open dialog's memory between runs: the file name it shows, the filter, the history.
struct OpenDialogState {
    std::string fileName;
    int filterIndex = 1; // 1-based, in the order of the filter list
    std::vector<std::string> history;
};

// What the open dialog answers: the picked files (full paths, in the dialog's order) and
// the filter index it was left at.
struct OpenDialogResult {
    std::vector<std::string> files;
    int filterIndex = 1;
};

// The open dialog's 1-based filter index that suits a file name's extension.
int FilterIndexFor(const std::string& name);

// File names compared without regard to case (A to Z only).
bool SameFileName(const std::string& a, const std::string& b);

// Whether two names are one existing file by their real paths (links and ".." resolved).
bool SameRealFile(const std::string& a, const std::string& b);

// Removes every later entry equal to the first one; the rest keep their order.
void CleanOldOpenFiles(std::vector<std::string>& history);

// Puts name at the front of the history and removes its older copies.
void AddToOpenHistory(std::vector<std::string>& history, const std::string& name);

// A command-line parameter with "?" or "*" is a pattern.
bool IsWildcardPattern(const std::string& parameter);

// The ordinary files (no directories, hidden or special files) matching pattern, in
// directory order, each as the pattern's directory part followed by its name.
std::vector<std::string> ExpandPattern(const std::string& pattern);

} // namespace quillbox
