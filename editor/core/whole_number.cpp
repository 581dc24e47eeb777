// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/core/whole_number.h"

#include <climits>

#include "editor/core/message_text.h"
#include "editor/core/text_encoding.h"

namespace quillbox {

// Cuts by characters rather than bytes, so that the message doesn't end in the middle of a UTF-8
// sequence.
NotAnInteger::NotAnInteger(const std::string& text)
    : std::runtime_error(
          FillIn(kNotAnIntegerText, text.substr(0, Utf8PrefixLength(text, kShownValueMax)))) {}

namespace {

int DigitValue(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    // Letters get 10 to 15 in either base, so this comparison is what refuses "A" in a decimal
    // number. The -1 of an unknown character passes through unchanged.
    return v < base ? v : -1;
}

} // namespace

int WholeNumberFromText(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    }
    // Reached with no digit left: an empty text, blanks only, or a lone "-" or "$".
    if (i == text.size()) throw NotAnInteger(text);
    long long value = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i], base);
        if (digit < 0) throw NotAnInteger(text);
        value = value * base + digit;
        // Checked at each digit, so value can't overflow however long the text is. One more than
        // INT_MAX is let through here because "-2147483648" is valid; the check after the sign is
        // applied refuses 2147483648 without one.
        if (value > static_cast<long long>(INT_MAX) + 1) throw NotAnInteger(text);
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) throw NotAnInteger(text);
    return static_cast<int>(value);
}

} // namespace quillbox
