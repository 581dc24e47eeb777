// SPDX-License-Identifier: GPL-3.0-or-later
// What the name box of a file dialog names. The dialog's answer is what the box says, never
// what happens to be selected in its file list: the list follows the box while a name is
// typed, and a path typed letter by letter leaves folders selected on the way.
#pragma once

#include <string>
#include <vector>

namespace quillbox {

// The names in a name box: one name (blanks are part of it), or several, each in double
// quotes, as the dialog writes a multiple pick. Empty names are dropped.
std::vector<std::string> NamesInNameBox(const std::string& text);

// The full path of a name typed in folder: absolute as it stands, "~" and "~/…" under
// home, anything else under folder. "." and empty steps are dropped; a ".." step is left
// to the system, which resolves the folder the name lies in (as opening it would), while
// the last step keeps its own name.
std::string PathOfTypedName(const std::string& name, const std::string& folder,
                            const std::string& home);

// What a name picked in the save dialog leads to.
enum class SaveTarget {
    NewFile,      // the folder exists and the file does not: ask before creating it
    ExistingFile, // ask before replacing it
    Folder,       // the name is a folder: the dialog goes into it
    MissingFolder // the folder the name lies in does not exist: refused
};
SaveTarget SaveTargetOf(const std::string& path);

} // namespace quillbox
