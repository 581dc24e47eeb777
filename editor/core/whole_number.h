// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a whole number typed by the user, the way the editor's prompts always have: blanks
// before it, a sign, then decimal digits or "$" and hexadecimal digits, nothing after; a
// value that fits 32 bits. Anything else is the conversion error.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace quillbox {

// The conversion error's message; %s is the text.
inline constexpr const char* kNotAnIntegerText = "'%s' is not a valid integer value";
// The most characters of the text the message shows: a value may be as long as its file.
inline constexpr std::size_t kShownValueMax = 60;

// Thrown for a text that is no whole number; its message is kNotAnIntegerText filled in
// with the text's first kShownValueMax characters.
class NotAnInteger : public std::runtime_error {
public:
    explicit NotAnInteger(const std::string& text);
};

int WholeNumberFromText(const std::string& text);

} // namespace quillbox
