// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/spelling_words.h"

#include "editor/core/ascii.h"

#include <array>

namespace quillbox {

namespace {

// Turns one line of a document at a time into the words to check. ScanLineWords picks the plain,
// HTML or RTF scanner by document kind; the scanner decodes bytes into characters with their byte
// ranges and hands them to a WordBuilder, which joins them into words and appends those to the
// caller's vector. Markup that breaks the text ends the word being built. What a line leaves open
// (a tag, a comment, an RTF group) goes on in WordScanState, so a line must be scanned from the
// state the line before it ended in.
bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

// Setting bit 0x20 folds capitals onto small letters: 'A' (0x41) becomes 0x61. The neighbours stay
// out, as '@' becomes 0x60 and '[' becomes 0x7B, one below 'a' and one above 'z'.
bool IsAsciiLetter(char32_t c) {
    return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}

// Letters: ASCII's, and above it every character but the Latin-1 signs, the punctuation
// and symbol blocks and the specials.
bool IsLetter(char32_t c) {
    if (c < 0x80) return IsAsciiLetter(c);
    if (c == 0xAA || c == 0xB5 || c == 0xBA) return true;
    if (c < 0xC0 || c == 0xD7 || c == 0xF7) return false;
    // This range takes in U+2019, so the curly apostrophe is no letter and reaches the apostrophe
    // test in WordBuilder::Add.
    if (c >= 0x2000 && c <= 0x2BFF) return false;
    if (c >= 0x3000 && c <= 0x303F) return false;
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    // U+FFFD falls in the gap left out here, so a byte CharacterAt could not decode splits a word.
    return c < 0xFE00 || (c > 0xFE0F && c < 0xFEFF) || (c > 0xFEFF && c < 0xFFF0) || c > 0xFFFF;
}

bool IsApostrophe(char32_t c) {
    return c == '\'' || c == 0x2019;
}

// The character at s[i] as the display reads it, and its length in bytes; a byte that is no
// UTF-8 under UTF-8 reads as the replacement character.
std::size_t CharacterAt(std::string_view s, std::size_t i, DisplayEncoding display, char32_t& ch) {
    const auto byte = static_cast<unsigned char>(s[i]);
    if (byte < 0x80) {
        ch = byte;
        return 1;
    }
    if (display == DisplayEncoding::Windows1252) {
        ch = Windows1252Character(byte);
        return 1;
    }
    const std::size_t length = Utf8SequenceAt(s, i, ch);
    if (length > 0) return length;
    // One byte is taken even when nothing decodes; a length of 0 would keep the scanners' loops on
    // the same byte for good.
    ch = 0xFFFD;
    return 1;
}

// Gathers a line's characters into words: letters and digits, joined by one apostrophe
// between two of them. A word goes out when it has a letter written as itself and no digit.
class WordBuilder {
public:
    WordBuilder(int base, std::vector<ScannedWord>& words) : base_(base), words_(words) {}

    // The character ch, written at [start, end) of the line; `plain` when written as
    // itself, not as a reference or escape.
    void Add(char32_t ch, int start, int end, bool plain) {
        const bool letter = IsLetter(ch);
        if (letter || IsDigit(ch)) {
            if (!open_) {
                open_ = true;
                start_ = start;
                text_.clear();
                plain_ = digit_ = false;
            } else if (apostrophe_ != 0) {
                // The apostrophe held back goes in only now that a letter or digit follows it, so
                // "don't" stays whole while "dogs'" goes out as "dogs", its length not counting
                // the apostrophe.
                text_ += Utf8Bytes(apostrophe_);
            }
            apostrophe_ = 0;
            text_ += Utf8Bytes(ch);
            end_ = end;
            plain_ = plain_ || (plain && letter);
            digit_ = digit_ || !letter;
            return;
        }
        // A second apostrophe in a row fails this test and ends the word, as does one with no word
        // open, such as an opening quote.
        if (open_ && apostrophe_ == 0 && IsApostrophe(ch)) {
            apostrophe_ = ch;
            return;
        }
        End();
    }

