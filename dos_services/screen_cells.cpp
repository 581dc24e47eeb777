// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/screen_cells.h"

#include <algorithm>
#include <iterator>

namespace dossvc {

namespace {

// Turns UTF-8 text into screen columns, writes columns into the cell grid, and turns columns back
// into UTF-8. ScreenText decodes one character at a time, replaces what must not be shown with
// "?", and uses the range tables to decide how many columns the rest take. Put stores such columns
// as cells, and RowText reads them back through Utf8Text. The marker kWideTail ties the two
// directions together: it is added after each wide character on the way in and dropped on the way
// out.
struct Range {
    char32_t first;
    // Inclusive, so a single character has first equal to last.
    char32_t last;
};

// East Asian wide and full-width blocks, emoji included.
constexpr Range kWideRanges[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},
    {0x23F0, 0x23F0},   {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},
    {0x2648, 0x2653},   {0x267F, 0x267F},   {0x2693, 0x2693},   {0x26A1, 0x26A1},
    {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},   {0x26CE, 0x26CE},
    {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},
    {0x2728, 0x2728},   {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},
    {0x2757, 0x2757},   {0x2795, 0x2797},   {0x27B0, 0x27B0},   {0x27BF, 0x27BF},
    {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},   {0x2E80, 0x303E},
    {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
    {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},
    {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4},
    {0x17000, 0x18CFF}, {0x1B000, 0x1B2FF}, {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF},
    {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F251}, {0x1F300, 0x1F64F},
    {0x1F680, 0x1F6FF}, {0x1F7E0, 0x1F7EB}, {0x1F90C, 0x1F9FF}, {0x1FA70, 0x1FAFF},
    {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

// Combining marks and other characters that take no column of their own.
constexpr Range kZeroWidthRanges[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF},   {0x05C1, 0x05C2},
    {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F},   {0x0670, 0x0670},
    {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED},   {0x0900, 0x0903},
    {0x093A, 0x094F}, {0x0951, 0x0957}, {0x0962, 0x0963}, {0x0E31, 0x0E31},   {0x0E34, 0x0E3A},
    {0x0E47, 0x0E4E}, {0x1160, 0x11FF}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},   {0x200B, 0x200F},
    {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xE0100, 0xE01EF},
};

// Invisible characters that change how the text around them looks (bidirectional
// overrides and isolates, joiners, the byte-order mark, tag characters).
constexpr Range kFormatRanges[] = {
    {0x00AD, 0x00AD}, {0x061C, 0x061C}, {0x180E, 0x180E}, {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x206F}, {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB}, {0xE0000, 0xE007F},
};

// Binary search, so a table must stay sorted by first and its ranges must not overlap. The search
// finds the first range starting after ch, and the one before it is the only candidate. For 0x231C
// that candidate is 0x231A..0x231B, which ends too early, so the answer is false.
template <std::size_t N> bool InRanges(const Range (&ranges)[N], char32_t ch) {
    auto it = std::upper_bound(std::begin(ranges), std::end(ranges), ch,
                               [](char32_t c, const Range& r) { return c < r.first; });
    // ch lies below the whole table; stepping back from here would leave the array.
    if (it == std::begin(ranges)) return false;
    --it;
    return ch <= it->last;
}

// Decodes one UTF-8 sequence at text[i]; returns the character and advances i, or
// returns nothing valid (0xFFFFFFFF) and advances by one byte.
char32_t DecodeOne(std::string_view text, std::size_t& i) {
    constexpr char32_t kInvalid = 0xFFFFFFFF;
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    int extra = 0;
    char32_t ch = 0;
    // Smallest value that needs this sequence length. It exposes overlong forms: C0 80 decodes to
    // 0, below 0x80, and is refused.
    char32_t least = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1, ch = b0 & 0x1F, least = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, ch = b0 & 0x0F, least = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, ch = b0 & 0x07, least = 0x10000;
    } else {
        // A continuation byte without a lead, or F8..FF, which start no sequence.
        ++i;
        return kInvalid;
    }
    // i + extra is the index of the last byte needed, so a sequence cut off by the end of the text
    // is refused before any read past it.
    if (i + extra >= text.size()) {
        ++i;
        return kInvalid;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is given up, so the byte that broke the sequence is decoded
            // afresh: E2 41 gives one invalid result, then "A".
            ++i;
            return kInvalid;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        ch = (ch << 6) | (b & 0x3F);
    }
    if (ch < least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) {
        ++i;
        return kInvalid;
    }
    i += extra + 1;
    return ch;
}

} // namespace

int CharColumns(char32_t ch) {
    // Both tables start at 0x300 or later, so Latin text skips the searches.
    if (ch < 0x300) return 1;
    if (InRanges(kZeroWidthRanges, ch)) return 0;
    if (InRanges(kWideRanges, ch)) return 2;
    return 1;
}

bool IsUnsafeChar(char32_t ch) {
    if (ch < 0x20 || ch == 0x7F) return true;
    if (ch >= 0x80 && ch < 0xA0) return true;
    return InRanges(kFormatRanges, ch);
}

std::u32string ScreenText(std::string_view utf8) {
    std::u32string out;
    // Enough for any input: a wide character fills two columns but has at least three bytes, and
    // an invalid byte gives one column.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t ch = DecodeOne(utf8, i);
        // The range test catches DecodeOne's invalid value, which IsUnsafeChar would let through.
        if (ch > 0x10FFFF || IsUnsafeChar(ch)) {
            out.push_back(U'?');
            continue;
        }
        switch (CharColumns(ch)) {
        case 0:
            // A combining mark gets a column of its own, so "e" followed by U+0301 becomes "e?".
            out.push_back(U'?');
            break;
        case 2:
            out.push_back(ch);
            out.push_back(kWideTail);
            break;
        default:
            out.push_back(ch);
        }
    }
    return out;
}

// Values above 0x10FFFF, kWideTail among them, append nothing.
void AppendUtf8(std::string& out, char32_t ch) {
    if (ch < 0x80) {
        out.push_back(static_cast<char>(ch));
    } else if (ch < 0x800) {
        // For example, 0xE9 becomes C3 A9.
        out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else if (ch < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else if (ch <= 0x10FFFF) {
        out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    }
}

std::string Utf8Text(std::u32string_view columns) {
    std::string out;
    out.reserve(columns.size());
    for (char32_t ch : columns)
        if (ch != kWideTail) AppendUtf8(out, ch);
    return out;
}

void ScreenImage::Put(std::u32string_view text, int column, int row, std::uint8_t attr) {
    // A start outside the screen drops the whole text; it is not clipped to the visible part.
    if (column < 1 || column > kScreenColumns || row < 1 || row > kScreenRows) return;
    const std::size_t count = std::min<std::size_t>(text.size(), 79);
    // Cells lie row after row, so counting up wraps by itself: column 80 of row 1 is index 79, and
    // index 80 is column 1 of row 2.
    int index = Index(column, row);
    for (std::size_t k = 0; k < count && index < kScreenCellCount; ++k, ++index)
        cells_[index] = Cell{text[k], attr};
}

// The row and columns must lie on the screen, since at() does not check them; from greater than to
// gives an empty string.
std::string ScreenImage::RowText(int row, int from, int to) const {
    std::u32string columns;
    for (int c = from; c <= to; ++c)
        columns.push_back(at(c, row).ch);
    return Utf8Text(columns);
}

} // namespace dossvc
