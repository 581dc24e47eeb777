// SPDX-License-Identifier: GPL-3.0-or-later
// Filling a message: the first "%s" of a fixed text takes a value (a file name, a setting).
#pragma once

#include <string>

namespace quillbox {

inline std::string FillIn(const char* pattern, const std::string& value) {
    std::string text = pattern;
    if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, value);
    return text;
}

} // namespace quillbox