    void End() {
        // The length counts document bytes, not those of the text: "caf&eacute;" has length 11 and
        // the text "café". Replacing the word relies on that range. With no word open this adds
        // nothing, so the scanners may call End at any break.
        if (open_ && plain_ && !digit_) words_.push_back({base_ + start_, end_ - start_, text_});
        open_ = false;
        apostrophe_ = 0;
    }

    // Drops the word just ended when it is the one character at [start, start + 1): a
    // footnote's mark.
    void DropMark(int start) {
        // The words hold document offsets and `start` is an offset in the line, hence the base.
        // The word must have been ended first, or the last entry is still an earlier one;
        // comparing the offset also keeps words of earlier lines from being dropped.
        if (!words_.empty() && words_.back().offset == base_ + start && words_.back().length == 1)
            words_.pop_back();
    }

private:
    int base_;
    std::vector<ScannedWord>& words_;
    bool open_ = false;
    bool plain_ = false;
    bool digit_ = false;
    int start_ = 0;
    int end_ = 0;
    char32_t apostrophe_ = 0;
    std::string text_;
};

// The five names of ASCII characters.
char32_t AsciiReferenceCharacter(std::string_view name) {
    if (name == "amp") return '&';
    if (name == "lt") return '<';
    if (name == "gt") return '>';
    if (name == "quot") return '"';
    if (name == "apos") return '\'';
    return 0;
}

// A character reference at s[i] ('&'): its character and end, or 0 when there is none.
char32_t ReferenceAt(std::string_view s, std::size_t i, std::size_t& end) {
    std::size_t j = i + 1;
    char32_t ch = 0;
    if (j < s.size() && s[j] == '#') {
        ++j;
        const bool hex = j < s.size() && (s[j] == 'x' || s[j] == 'X');
        if (hex) ++j;
        const std::size_t digits = j;
        // Eight digits at most keep the value within 32 bits. A ninth digit then stands where the
        // ';' is expected, and the reference is refused. "&#233;" builds 2, 23, 233.
        for (; j < s.size() && j - digits < 8; ++j) {
            const int d = hex ? HexValue(s[j])
                              : (IsDigit(static_cast<unsigned char>(s[j])) ? s[j] - '0' : -1);
            if (d < 0) break;
            ch = ch * (hex ? 16 : 10) + static_cast<char32_t>(d);
        }
        if (j == digits) return 0;
    } else {
        const std::size_t name = j;
        while (j < s.size() && j - name < 10 &&
               (IsAsciiLetter(static_cast<unsigned char>(s[j])) ||
                IsDigit(static_cast<unsigned char>(s[j]))))
            ++j;
        const std::string_view n = s.substr(name, j - name);
        ch = NamedReferenceCharacter(n);
        if (ch == 0) ch = AsciiReferenceCharacter(n);
    }
    // Without its ';' a reference is ordinary text: the caller then reads the '&' as a character,
    // which ends the word, and goes on with the letters after it. `end` is set on success only.
    if (ch == 0 || j >= s.size() || s[j] != ';') return 0;
    end = j + 1;
    return ch;
}

void ScanPlain(std::string_view line, DisplayEncoding display, WordBuilder& words) {
    char32_t ch = 0;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t length = CharacterAt(line, i, display, ch);
        words.Add(ch, static_cast<int>(i), static_cast<int>(i + length), true);
        i += length;
    }
}

// A '<' before a space or a digit, as in "a < b", stays text, and so does one that is the line's
// last byte.
bool StartsTag(std::string_view line, std::size_t i) {
    if (i + 1 >= line.size()) return false;
    const auto next = static_cast<unsigned char>(line[i + 1]);
    return IsAsciiLetter(next) || next == '/' || next == '!' || next == '?';
}

void ScanHtml(std::string_view line, DisplayEncoding display, WordScanState& state,
              WordBuilder& words) {
    using Html = WordScanState::Html;
    char previous = 0; // a tag's last byte other than a space, on this line
    char32_t ch = 0;
    for (std::size_t i = 0; i < line.size();) {
        const char c = line[i];
        if (state.html == Html::Comment) {
            const std::size_t close = line.find("-->", i);
            // The state stays Comment, so the next line goes on looking for the close.
            if (close == std::string_view::npos) return;
            state.html = Html::Text;
            i = close + 3;
        } else if (state.html == Html::Tag) {
            // Inside a quoted value a '>' does not end the tag, as in alt="a > b"; only the same
            // quote character closes the value.
            if (state.quote != 0) {
                if (c == state.quote) state.quote = 0;
            } else if ((c == '"' || c == '\'') && previous == '=') {
                state.quote = c;
            } else if (c == '>') {
                state.html = Html::Text;
            }
            if (c != ' ' && c != '\t') previous = c;
            ++i;
        } else if (c == '<' && StartsTag(line, i)) {
            // A tag splits a word: "re<b>do</b>" gives "re" and "do".
            words.End();
            previous = 0;
            if (line.substr(i, 4) == "<!--") {
                state.html = Html::Comment;
                i += 4;
            } else {
                state.html = Html::Tag;
                state.quote = 0;
                ++i;
            }
        } else if (std::size_t end = 0; c == '&' && (ch = ReferenceAt(line, i, end)) != 0) {
            // The range covers the whole reference, so a word holding it spans the bytes as the
            // page writes them.
            words.Add(ch, static_cast<int>(i), static_cast<int>(end), false);
            i = end;
        } else {
            const std::size_t length = CharacterAt(line, i, display, ch);
            words.Add(ch, static_cast<int>(i), static_cast<int>(i + length), true);
            i += length;
        }
    }
}

// The groups whose text is no text of the document.
bool IsDestination(std::string_view word) {
    // The names are matched whole, without the backslash and in this case only. The array's size
    // is written out, so a name added here needs the size raised with it.
    static constexpr std::array<std::string_view, 22> kDestinations = {"fonttbl",
                                                                       "colortbl",
                                                                       "stylesheet",
                                                                       "info",
                                                                       "pict",
                                                                       "object",
                                                                       "fldinst",
                                                                       "filetbl",
                                                                       "listtable",
                                                                       "listoverridetable",
                                                                       "revtbl",
                                                                       "rsidtbl",
                                                                       "generator",
                                                                       "xmlnstbl",
                                                                       "themedata",
                                                                       "datastore",
                                                                       "latentstyles",
                                                                       "bkmkstart",
                                                                       "bkmkend",
                                                                       "nonshppict",
                                                                       "colorschememapping",
                                                                       "pgdsctbl"};
    for (std::string_view d : kDestinations)
        if (word == d) return true;
    return false;
}

// The footnote marks whose footnote holds no words to check: context strings, macros,
// build tags, browse sequences, window names, comments.
bool MarksContextFootnote(char mark) {
    // Other marks, such as '$' or 'K', leave their footnote's text to be checked.
    return mark == '#' || mark == '!' || mark == '*' || mark == '+' || mark == '>' || mark == '@';
}

// The mark before the footnote group opened at line[open]: the first byte back that is no
// space and closes no group (a mark may stand in a group of its own, "{\up #}").
std::size_t FootnoteMarkBefore(std::string_view line, std::size_t open) {
    for (std::size_t i = open; i-- > 0;) {
        const char c = line[i];
        if (c != ' ' && c != '}' && c != '\t') return i;
    }
    return std::string_view::npos;
}

// Walks the RTF of a single line and updates the caller's state in place. Braces move the depth,
// control words set what is skipped or hidden at that depth, and the text characters pass through
// Character, which keeps back those outside the visible text. One object serves one line, as
// groupOpen_ is an offset in it.
class RtfScan {
public:
    RtfScan(std::string_view line, DisplayEncoding display, WordScanState& state,
            WordBuilder& words)
        : line_(line), display_(display), state_(state), words_(words) {}

