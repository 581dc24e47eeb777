// SPDX-License-Identifier: GPL-3.0-or-later
// FS's mask matching and its entry lines.
//
// The input is a name, a NUL, a mask, a NUL and the entry's numbers (size: 8 bytes, date
// and time: 2 bytes each, little-endian; attributes: 1 byte; entry number: 3 bytes);
// whatever is missing is empty or zero.
//
// The mask is checked against a model of the DOS rules, written from their description:
// name and mask split at their last "." that is not the first character ("." and ".."
// are not split), each part matched position by position ("?" takes one character or
// nothing past the part's end, "*" takes the rest of its part), letters without regard
// to case, "*.*" matching every name. The entry line is checked for its fixed columns,
// for fields that read back the entry's numbers, and for a name field that is always 12
// safe columns with its dot in column 9 and a "~" where it was cut.
#include "directory_pager/entry_text.h"
#include "dos_services/directory_search.h"
#include "dos_services/screen_cells.h"
#include "tests/fuzz/fuzz_check.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

using dossvc::DosName;

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

DosName ModelSplit(std::string_view name) {
    if (name == "." || name == "..") return {name, {}};
    std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {name, {}};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

// Position by position: a "*" ends the mask and the part is looked at only up to it; a
// mask character past the part's end must be "?"; a part longer than the mask fails.
bool ModelPartMatches(std::string_view part, std::string_view mask) {
    std::size_t star = mask.find('*');
    if (star != std::string_view::npos) {
        mask = mask.substr(0, star);
        part = part.substr(0, std::min(part.size(), mask.size()));
    }
    if (part.size() > mask.size()) return false;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] == '?') continue;
        if (i >= part.size() || AsciiLower(part[i]) != AsciiLower(mask[i])) return false;
    }
    return true;
}

bool ModelMatches(std::string_view name, std::string_view mask) {
    if (mask == "*.*") return true;
    DosName n = ModelSplit(name);
    DosName m = ModelSplit(mask);
    return ModelPartMatches(n.base, m.base) && ModelPartMatches(n.extension, m.extension);
}

void CheckMask(std::string_view name, std::string_view mask) {
    const bool matches = dossvc::MatchesDosMask(name, mask);
    FUZZ_CHECK(matches == ModelMatches(name, mask));
    std::string upperName(name), lowerMask(mask);
    for (char& c : upperName)
        c = AsciiUpper(c);
    for (char& c : lowerMask)
        c = AsciiLower(c);
    FUZZ_CHECK(dossvc::MatchesDosMask(upperName, lowerMask) == matches);
    if (name.find_first_of("*?") == std::string_view::npos)
        FUZZ_CHECK(dossvc::MatchesDosMask(name, name));

    DosName split = dossvc::SplitDosName(name);
    if (split.base.size() == name.size()) {
        FUZZ_CHECK(split.base == name && split.extension.empty());
    } else {
        FUZZ_CHECK(!split.base.empty() &&
                   std::string(split.base) + "." + std::string(split.extension) == name);
        FUZZ_CHECK(split.extension.find('.') == std::string_view::npos);
    }
}

std::u32string WithoutSpaces(std::u32string_view columns) {
    std::u32string out;
    for (char32_t c : columns)
        if (c != U' ') out += c;
    return out;
}

void CheckNameField(std::string_view name) {
    const std::u32string field = foliscan::NameField(name);
    FUZZ_CHECK(field.size() == 12);
    for (std::size_t i = 0; i < field.size(); ++i) {
        char32_t c = field[i];
        if (c == dossvc::kWideTail) {
            FUZZ_CHECK(i > 0 && dossvc::CharColumns(field[i - 1]) == 2);
            continue;
        }
        FUZZ_CHECK(!dossvc::IsUnsafeChar(c) && dossvc::CharColumns(c) != 0);
        if (dossvc::CharColumns(c) == 2)
            FUZZ_CHECK(i + 1 < field.size() && field[i + 1] == dossvc::kWideTail);
    }
    for (char c : dossvc::Utf8Text(field))
        FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);

    // The name's columns in order, the alignment aside; a cut one ends in "~".
    const std::u32string shown = dossvc::ScreenText(name);
    const std::u32string kept = WithoutSpaces(field);
    const std::u32string whole = WithoutSpaces(shown);
    const std::u32string beforeCut = WithoutSpaces(std::u32string_view(field).substr(0, 11));
    FUZZ_CHECK(kept == whole ||
               (field[11] == U'~' && whole.compare(0, beforeCut.size(), beforeCut) == 0));
    if (shown.size() <= 4) FUZZ_CHECK(kept == whole);

    std::size_t dot = shown.rfind(U'.');
    if (name == "." || name == "..") {
        FUZZ_CHECK(field.substr(8, name.size()) == foliscan::Columns(name));
    } else if (dot != std::u32string::npos && dot > 0 && dot < 8) {
        // Spaces move the dot to column 9 before a long name is cut.
        FUZZ_CHECK(field.substr(0, dot) == shown.substr(0, dot));
        FUZZ_CHECK(field.substr(dot, 8 - dot) == std::u32string(8 - dot, U' ') && field[8] == U'.');
        if (shown.size() + 8 - dot <= 12)
            FUZZ_CHECK(field.substr(8, shown.size() - dot) == shown.substr(dot));
    } else if (shown.size() <= 12) {
        FUZZ_CHECK(field.substr(0, shown.size()) == shown);
    }
}

// Leading spaces, then the text: the text without them.
std::string RightAlignedText(const std::string& field) {
    std::size_t start = field.find_first_not_of(' ');
    FUZZ_CHECK(start != std::string::npos);
    std::string text = field.substr(start);
    FUZZ_CHECK(text.find(' ') == std::string::npos || text.find(' ') == text.size() - 3);
    return text;
}

