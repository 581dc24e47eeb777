// SPDX-License-Identifier: GPL-3.0-or-later
#include "win_services/program_files.h"

#include "quillbox_version.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

namespace winsvc {

namespace {

namespace fs = std::filesystem;

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// A program's name in an installed bin folder when it differs from the build's.
std::optional<std::string> InstalledName(const std::string& baseName) {
    if (baseName == "fs") return "foliscan";
    return std::nullopt;
}

bool IsRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The regular file of folder named `lower` without regard to case; the exact spelling
// first, then the others in name order so that the choice stays the same run to run.
std::optional<std::string> FileNamedAnyCase(const fs::path& folder, const std::string& lower) {
    if (IsRegularFile(folder / lower)) return (folder / lower).string();
    std::vector<std::string> matches;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (Lower(name) == lower && IsRegularFile(it->path())) matches.push_back(name);
    }
    if (matches.empty()) return std::nullopt;
    return (folder / *std::min_element(matches.begin(), matches.end())).string();
}

} // namespace

std::optional<std::string> FindProgramFile(const std::string& folder,
                                           std::string_view windowsName) {
    std::string base = Lower(windowsName);
    if (base.size() > 4 && base.ends_with(".exe")) base.resize(base.size() - 4);
    if (auto found = FileNamedAnyCase(folder, base)) return found;
    if (const auto installed = InstalledName(base))
        if (auto found = FileNamedAnyCase(folder, *installed)) return found;
    const fs::path exact = fs::path(folder) / std::string(windowsName);
    if (IsRegularFile(exact)) return exact.string();
    return std::nullopt;
}

std::optional<std::string> FindHelperProgram(const std::string& folder, std::string_view name) {
    for (const fs::path& candidate :
         {fs::path(folder) / name,
          (fs::path(folder) / QUILLBOX_HELPERS_FROM_BIN / name).lexically_normal()})
        if (IsRegularFile(candidate)) return candidate.string();
    return std::nullopt;
}

} // namespace winsvc
