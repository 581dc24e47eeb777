// SPDX-License-Identifier: GPL-3.0-or-later
#include "win_services/parameter_split.h"

namespace winsvc {

namespace {

// Walks the text once, joining plain, escaped and quoted pieces into the current argument until a
// blank or the end of the text closes it. An unclosed quote discards the arguments gathered so far
// and returns just the error.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// The characters a backslash escapes inside double quotes.
bool EscapedInDoubleQuotes(char c) {
    return c == '"' || c == '\\' || c == '$' || c == '`';
}

std::string UnbalancedQuote(char quote) {
    return std::string("The parameters have an unbalanced ") + quote + " quote.";
}

} // namespace

ParameterSplit SplitParameters(std::string_view text) {
    ParameterSplit split;
    std::string argument;
    bool inArgument = false; // an argument has begun (it may still be empty: "")
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsBlank(c)) {
            if (inArgument) split.arguments.push_back(argument);
            argument.clear();
            inArgument = false;
            continue;
        }
        // Set before the character is examined, so that a bare pair of quotes still yields an
        // empty argument.
        inArgument = true;
        if (c == '\\') {
            if (i + 1 < text.size()) ++i;
            argument += text[i];
        } else if (c == '\'') {
            const std::size_t end = text.find('\'', i + 1);
            if (end == std::string_view::npos) return {{}, UnbalancedQuote('\'')};
            argument.append(text.substr(i + 1, end - i - 1));
            // Leaves i on the closing quote for the loop to step past: in a'b c'd, i goes from 1
            // to 5, and d joins the same argument.
            i = end;
        } else if (c == '"') {
            for (++i;; ++i) {
                if (i >= text.size()) return {{}, UnbalancedQuote('"')};
                if (text[i] == '"') break;
                // Skipping the backslash here keeps an escaped quote from ending the piece; before
                // other characters, as in "\n", the backslash stays.
                if (text[i] == '\\' && i + 1 < text.size() && EscapedInDoubleQuotes(text[i + 1]))
                    ++i;
                argument += text[i];
            }
        } else {
            argument += c;
        }
    }
    if (inArgument) split.arguments.push_back(argument);
    return split;
}

} // namespace winsvc