    void Run() {
        char32_t ch = 0;
        for (std::size_t i = 0; i < line_.size();) {
            const char c = line_[i];
            if (c == '{') {
                words_.End();
                OpenGroup();
                groupOpen_ = i++;
            } else if (c == '}') {
                words_.End();
                CloseGroup();
                ++i;
            } else if (c == '\\') {
                i = Control(i);
            } else if (c == '\r' || c == '\n') {
                words_.End();
                ++i;
            } else {
                const std::size_t length = CharacterAt(line_, i, display_, ch);
                Character(ch, i, i + length, true);
                i += length;
            }
        }
    }

private:
    bool InText() const {
        // The mask keeps the shift below 64, past which it would be undefined.
        return state_.skipFrom == 0 && !((state_.hidden >> (state_.depth & 63)) & 1);
    }
    void SetHidden(bool on) {
        const std::uint64_t bit = std::uint64_t{1} << (state_.depth & 63);
        state_.hidden = on ? state_.hidden | bit : state_.hidden & ~bit;
    }
    void OpenGroup() {
        // The flag is read before the depth changes, since a new group inherits it: in "{\v
        // a{b}c}" the b is hidden too.
        const bool hidden = (state_.hidden >> (state_.depth & 63)) & 1;
        if (state_.depth < 0xFFFF) ++state_.depth;
        SetHidden(hidden);
        state_.groupStart = true;
    }
    void CloseGroup() {
        // Must come before the depth drops, as SetHidden works on the current depth; the outer
        // group's own flag then applies again.
        SetHidden(false);
        // With skipping begun at depth 2, closing a group at depth 3 changes nothing, and closing
        // the one at depth 2 brings the text back.
        if (state_.skipFrom != 0 && state_.depth <= state_.skipFrom) state_.skipFrom = 0;
        if (state_.depth > 0) --state_.depth;
        state_.groupStart = false;
    }
    void Character(char32_t ch, std::size_t start, std::size_t end, bool plain) {
        state_.groupStart = false;
        // A character left out still ends the word, so letters on either side of hidden text do
        // not join.
        if (InText())
            words_.Add(ch, static_cast<int>(start), static_cast<int>(end), plain);
        else
            words_.End();
    }
    void SkipGroup() {
        // Only the outermost skipped group is noted; a destination nested in it would otherwise
        // end the skipping at its own '}'.
        if (state_.skipFrom == 0) state_.skipFrom = state_.depth;
    }

