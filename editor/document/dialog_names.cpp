// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/dialog_names.h"

#include <filesystem>
#include <system_error>

namespace quillbox {

namespace fs = std::filesystem;

// A single quote mark anywhere switches to the quoted form, where text outside the quotes is
// ignored: "a.txt" "b c.txt" in quotes gives two names. Without quotes the text is one name, kept
// with its blanks, and a box of blanks only gives none.
std::vector<std::string> NamesInNameBox(const std::string& text) {
    std::vector<std::string> names;
    if (text.find('"') == std::string::npos) {
        if (text.find_first_not_of(' ') != std::string::npos) names.push_back(text);
        return names;
    }
    for (std::size_t open = text.find('"'); open != std::string::npos;) {
        const std::size_t close = text.find('"', open + 1);
        // A last quote left unclosed takes the rest of the text as its name.
        const std::string name = text.substr(
            open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
        if (!name.empty()) names.push_back(name);
        if (close == std::string::npos) break;
        open = text.find('"', close + 1);
    }
    return names;
}

std::string PathOfTypedName(const std::string& name, const std::string& folder,
                            const std::string& home) {
    fs::path path;
    if (name == "~")
        path = home;
    else if (name.rfind("~/", 0) == 0)
        path = fs::path(home) / name.substr(2);
    else if (!name.empty() && name.front() == '/')
        path = name;
    else
        path = fs::path(folder) / name;

    bool climbs = false;
    for (const auto& step : path)
        climbs = climbs || step == "..";
    // Without a ".." the path can be tidied as text alone, with no look at the disk.
    if (!climbs) return path.lexically_normal().string();
    // The folder through the system (links included), the file by its own name.
    std::error_code ec;
    // Dropping "link/.." as text would be wrong when link leads to another folder, so the system
    // resolves it. The last step is kept out of this, so a file that is itself a link keeps its
    // own name.
    const fs::path parent = fs::canonical(path.parent_path(), ec);
    // When the folder can't be resolved, or the path ends in "..", the textual form has to do.
    if (ec || path.filename() == "..") return path.lexically_normal().string();
    return (parent / path.filename()).string();
}

// The order of the tests matters: a folder also exists, so it is recognized before the test for an
// existing file. The error code keeps a failing lookup from throwing; it then counts as "no".
SaveTarget SaveTargetOf(const std::string& path) {
    std::error_code ec;
    const fs::path p(path);
    if (fs::is_directory(p, ec)) return SaveTarget::Folder;
    if (!fs::is_directory(p.parent_path(), ec)) return SaveTarget::MissingFolder;
    // symlink_status doesn't follow the link, so a link whose target is gone still counts as an
    // existing file.
    if (fs::exists(fs::symlink_status(p, ec))) return SaveTarget::ExistingFile;
    return SaveTarget::NewFile;
}

} // namespace quillbox
