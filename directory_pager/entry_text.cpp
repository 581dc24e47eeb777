// SPDX-License-Identifier: GPL-3.0-or-later
#include "directory_pager/entry_text.h"

#include "directory_pager/pager_texts.h"
#include "dos_services/screen_cells.h"

namespace foliscan {

namespace {

// Turns a directory entry into fixed-width text, one string element for each screen column.
// EntryText and ListingLine each hand one growing string to AppendEntryText, which adds the name,
// size, date, time and attributes in that order, so the layout holds only while each field keeps
// its width. The numeric fields are built as ASCII and widened by AppendAscii, while names that
// are not plain ASCII go through ScreenText. No state is kept between calls.
constexpr std::size_t kNameWidth = 12;
constexpr std::size_t kDotColumn = 9;
constexpr std::size_t kSizeWidth = 8;

std::string RightAligned(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

// Each byte becomes one column, so the text must be ASCII. The cast keeps a byte above 0x7F from
// being sign-extended into a huge char32_t.
void AppendAscii(std::u32string& out, std::string_view ascii) {
    for (char c : ascii)
        out.push_back(static_cast<unsigned char>(c));
}

bool IsPrintableAscii(std::string_view text) {
    // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it is
    // unsigned, they fail the second.
    for (char c : text)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

// The name field, appended: the listing builds each line in one string.
void AppendNameField(std::u32string& out, std::string_view name) {
    // The string may already hold the entry number, so offsets in the name are measured from here.
    const std::size_t start = out.size();
    // Most names are printable ASCII, which shows as it is.
    if (IsPrintableAscii(name))
        AppendAscii(out, name);
    else
        out += dossvc::ScreenText(name);
    if (name == "." || name == "..") {
        out.insert(start, kDotColumn - 1, U' ');
    } else if (std::size_t dot = out.rfind(U'.');
               dot != std::u32string::npos && dot > start && dot - start < kDotColumn - 1) {
        // "readme.txt" has its dot at offset 6, so two spaces go in before it, giving "readme
        // .txt". A leading dot, as in ".profile", stays where it is.
        out.insert(dot, kDotColumn - 1 - (dot - start), U' ');
    }
    if (out.size() - start > kNameWidth) {
        // Eleven columns stay and "~" takes the twelfth: "longfilename.txt" becomes
        // "longfilenam~".
        out.resize(start + kNameWidth - 1);
        // A wide character whose second column was cut off goes too.
        if (dossvc::CharColumns(out.back()) == 2) out.back() = U' ';
        out.push_back(U'~');
    }
    // At most 12 columns are in use by now, so this subtraction cannot wrap.
    out.append(start + kNameWidth - out.size(), U' ');
}

void AppendEntryText(std::u32string& out, const dossvc::DirEntry& entry) {
    AppendNameField(out, entry.name);
    AppendAscii(out, " ");
    // The question marks stand in the last column of each field, so this line is 50 columns wide
    // like the others.
    if (entry.unreadError != 0) { // only the name is known
        AppendAscii(out, "       ?         ?         ?  [?????]");
        return;
    }
    AppendAscii(out, SizeField(entry.size, (entry.attributes & dossvc::kDirectory) != 0));
    AppendAscii(out, "  ");
    AppendAscii(out, DateField(entry.date));
    AppendAscii(out, "  ");
    AppendAscii(out, TimeField(entry.time));
    AppendAscii(out, "  [");
    AppendAscii(out, AttributeField(entry.attributes));
    AppendAscii(out, "]");
}

} // namespace

std::u32string Columns(std::string_view ascii) {
    std::u32string out;
    AppendAscii(out, ascii);
    return out;
}

std::u32string RightAligned(std::u32string_view text, std::size_t width) {
    std::u32string out;
    if (text.size() < width) out.assign(width - text.size(), U' ');
    out += text;
    return out;
}

std::u32string PaddedTo(std::u32string_view text, std::size_t width) {
    std::u32string out(text);
    if (out.size() < width) out.append(width - out.size(), U' ');
    return out;
}

std::u32string NameField(std::string_view name) {
    std::u32string field;
    AppendNameField(field, name);
    return field;
}

std::string SizeField(std::uint64_t size, bool directory) {
    if (directory) return std::string(kSubdirectory);
    constexpr std::uint64_t kFits = 99'999'999; // the most that 8 digits show
    if (size <= kFits) return RightAligned(std::to_string(size), kSizeWidth);
    // 7 digits and a unit letter.
    constexpr std::uint64_t kFitsWithUnit = 9'999'999;
    const char units[] = {'K', 'M', 'G', 'T', 'P'};
    // 123,456,789 bytes divide to 120563, which fits, so the result is " 120563K". Fractions are
    // dropped at each step. "P" takes whatever is left, at most 16383 for a 64-bit size, so the
    // loop always returns.
    std::uint64_t scaled = size;
    for (char unit : units) {
        scaled /= 1024;
        if (scaled <= kFitsWithUnit || unit == 'P')
            return RightAligned(std::to_string(scaled) + unit, kSizeWidth);
    }
    return {};
}

std::string DateField(std::uint16_t date) {
    // Bits 0-4 hold the day, 5-8 the month and 9-15 the years since 1980. 10143 splits into 31, 12
    // and 19, which gives "12/31/99"; a year of 2005 shows as "5".
    const int day = date & 0x1F;
    const int month = (date >> 5) & 0x0F;
    const int year = ((date >> 9) + 80) % 100;
    return RightAligned(
        std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year), 8);
}

std::string TimeField(std::uint16_t time) {
    // The low five bits, the seconds, are not shown. Hour 13 becomes "1" with "pm", 12 stays 12,
    // and midnight shows as "0".
    int hour = time >> 11;
    const int minute = (time >> 5) & 0x3F;
    const char* suffix = hour >= 12 ? " pm" : " am";
    if (hour > 12) hour -= 12;
    return RightAligned(
        std::to_string(hour) + (minute < 10 ? ":0" : ":") + std::to_string(minute) + suffix, 8);
}

std::string AttributeField(std::uint8_t attributes) {
    std::string field = "     ";
    if (attributes & dossvc::kArchive) field[0] = 'A';
    if (attributes & dossvc::kDirectory) field[1] = 'D';
    if (attributes & dossvc::kHidden) field[2] = 'H';
    if (attributes & dossvc::kReadOnly) field[3] = 'R';
    if (attributes & dossvc::kSystem) field[4] = 'S';
    return field;
}

std::u32string EntryText(const dossvc::DirEntry& entry) {
    std::u32string text;
    text.reserve(kEntryTextWidth + 8);
    AppendEntryText(text, entry);
    return text;
}

std::u32string ListingLine(int entryNumber, const dossvc::DirEntry& entry) {
    std::u32string line;
    line.reserve(kListingLineWidth + 8);
    // A number of seven digits is kept whole and pushes the rest of the line one column right.
    AppendAscii(line, RightAligned(std::to_string(entryNumber), 6));
    AppendAscii(line, ": ");
    AppendEntryText(line, entry);
    AppendAscii(line, "     ");
    return line;
}

} // namespace foliscan
