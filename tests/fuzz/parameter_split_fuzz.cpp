// SPDX-License-Identifier: GPL-3.0-or-later
// The parameter-string splitter against a model: a character-by-character state machine of
// the quoting rules (outside, in single quotes, in double quotes). Both must agree on the
// arguments or on the unbalanced quote; and every split's arguments, each quoted again in
// single quotes, must split back to themselves.
#include "tests/fuzz/fuzz_check.h"
#include "win_services/parameter_split.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

// The arguments, or nothing for an unbalanced quote.
std::optional<Arguments> ModelSplit(std::string_view text) {
    enum class State { Outside, Single, Double };
    State state = State::Outside;
    Arguments arguments;
    std::string current;
    // Kept apart from current because an argument can be empty: the input '' sets started and adds
    // nothing to current, so one empty argument is pushed, while blanks alone push none.
    bool started = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool hasNext = i + 1 < text.size();
        switch (state) {
        case State::Outside:
            if (c == ' ' || c == '\t' || c == '\n') {
                if (started) arguments.push_back(current);
                current.clear();
                started = false;
                break;
            }
            started = true;
            if (c == '\'') {
                state = State::Single;
            } else if (c == '"') {
                state = State::Double;
            } else if (c == '\\' && hasNext) {
                current += text[++i];
            } else {
                current += c;
            }
            break;
        case State::Single:
            if (c == '\'')
                state = State::Outside;
            else
                current += c;
            break;
        case State::Double:
            if (c == '"') {
                state = State::Outside;
            } else if (c == '\\' && hasNext &&
                       std::string_view("\"\\$`").find(text[i + 1]) != std::string_view::npos) {
                // Only these four characters can be escaped here. Before another one the backslash
                // itself is kept, so "a\b" gives a\b.
                current += text[++i];
            } else {
                current += c;
            }
            break;
        }
    }
    if (state != State::Outside) return std::nullopt;
    if (started) arguments.push_back(current);
    return arguments;
}

// Nothing but a single quote is special inside single quotes, so it alone is rewritten: close,
// escaped quote, reopen. For example, it's becomes 'it'\''s'. The blank before each argument
// separates them, and the leading one adds no argument.
std::string QuotedAgain(const Arguments& arguments) {
    std::string text;
    for (const std::string& a : arguments) {
        text += " '";
        for (char c : a)
            text += c == '\'' ? std::string("'\\''") : std::string(1, c);
        text += "'";
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzsupport::Bytes(data, size);
    const winsvc::ParameterSplit split = winsvc::SplitParameters(text);
    const std::optional<Arguments> model = ModelSplit(text);
    FUZZ_CHECK(split.Ok() == model.has_value());
    if (!split.Ok()) {
        // A failed split must not hand out the arguments gathered before the open quote. Returning
        // here also keeps the code below from dereferencing an empty model.
        FUZZ_CHECK(split.arguments.empty());
        FUZZ_CHECK(split.error.find("unbalanced") != std::string::npos);
        return 0;
    }
    FUZZ_CHECK(split.arguments == *model);
    const winsvc::ParameterSplit again = winsvc::SplitParameters(QuotedAgain(split.arguments));
    FUZZ_CHECK(again.Ok() && again.arguments == split.arguments);
    return 0;
}