    // A control word or symbol at line_[i] ('\'); the offset after it.
    std::size_t Control(std::size_t i) {
        if (i + 1 >= line_.size()) {
            words_.End();
            return i + 1;
        }
        const char d = line_[i + 1];
        if (d == '\'') {
            const int high = i + 2 < line_.size() ? HexValue(line_[i + 2]) : -1;
            const int low = i + 3 < line_.size() ? HexValue(line_[i + 3]) : -1;
            if (high < 0 || low < 0) {
                words_.End();
                return i + 2;
            }
            // \'e9 is 14 * 16 + 9 = 233, an é. The byte is read as Windows-1252 whatever the
            // display.
            Character(Windows1252Character(static_cast<unsigned char>(high * 16 + low)), i, i + 4,
                      false);
            return i + 4;
        }
        if (d == '*') {
            words_.End();
            // "\*" counts only straight after '{'; the whole group is then skipped, whatever
            // control word follows.
            if (state_.groupStart) SkipGroup();
            state_.groupStart = false;
            return i + 2;
        }
        // Returns without ending the word: "co\-operate" reads as "cooperate" over 11 bytes.
        if (d == '-') return i + 2; // an optional hyphen: the word goes on
        if (!IsAsciiLetter(static_cast<unsigned char>(d))) {
            // Both bytes are consumed, so an escaped brace or backslash is not taken for a group
            // or a new control word.
            words_.End();
            state_.groupStart = false;
            return i + 2;
        }
        std::size_t j = i + 1;
        while (j < line_.size() && IsAsciiLetter(static_cast<unsigned char>(line_[j])))
            ++j;
        const std::string_view name = line_.substr(i + 1, j - i - 1);
        const bool negative = j < line_.size() && line_[j] == '-';
        if (negative) ++j;
        const std::size_t digits = j;
        long value = 0;
        while (j < line_.size() && IsDigit(static_cast<unsigned char>(line_[j]))) {
            // The value stops growing below 10,000,000, so a long run of digits cannot overflow,
            // yet the digits are still consumed.
            if (value < 1000000) value = value * 10 + (line_[j] - '0');
            ++j;
        }
        const bool hasValue = j > digits;
        if (negative) value = -value;
        // One space belongs to the control word as its delimiter; a further one is text.
        if (j < line_.size() && line_[j] == ' ') ++j;
        // Handled before End below, because the character may stand in the middle of a word.
        if (name == "u" && hasValue) return Unicode(i, j, value);
        words_.End();
        const bool groupStart = state_.groupStart;
        state_.groupStart = false;
        if (groupStart && IsDestination(name)) {
            SkipGroup();
        } else if (name == "footnote") {
            Footnote();
        } else if (name == "v") {
            // \v and \v1 hide, \v0 shows again, for the current group and those opened in it
            // later.
            SetHidden(!hasValue || value != 0);
        } else if (name == "plain") {
            SetHidden(false);
        }
        return j;
    }

