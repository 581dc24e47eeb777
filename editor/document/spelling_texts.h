// SPDX-License-Identifier: GPL-3.0-or-later
// The spelling check's menu items and messages, each written once.
#pragma once

namespace quillbox::spelling_text {

// The Format menu.
inline constexpr const char* kCheckSpellingItem = "Check &Spelling";
inline constexpr const char* kDictionaryMenu = "Spelling &Dictionary";
// Shown in the status line while the toggle is greyed.
inline constexpr const char* kNoDictionary =
    "No spelling dictionary is installed (the hunspell-en-us package, or another hunspell-*)";

// The pop-up menu over a misspelt word: up to so many suggestions, then these.
inline constexpr int kMaxSuggestions = 8;
inline constexpr const char* kNoSuggestions = "(no suggestions)";
inline constexpr const char* kAddToDictionaryItem = "Add to Dictionary";
inline constexpr const char* kIgnoreItem = "Ignore";

} // namespace quillbox::spelling_text
