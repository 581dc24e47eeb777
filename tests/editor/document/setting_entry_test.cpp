// SPDX-License-Identifier: GPL-3.0-or-later
// The digit rule of the tab and word-wrap dialogs.
#include "editor/document/setting_entry.h"

#include <gtest/gtest.h>

namespace quillbox {
namespace {

TEST(SettingFromEntry, TakesDigitsOnly) {
    struct Case {
        const char* entry;
        std::optional<int> want;
    } cases[] = {
        {"4", 4},
        {"60", 60},
        {"07", 7},
        {"", 0},
        {"99", 99},
        {"4a", std::nullopt},
        {"x", std::nullopt},
        {" 4", std::nullopt},
        {"-1", std::nullopt},
        {"100", 8}, // beyond the dialog's two characters, out of range: the fallback
    };
    for (const auto& c : cases)
        EXPECT_EQ(SettingFromEntry(c.entry, 8), c.want) << '"' << c.entry << '"';
    EXPECT_EQ(SettingFromEntry("123", kLineEndColumnFallback), 72);
}

} // namespace
} // namespace quillbox
