// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/markup_classes.h"

#include "editor/core/ascii.h"

#include <algorithm>

namespace quillbox {

namespace {

// Classifies markup one line at a time, with a single number carrying the state from each line to
// the next. ClassifyLine hands the line to the HTML or the RTF reader; both walk it with a Filler,
// which writes a class for the bytes taken and moves on. The HTML reader's number is a position in
// its state enum, while the RTF reader packs group depth and hidden flags into it. Lines must
// therefore be read in order, under the same rules that made the state.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Fills the classes of a line from its start, byte by byte or by runs.
class Filler {
public:
    Filler(std::string_view line, std::span<MarkupClass> classes) : line_(line), out_(classes) {}
    bool More() const { return at_ < line_.size(); }
    std::size_t At() const { return at_; }
    char Byte() const { return line_[at_]; }
    std::string_view Rest() const { return line_.substr(at_); }
    // Cuts n to what is left of the line, so callers may ask for more than there is, as the RTF
    // reader does for a backslash at the line's end.
    void Take(std::size_t n, MarkupClass c) {
        n = std::min(n, line_.size() - at_);
        std::fill_n(out_.begin() + static_cast<std::ptrdiff_t>(at_), n, c);
        at_ += n;
    }
    // The class of the byte just taken, open to change; valid only once At() is above 0.
    MarkupClass& Before() { return out_[at_ - 1]; }

private:
    std::string_view line_;
    std::span<MarkupClass> out_;
    std::size_t at_ = 0;
};

// HTML.

enum class Html : MarkupState {
    // Must stay first: its value 0 is the state at the start of a document.
    Text,
    TagName,       // in the name after < or </
    TagInside,     // between attributes
    AttributeName, // in an attribute's name
    AfterName,     // after an attribute's name: an = may follow
    BeforeValue,   // after =
    DoubleQuoted,
    SingleQuoted,
    Bare, // an unquoted value
    Comment,
    Declaration, // <!DOCTYPE ...>, <?...?>
    Count
};

bool IsNameByte(char c) {
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-' || c == ':' || c == '_' || c == '.';
}

// The length of the character reference that starts at the & that text begins with: &name;
// &#123; or &#x7B;, cut to a name of 32 bytes; 0 for an & that starts none.
std::size_t ReferenceLength(std::string_view text) {
    constexpr std::size_t kLongest = 34;
    // Index 0 is the &. For "&#x7B;" end goes to 2 after #, to 3 after x and to 5 after the
    // digits; the ; stands there, so the length is 6.
    std::size_t end = 1;
    const auto runOf = [&](bool (*is)(char)) {
        const std::size_t from = end;
        while (end < text.size() && end < kLongest && is(text[end]))
            ++end;
        return end > from;
    };
    if (end < text.size() && text[end] == '#') {
        ++end;
        const bool hex = end < text.size() && (text[end] == 'x' || text[end] == 'X');
        if (hex) ++end;
        const auto isHexDigit = [](char c) { return HexValue(c) >= 0; };
        if (!(hex ? runOf(isHexDigit) : runOf(IsAsciiDigit))) return 0;
    } else {
        if (end >= text.size() || !IsAsciiLetter(text[end])) return 0;
        runOf([](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c); });
    }
    // Without the closing ; there is no reference, and the caller treats the & as an ordinary
    // byte.
    return end < text.size() && text[end] == ';' ? end + 1 : 0;
}

MarkupState ClassifyHtml(std::string_view line, MarkupState start, std::span<MarkupClass> out) {
    // A number past the last state is read as Text, which keeps the switch within its cases.
    Html s = start < static_cast<MarkupState>(Html::Count) ? static_cast<Html>(start) : Html::Text;
    Filler f(line, out);
    int dashes = 0; // the dashes just before, in a comment: "--" then ">" ends it
    // Each step takes bytes, or changes the state and leaves the byte to the next one.
    while (f.More()) {
        const char c = f.Byte();
        const std::string_view rest = f.Rest();
        switch (s) {
        case Html::Text:
            // Tested before the declaration below, which "<!--" would match as well.
            if (c == '<' && rest.starts_with("<!--")) {
                f.Take(4, MarkupClass::Comment);
                s = Html::Comment;
                dashes = 0;
            } else if (c == '<' && rest.size() > 1 && (rest[1] == '!' || rest[1] == '?')) {
                f.Take(2, MarkupClass::Tag);
                s = Html::Declaration;
            } else if (c == '<' && rest.size() > 2 && rest[1] == '/' && IsAsciiLetter(rest[2])) {
                f.Take(2, MarkupClass::Tag);
                s = Html::TagName;
            } else if (c == '<' && rest.size() > 1 && IsAsciiLetter(rest[1])) {
                f.Take(1, MarkupClass::Tag);
                s = Html::TagName;
            } else if (const std::size_t n = c == '&' ? ReferenceLength(rest) : 0) {
                f.Take(n, MarkupClass::Reference);
            } else {
                // Also takes a < that opens nothing, as in "a < b", and an & that starts no
                // reference.
                f.Take(1, MarkupClass::Text);
            }
            break;
        case Html::TagName:
            if (IsNameByte(c))
                f.Take(1, MarkupClass::Tag);
            else
                s = Html::TagInside;
            break;
        case Html::TagInside:
            // The > of a tag is taken here alone; the states for names and unquoted values leave
            // it to this one, so the tag ends in one place.
            if (c == '>') {
                f.Take(1, MarkupClass::Tag);
                s = Html::Text;
            } else if (IsBlank(c) || c == '/') {
                f.Take(1, MarkupClass::Tag);
            } else if (c == '=') {
                f.Take(1, MarkupClass::Attribute);
                s = Html::BeforeValue;
            } else if (c == '"' || c == '\'') {
                s = Html::BeforeValue; // a value without a name
            } else {
                s = Html::AttributeName;
            }
            break;
        case Html::AttributeName:
            if (c == '=') {
                f.Take(1, MarkupClass::Attribute);
                s = Html::BeforeValue;
            } else if (IsBlank(c)) {
                f.Take(1, MarkupClass::Tag);
                s = Html::AfterName;
            } else if (c == '>' || c == '/') {
                s = Html::TagInside;
            } else {
                f.Take(1, MarkupClass::Attribute);
            }
            break;
        case Html::AfterName:
            if (IsBlank(c)) {
                f.Take(1, MarkupClass::Tag);
            } else if (c == '=') {
                f.Take(1, MarkupClass::Attribute);
                s = Html::BeforeValue;
            } else {
                s = Html::TagInside;
            }
            break;
        case Html::BeforeValue:
            if (IsBlank(c)) {
                f.Take(1, MarkupClass::Tag);
            } else if (c == '>') {
                // No value followed the =, as in <a href=>; TagInside takes the > and closes the
                // tag.
                s = Html::TagInside;
            } else if (c == '"' || c == '\'') {
                f.Take(1, MarkupClass::Value);
                s = c == '"' ? Html::DoubleQuoted : Html::SingleQuoted;
            } else {
                s = Html::Bare;
            }
            break;
        case Html::DoubleQuoted:
        case Html::SingleQuoted:
        case Html::Bare:
            // Tested before the end of the value, so that a reference inside it gets its own class
            // in all three kinds.
            if (const std::size_t n = c == '&' ? ReferenceLength(rest) : 0) {
                f.Take(n, MarkupClass::Reference);
            } else if (s == Html::Bare && (IsBlank(c) || c == '>')) {
                // Only a blank or > ends a bare value. A / belongs to it, as in href=a/b.
                s = Html::TagInside;
            } else {
                f.Take(1, MarkupClass::Value);
                // For a bare value the comparison falls to the single quote, so the second test is
                // needed to keep an apostrophe from ending it.
                if (c == (s == Html::DoubleQuoted ? '"' : '\'') && s != Html::Bare)
                    s = Html::TagInside;
            }
            break;
        case Html::Comment:
            f.Take(1, MarkupClass::Comment);
            // Looks at dashes before the next line updates it: at the > of "-->" it is 2, and
            // updating first would reset it to 0.
            if (c == '>' && dashes >= 2) s = Html::Text;
            dashes = c == '-' ? dashes + 1 : 0;
            break;
        case Html::Declaration:
            f.Take(1, MarkupClass::Tag);
            if (c == '>') s = Html::Text;
            break;
        // Not a real state: the check on start keeps it out and no branch sets it. It takes no
        // byte, so reaching it would loop for good.
        case Html::Count:
            break;
        }
    }
    // A line end parts a name or a bare value as a blank does.
    if (s == Html::TagName || s == Html::Bare) s = Html::TagInside;
    // Lets an = at the start of the next line still belong to this name. Quoted values, comments
    // and declarations go on unchanged.
    if (s == Html::AttributeName) s = Html::AfterName;
    return static_cast<MarkupState>(s);
}

// RTF: the depth of groups and, for each open group, whether its text is hidden. Packed as
// the depth in the low byte and a bit per level above it; the levels past the last bit
// share it.
class RtfState {
public:
    explicit RtfState(MarkupState packed) : packed_(packed) {}
    MarkupState Packed() const { return packed_; }
    unsigned Depth() const { return packed_ & 0xFF; }
    // Reads the flag of the innermost open group. Depth 2 with hidden text is 0x402: depth 2 in
    // the low byte and bit 10 set.
    bool Hidden() const { return (packed_ >> Bit(Depth())) & 1; }
    void SetHidden(bool hidden) {
        const MarkupState bit = MarkupState{1} << Bit(Depth());
        packed_ = hidden ? packed_ | bit : packed_ & ~bit;
    }
    void Open() {
        // One more step would carry out of the low byte into the hidden flags.
        if (Depth() == 0xFF) return;
        // Read before the depth changes, since Hidden() looks at the current level. The new group
        // inherits the flag, and setting it also overwrites what an earlier group left at that
        // level.
        const bool hidden = Hidden();
        ++packed_;
        SetHidden(hidden);
    }
    void Close() {
        // A } without an open group is ignored; subtracting from depth 0 would borrow from the
        // flags. The closed level's flag may stay, as Open sets it anew.
        if (Depth() > 0) --packed_;
    }

private:
    static constexpr unsigned kLevels = 24;
    // Levels 0 to 23 use bits 8 to 31, which fills the 32-bit state; deeper levels share bit 31.
    static unsigned Bit(unsigned depth) { return 8 + std::min(depth, kLevels - 1); }
    MarkupState packed_;
};

// Whether a group's text starts with the footnote destination: {\footnote or {\*\footnote.
bool OpensFootnote(std::string_view rest) {
    std::string_view word = rest.substr(1);
    if (word.starts_with("\\*")) word.remove_prefix(2);
    constexpr std::string_view kFootnote = "\\footnote";
    // The byte after the word must not be a letter, or a longer control word beginning with
    // \footnote would match too.
    return word.starts_with(kFootnote) &&
           (word.size() == kFootnote.size() || !IsAsciiLetter(word[kFootnote.size()]));
}

MarkupState ClassifyRtf(std::string_view line, MarkupState start, std::span<MarkupClass> out) {
    RtfState state(start);
    Filler f(line, out);
    // A footnote's mark, looked for again as the first character of its text on this line.
    char mark = 0;
    unsigned markDepth = 0;
    while (f.More()) {
        const char c = f.Byte();
        const std::string_view rest = f.Rest();
        if (c == '{') {
            // The mark is the one byte right before the brace. It must be on this line, not blank,
            // and text or hidden text, so the end of a control word or a brace is not taken for
            // one.
            if (OpensFootnote(rest) && f.At() > 0 && !IsBlank(line[f.At() - 1]) &&
                (f.Before() == MarkupClass::Text || f.Before() == MarkupClass::Hidden)) {
                // Changes the class of a byte already filled. In "*{\footnote * Note}" read from
                // state 0, the first * is reclassified here, markDepth becomes 1, and the second *
                // matches it inside the group.
                f.Before() = MarkupClass::FootnoteMark;
                mark = line[f.At() - 1];
                // The group is opened only below, so its depth is one more than the present one.
                markDepth = state.Depth() + 1;
            }
            f.Take(1, MarkupClass::Brace);
            state.Open();
        } else if (c == '}') {
            f.Take(1, MarkupClass::Brace);
            state.Close();
            // The footnote's group has closed without text of its own, so the search for its mark
            // ends.
            if (state.Depth() < markDepth) mark = 0;
        } else if (c == '\\' && rest.size() > 1 && IsAsciiLetter(rest[1])) {
            std::size_t end = 1;
            while (end < rest.size() && IsAsciiLetter(rest[end]))
                ++end;
            const std::string_view word = rest.substr(1, end - 1);
            std::size_t parameter = end;
            if (parameter < rest.size() && rest[parameter] == '-') ++parameter;
            const std::size_t digits = parameter;
            while (parameter < rest.size() && IsAsciiDigit(rest[parameter]))
                ++parameter;
            if (parameter == digits) parameter = end; // a lone "-" is no parameter
            // Taken before the delimiting space is added. For "\li-360 x" end is 3 and parameter
            // 7, so value is "-360", and 8 bytes are then taken with the space.
            const std::string_view value = rest.substr(end, parameter - end);
            if (parameter < rest.size() && rest[parameter] == ' ') ++parameter; // its delimiter
            f.Take(parameter, MarkupClass::ControlWord);
            // \v alone or with a number other than zero hides the text, and \v0 shows it again.
            // Only the current group's flag changes, so closing the group brings back the outer
            // one.
            if (word == "v")
                state.SetHidden(value.empty() ||
                                value.find_first_not_of("-0") != std::string_view::npos);
            else if (word == "plain")
                state.SetHidden(false);
        } else if (c == '\\' && rest.size() > 1 && rest[1] == '\'') {
            std::size_t end = 2;
            // At most two hex digits belong to the escape: in \'e99 the last 9 is text.
            while (end < rest.size() && end < 4 && HexValue(rest[end]) >= 0)
                ++end;
            f.Take(end, MarkupClass::ControlWord);
        } else if (c == '\\') {
            f.Take(2, MarkupClass::ControlWord); // a control symbol, or \ before the line end
        } else {
            MarkupClass cls = state.Hidden() ? MarkupClass::Hidden : MarkupClass::Text;
            // Only text directly in the footnote's group counts; text in a nested group leaves the
            // search open. The first character that is not blank ends it, whether it matches or
            // not.
            if (mark && !IsBlank(c) && state.Depth() == markDepth) {
                if (c == mark) cls = MarkupClass::FootnoteMark;
                mark = 0;
            }
            f.Take(1, cls);
        }
    }
    return state.Packed();
}

} // namespace

MarkupState ClassifyLine(MarkupRules rules, std::string_view line, MarkupState start,
                         std::span<MarkupClass> classes) {
    // Keeps the readers from writing past the end of classes; bytes beyond it are not read and do
    // not affect the returned state.
    line = line.substr(0, classes.size());
    return rules == MarkupRules::Rtf ? ClassifyRtf(line, start, classes)
                                     : ClassifyHtml(line, start, classes);
}

} // namespace quillbox
