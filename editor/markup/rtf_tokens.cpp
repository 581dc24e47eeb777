// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/markup/rtf_tokens.h"

#include "editor/core/ascii.h"

#include <climits>

namespace quillbox {
namespace {

// Walks the text keeping the line and column of the next byte.
class Reader {
public:
    // Only a view is kept, so the text must outlive the reader.
    explicit Reader(std::string_view text) : text_(text) {}

    // Each branch moves at_ on by at least one byte, so the loop ends. The tokens are moved out at
    // the end, which makes a Reader good for one pass.
    std::vector<RtfToken> Tokens() {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '\r' || c == '\n') {
                LineEnd();
            } else if (c == '{' || c == '}') {
                Start(c == '{' ? RtfToken::Kind::Open : RtfToken::Kind::Close);
                Step();
            } else if (c == '\\') {
                Control();
            } else {
                TextRun();
            }
        }
        return std::move(tokens_);
    }

private:
    // Call it while at_ is still on the token's first byte, since line and column are taken from
    // there. The reference it returns holds only until the next Start, which may move the vector's
    // storage.
    RtfToken& Start(RtfToken::Kind kind) {
        RtfToken& t = tokens_.emplace_back();
        t.kind = kind;
        t.line = line_;
        t.column = static_cast<int>(at_ - lineStart_) + 1;
        return t;
    }

    void Step() { ++at_; }

    // CR LF, LF or a lone CR: one line end.
    void LineEnd() {
        if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') ++at_;
        ++at_;
        ++line_;
        lineStart_ = at_;
    }

    void TextRun() {
        RtfToken& t = Start(RtfToken::Kind::Text);
        const std::size_t from = at_;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            // Tokens() comes here only on a byte outside this set, so a run is never empty.
            if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n') break;
            ++at_;
        }
        t.text.assign(text_.substr(from, at_ - from));
    }

    void Control() {
        // Remembered so that at_ can go back after the look at the next byte: the token must start
        // at the backslash.
        const std::size_t backslash = at_;
        Step();
        if (at_ >= text_.size()) {
            at_ = backslash;
            Start(RtfToken::Kind::Symbol).text = "\\";
            at_ = text_.size();
            return;
        }
        const char c = text_[at_];
        if (IsAsciiLetter(c)) {
            at_ = backslash;
            Word();
        } else if (c == '\r' || c == '\n') {
            at_ = backslash;
            Start(RtfToken::Kind::Symbol).text = std::string(1, c);
            // Steps past the backslash only, so that LineEnd sees the whole line end, takes CR LF
            // as one and counts the line after the token has its position.
            at_ = backslash + 1;
            LineEnd();
        } else if (c == '\'' && at_ + 2 < text_.size() && HexValue(text_[at_ + 1]) >= 0 &&
                   HexValue(text_[at_ + 2]) >= 0) {
            at_ = backslash;
            RtfToken& t = Start(RtfToken::Kind::Symbol);
            // For "\'e9" this is 14 * 16 + 9 = 233.
            t.number = HexValue(text_[backslash + 2]) * 16 + HexValue(text_[backslash + 3]);
            t.hasNumber = true;
            t.text = "'";
            at_ = backslash + 4;
        } else {
            // Takes both bytes at once, so the brace of "\{" does not open a group.
            at_ = backslash;
            Start(RtfToken::Kind::Symbol).text = std::string(1, c);
            at_ = backslash + 2;
        }
    }

    // "\name", an optional "-" and digits, and one space that ends it (taken with it).
    void Word() {
        RtfToken& t = Start(RtfToken::Kind::Word);
        Step();
        const std::size_t from = at_;
        while (at_ < text_.size() && IsAsciiLetter(text_[at_]))
            ++at_;
        t.text.assign(text_.substr(from, at_ - from));
        bool negative = false;
        // A "-" belongs to the word only before a digit: "\li-360" gives -360, while in "\par-x"
        // the "-x" is left as text.
        if (at_ + 1 < text_.size() && text_[at_] == '-' && IsAsciiDigit(text_[at_ + 1])) {
            negative = true;
            ++at_;
        }
        if (at_ < text_.size() && IsAsciiDigit(text_[at_])) {
            long long value = 0;
            while (at_ < text_.size() && IsAsciiDigit(text_[at_])) {
                // Growth stops once the value is past INT_MAX, so long long cannot overflow, but
                // the remaining digits are still consumed.
                if (value <= INT_MAX) value = value * 10 + (text_[at_] - '0');
                ++at_;
            }
            if (value > INT_MAX) value = INT_MAX;
            // A negative number is held at -INT_MAX, so "-2147483648" becomes -2147483647.
            t.number = static_cast<int>(negative ? -value : value);
            t.hasNumber = true;
        }
        // A second space is not taken and starts a text run.
        if (at_ < text_.size() && text_[at_] == ' ') ++at_;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t lineStart_ = 0;
    int line_ = 1;
    std::vector<RtfToken> tokens_;
};

} // namespace

std::vector<RtfToken> ReadRtfTokens(std::string_view text) {
    return Reader(text).Tokens();
}

} // namespace quillbox
