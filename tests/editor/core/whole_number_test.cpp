// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a typed whole number: blanks before, a sign, decimal or "$" hexadecimal digits,
// 32 bits; everything else is the conversion error with the text in its message.
#include "editor/core/whole_number.h"

#include <gtest/gtest.h>

#include <climits>

namespace quillbox {
namespace {

TEST(WholeNumberFromText, ReadsDecimalAndHexadecimalWithSignAndLeadingBlanks) {
    const std::pair<const char*, int> cases[] = {
        {"1", 1},
        {"  42", 42},
        {"-7", -7},
        {"+7", 7},
        {"$1F", 31},
        {"-$10", -16},
        {"$ffff", 65535},
        {"0", 0},
        {"007", 7},
        {"65536", 65536},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(WholeNumberFromText(text), value) << text;
}

TEST(WholeNumberFromText, RefusesWhatIsNoWholeNumberNamingTheText) {
    for (const char* text : {"", " ", "a", "1a", "1 ", "1,000", "-", "$", "$G", "--1", "1.5",
                             "2147483648", "-2147483649", "\t1"}) {
        try {
            WholeNumberFromText(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const NotAnInteger& e) {
            EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

} // namespace
} // namespace quillbox
