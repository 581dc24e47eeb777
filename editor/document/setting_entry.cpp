// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/setting_entry.h"

namespace quillbox {

std::optional<int> SettingFromEntry(const std::string& entry, int fallback) {
    long value = 0;
    for (char c : entry) {
        if (c < '0' || c > '9') return std::nullopt;
        if (value <= 99) value = value * 10 + (c - '0'); // beyond 99 it is out of range anyway
    }
    return value <= 99 ? static_cast<int>(value) : fallback;
}

} // namespace quillbox