    // \uN at [i, j), then its one stand-in character (a byte or an escape), which is skipped.
    std::size_t Unicode(std::size_t i, std::size_t j, long value) {
        if (value < 0) value += 65536;
        if (j + 3 < line_.size() && line_[j] == '\\' && line_[j + 1] == '\'') {
            j += 4;
        } else if (j < line_.size() && line_[j] != '\\' && line_[j] != '{' && line_[j] != '}' &&
                   line_[j] != '\r' && line_[j] != '\n') {
            char32_t ignored = 0;
            j += CharacterAt(line_, j, display_, ignored);
        }
        Character(static_cast<char32_t>(value), i, j, false);
        return j;
    }

    void Footnote() {
        if (groupOpen_ == std::string_view::npos) return;
        const std::size_t mark = FootnoteMarkBefore(line_, groupOpen_);
        if (mark == std::string_view::npos) return;
        // In "K{\footnote words}" the K is dropped and the words are checked; after a '#' the
        // group is skipped instead.
        words_.DropMark(static_cast<int>(mark));
        if (MarksContextFootnote(line_[mark])) SkipGroup();
    }

    std::string_view line_;
    DisplayEncoding display_;
    WordScanState& state_;
    WordBuilder& words_;
    std::size_t groupOpen_ = std::string_view::npos; // the last '{' on this line
};

} // namespace

void ScanLineWords(std::string_view line, int base, DocumentKind kind, DisplayEncoding display,
                   WordScanState& state, std::vector<ScannedWord>& words) {
    WordBuilder builder(base, words);
    switch (kind) {
    case DocumentKind::Html:
        ScanHtml(line, display, state, builder);
        break;
    case DocumentKind::Rtf:
        RtfScan(line, display, state, builder).Run();
        break;
    case DocumentKind::Other:
        ScanPlain(line, display, builder);
        break;
    }
    // A last line without a line end still has its word open here.
    builder.End();
}

std::vector<ScannedWord> WordsToCheck(std::string_view text, DocumentKind kind,
                                      DisplayEncoding display) {
    std::vector<ScannedWord> words;
    WordScanState state;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        // The end of the text needs its own case: npos + 1 wraps to 0 and the loop would start
        // over.
        end = end == std::string_view::npos ? text.size() : end + 1;
        ScanLineWords(text.substr(start, end - start), static_cast<int>(start), kind, display,
                      state, words);
        start = end;
    }
    return words;
}

} // namespace quillbox