void CheckSizeField(std::uint64_t size, bool directory) {
    const std::string field = foliscan::SizeField(size, directory);
    FUZZ_CHECK(field.size() == 8);
    if (directory) {
        FUZZ_CHECK(field == "subdirec");
        return;
    }
    const std::string text = RightAlignedText(field);
    if (size <= 99'999'999) {
        FUZZ_CHECK(text == std::to_string(size));
        return;
    }
    // The first unit that brings the size within seven digits.
    const std::string units = "KMGTP";
    std::uint64_t scaled = size;
    for (char unit : units) {
        scaled /= 1024;
        if (scaled <= 9'999'999 || unit == 'P') {
            FUZZ_CHECK(text == std::to_string(scaled) + unit);
            return;
        }
    }
}

void CheckDateAndTime(std::uint16_t date, std::uint16_t time) {
    const std::string dateField = foliscan::DateField(date);
    FUZZ_CHECK(dateField.size() == 8);
    const std::string dateText = std::to_string((date >> 5) & 0x0F) + "/" +
                                 std::to_string(date & 0x1F) + "/" +
                                 std::to_string((1980 + (date >> 9)) % 100);
    FUZZ_CHECK(RightAlignedText(dateField) == dateText);

    const std::string timeField = foliscan::TimeField(time);
    FUZZ_CHECK(timeField.size() == 8);
    const std::string timeText = RightAlignedText(timeField);
    const int hour = time >> 11;
    const int minute = (time >> 5) & 0x3F;
    std::size_t colon = timeText.find(':');
    FUZZ_CHECK(colon != std::string::npos && colon >= 1 && colon <= 2);
    FUZZ_CHECK(timeText.substr(colon + 1) ==
               (minute < 10 ? "0" : "") + std::to_string(minute) + (hour >= 12 ? " pm" : " am"));
    const int shownHour = std::stoi(timeText.substr(0, colon));
    FUZZ_CHECK(timeText.substr(0, colon) == std::to_string(shownHour));
    FUZZ_CHECK(shownHour % 12 == hour % 12 && (hour < 13 || shownHour == hour - 12));
}

void CheckEntry(const dossvc::DirEntry& entry, int number) {
    const std::string attributes = foliscan::AttributeField(entry.attributes);
    const std::pair<char, std::uint8_t> letters[] = {{'A', dossvc::kArchive},
                                                     {'D', dossvc::kDirectory},
                                                     {'H', dossvc::kHidden},
                                                     {'R', dossvc::kReadOnly},
                                                     {'S', dossvc::kSystem}};
    FUZZ_CHECK(attributes.size() == 5);
    for (std::size_t i = 0; i < 5; ++i)
        FUZZ_CHECK(attributes[i] ==
                   ((entry.attributes & letters[i].second) ? letters[i].first : ' '));

    const bool directory = (entry.attributes & dossvc::kDirectory) != 0;
    const std::u32string text = foliscan::EntryText(entry);
    FUZZ_CHECK(text.size() == foliscan::kEntryTextWidth);
    FUZZ_CHECK(text.substr(0, 12) == foliscan::NameField(entry.name));
    FUZZ_CHECK(text.substr(12, 1) == U" ");
    FUZZ_CHECK(text.substr(13, 8) == foliscan::Columns(foliscan::SizeField(entry.size, directory)));
    FUZZ_CHECK(text.substr(23, 8) == foliscan::Columns(foliscan::DateField(entry.date)));
    FUZZ_CHECK(text.substr(33, 8) == foliscan::Columns(foliscan::TimeField(entry.time)));
    FUZZ_CHECK(text.substr(43) == foliscan::Columns("[" + attributes + "]"));

    const std::u32string line = foliscan::ListingLine(number, entry);
    FUZZ_CHECK(line.size() == foliscan::kListingLineWidth);
    std::string digits = std::to_string(number);
    FUZZ_CHECK(line.substr(0, 8) ==
               foliscan::Columns(std::string(6 - digits.size(), ' ') + digits + ": "));
    FUZZ_CHECK(line.substr(8, 50) == text && line.substr(58) == U"     ");
}

std::uint64_t LittleEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    std::uint64_t value = 0;
    for (std::size_t i = count; i-- > 0;)
        value =
            value << 8 | (at + i < bytes.size() ? static_cast<unsigned char>(bytes[at + i]) : 0);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = fuzzsupport::Bytes(data, size);
    std::size_t nameEnd = std::min(input.find('\0'), input.size());
    std::string_view name = input.substr(0, nameEnd);
    std::string_view rest = input.substr(std::min(nameEnd + 1, input.size()));
    std::size_t maskEnd = std::min(rest.find('\0'), rest.size());
    std::string_view mask = rest.substr(0, maskEnd);
    std::string_view numbers = rest.substr(std::min(maskEnd + 1, rest.size()));

    CheckMask(name, mask);
    CheckMask(mask, name);
    CheckNameField(name);
    CheckNameField(mask);

    dossvc::DirEntry entry;
    entry.name = std::string(name);
    entry.size = LittleEndian(numbers, 0, 8);
    entry.date = static_cast<std::uint16_t>(LittleEndian(numbers, 8, 2));
    entry.time = static_cast<std::uint16_t>(LittleEndian(numbers, 10, 2));
    entry.attributes = static_cast<std::uint8_t>(LittleEndian(numbers, 12, 1));
    const int number = static_cast<int>(LittleEndian(numbers, 13, 3) % 1'000'000);
    CheckSizeField(entry.size, false);
    CheckSizeField(entry.size, true);
    CheckDateAndTime(entry.date, entry.time);
    CheckEntry(entry, number);
    return 0;
}
