// SPDX-License-Identifier: GPL-3.0-or-later
// Filling a message: the first "%s" of a fixed text takes a value (a file name, a setting).
#pragma once

#include <string>
#include <string_view>

namespace quillbox {

inline std::string FillIn(const char* pattern, const std::string& value) {
    const std::string_view text = pattern;
    const auto at = text.find("%s");
    if (at == std::string_view::npos) return std::string(text);
    std::string filled(text.substr(0, at));
    filled += value;
    filled += text.substr(at + 2);
    return filled;
}

} // namespace quillbox
