#include "directory_pager/entry_text.h"

#include "directory_pager/pager_texts.h"
#include "dos_services/screen_cells.h"

namespace foliscan {

namespace {

constexpr std::size_t kNameWidth = 12;
constexpr std::size_t kDotColumn = 9;
constexpr std::size_t kSizeWidth = 8;

std::string RightAligned(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

void AppendAscii(std::u32string& out, std::string_view ascii) {
    for (char c : ascii)
        out.push_back(static_cast<unsigned char>(c));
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
    std::u32string field = dossvc::ScreenText(name);
    if (name == "." || name == "..") {
        field.insert(0, kDotColumn - 1, U' ');
    } else if (std::size_t dot = field.rfind(U'.');
               dot != std::u32string::npos && dot > 0 && dot < kDotColumn - 1) {
        field.insert(dot, kDotColumn - 1 - dot, U' ');
    }
    if (field.size() > kNameWidth) {
        field.resize(kNameWidth - 1);
        // A wide character whose second column was cut off goes too.
        if (dossvc::CharColumns(field.back()) == 2) field.back() = U' ';
        field.push_back(U'~');
    }
    return PaddedTo(field, kNameWidth);
}

std::string SizeField(std::uint64_t size, bool directory) {
    if (directory) return std::string(kSubdirectory);
    constexpr std::uint64_t kFits = 99'999'999; // the most that 8 digits show
    if (size <= kFits) return RightAligned(std::to_string(size), kSizeWidth);
    // 7 digits and a unit letter.
    constexpr std::uint64_t kFitsWithUnit = 9'999'999;
    const char units[] = {'K', 'M', 'G', 'T', 'P'};
    std::uint64_t scaled = size;
    for (char unit : units) {
        scaled /= 1024;
        if (scaled <= kFitsWithUnit || unit == 'P')
            return RightAligned(std::to_string(scaled) + unit, kSizeWidth);
    }
    return {};
}

std::string DateField(std::uint16_t date) {
    const int day = date & 0x1F;
    const int month = (date >> 5) & 0x0F;
    const int year = ((date >> 9) + 80) % 100;
    return RightAligned(
        std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year), 8);
}

std::string TimeField(std::uint16_t time) {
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
    std::u32string text = NameField(entry.name);
    text.reserve(kEntryTextWidth + 8);
    AppendAscii(text, " ");
    AppendAscii(text, SizeField(entry.size, (entry.attributes & dossvc::kDirectory) != 0));
    AppendAscii(text, "  ");
    AppendAscii(text, DateField(entry.date));
    AppendAscii(text, "  ");
    AppendAscii(text, TimeField(entry.time));
    AppendAscii(text, "  [");
    AppendAscii(text, AttributeField(entry.attributes));
    AppendAscii(text, "]");
    return text;
}

std::u32string ListingLine(int entryNumber, const dossvc::DirEntry& entry) {
    std::u32string line = Columns(RightAligned(std::to_string(entryNumber), 6));
    line.reserve(kListingLineWidth + 8);
    AppendAscii(line, ": ");
    line += EntryText(entry);
    AppendAscii(line, "     ");
    return line;
}

} // namespace foliscan
