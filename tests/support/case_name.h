// SPDX-License-Identifier: GPL-3.0-or-later
// The name of one case of a parameterised test, made from the case's description, for
// the name generator of INSTANTIATE_TEST_SUITE_P: "duplicate key: first wins" becomes
// "duplicate_key_first_wins". GoogleTest takes only letters, digits and underscores in a
// case name and refuses to start when two cases of one suite share a name, so every case
// keeps a name of its own that stays the same from build to build.
#pragma once

#include <string>
#include <string_view>

namespace testsupport {

inline std::string CaseName(std::string_view what) {
    std::string name;
    bool gap = false;
    for (char c : what) {
        const bool alnum =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum) {
            gap = true;
            continue;
        }
        if (gap && !name.empty()) name += '_';
        name += c;
        gap = false;
    }
    return name;
}

} // namespace testsupport
