// SPDX-License-Identifier: GPL-3.0-or-later
// The rule by which the Tab Stop Interval and Word Wrap Column dialogs read their entry.
#pragma once

#include <optional>
#include <string>

namespace quillbox {

// The number an entry sets: nothing when it holds any character other than 0 to 9 (the
// setting stays), 0 when it is empty, fallback when the number lies outside 0 to 99.
std::optional<int> SettingFromEntry(const std::string& entry, int fallback);

// The fallbacks of the two settings.
inline constexpr int kTabsFallback = 8;
inline constexpr int kLineEndColumnFallback = 72;

} // namespace quillbox
