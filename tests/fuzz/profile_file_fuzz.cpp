// SPDX-License-Identifier: GPL-3.0-or-later
// Profile files: the reader and one write.
//
// The input is the file's bytes followed by up to four NUL-separated fields, counted from
// the end: section, key, value and a second key ("TEXT\0S\0K\0V\0K2"; with fewer NULs the
// fields that are missing are empty). The section and keys are made names a program could
// use (no line break, "]" or "=", no blank at either end, a key not starting with ";" or
// "["); the value is taken as it is, line breaks included.
//
// Checked against a model of the rules (names without regard to case, the first of
// duplicate sections and keys wins): the text reads back line for line; keys read as the
// model reads them; after the write the lines are the old ones with only the written
// line rewritten or inserted (a key line keeps its name's spelling; a new key goes after
// the last line of its section that is not blank; a new section goes at the end); the
// key reads back the value cut at its first line break, and every other key as before; a
// second equal write changes nothing.
#include "tests/fuzz/fuzz_check.h"
#include "win_services/profile_file.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

using fuzzsupport::CrLfText;
using fuzzsupport::Lines;

using fuzzsupport::IsBlank;
using fuzzsupport::SplitLines;
using fuzzsupport::Trimmed;

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

// A name without the bytes that would change a line's meaning.
std::string CleanName(std::string_view raw, bool isKey) {
    std::string name;
    for (char c : raw)
        if (c != '\r' && c != '\n' && c != ']' && c != '=') name += c;
    name = Trimmed(name);
    if (isKey)
        while (!name.empty() && (name.front() == ';' || name.front() == '['))
            name = Trimmed(name.substr(1));
    return name;
}

// The name in a "[name]" header line, trimmed; none for any other line.
std::optional<std::string> HeaderName(const std::string& line) {
    std::string trimmed = Trimmed(line);
    if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
    std::size_t close = trimmed.find(']');
    if (close == std::string::npos) return std::nullopt;
    return Trimmed(std::string_view(trimmed).substr(1, close - 1));
}

// The key name of a "key=value" line, trimmed; none for a comment (";"), a header or a
// broken header ("["), or a line without "=".
std::optional<std::string> KeyName(const std::string& line) {
    std::string trimmed = Trimmed(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) return std::nullopt;
    return Trimmed(std::string_view(line).substr(0, eq));
}

// The first section of that name: its header's line and one past its last line.
struct Span {
    std::size_t header;
    std::size_t end;
};

std::optional<Span> FirstSection(const Lines& lines, std::string_view section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto name = HeaderName(lines[i]);
        if (!name || !SameName(*name, section)) continue;
        std::size_t end = i + 1;
        while (end < lines.size() && !HeaderName(lines[end]))
            ++end;
        return Span{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> FirstKeyLine(const Lines& lines, Span span, std::string_view key) {
    for (std::size_t i = span.header + 1; i < span.end; ++i)
        if (auto name = KeyName(lines[i]); name && SameName(*name, key)) return i;
    return std::nullopt;
}

// What a read gives: the text after the first "=" of the first such key in the first
// such section.
std::string ModelRead(const Lines& lines, std::string_view section, std::string_view key,
                      const std::string& defaultValue) {
    auto span = FirstSection(lines, section);
    if (!span) return defaultValue;
    auto at = FirstKeyLine(lines, *span, key);
    if (!at) return defaultValue;
    return lines[*at].substr(lines[*at].find('=') + 1);
}

// The lines after a write of a value without line breaks: the key's line rewritten after
// its "=", or a new line after the section's last line that is not blank, or a new
// section with the line at the end.
Lines ModelWrite(Lines lines, const std::string& section, const std::string& key,
                 const std::string& value) {
    auto span = FirstSection(lines, section);
    if (!span) {
        lines.push_back("[" + section + "]");
        lines.push_back(key + "=" + value);
    } else if (auto at = FirstKeyLine(lines, *span, key)) {
        lines[*at] = lines[*at].substr(0, lines[*at].find('=') + 1) + value;
    } else {
        std::size_t insertAt = span->end;
        while (insertAt > span->header + 1 && Trimmed(lines[insertAt - 1]).empty())
            --insertAt;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), key + "=" + value);
    }
    return lines;
}

struct Probe {
    std::string section;
    std::string key;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = fuzzsupport::Bytes(data, size);
    // Fields from the end: the text may hold NULs of its own.
    std::array<std::string_view, 4> fields{};
    std::size_t fieldCount = 0;
    std::string_view text = input;
    std::array<std::string_view, 4> fromEnd{};
    while (fieldCount < 4) {
        std::size_t nul = text.rfind('\0');
        if (nul == std::string_view::npos) break;
        fromEnd[fieldCount++] = text.substr(nul + 1);
        text = text.substr(0, nul);
    }
    for (std::size_t i = 0; i < fieldCount; ++i)
        fields[i] = fromEnd[fieldCount - 1 - i];
    const std::string section = CleanName(fields[0], false);
    const std::string key = CleanName(fields[1], true);
    const std::string value(fields[2]);
    const std::string otherKey = CleanName(fields[3], true);
    const std::string written = value.substr(0, value.find_first_of("\r\n"));

    winsvc::ProfileFile profile("/nonexistent/fuzz.ini", text);
    const Lines before = SplitLines(text);
    FUZZ_CHECK(profile.Text() == CrLfText(before));

    // Keys read before and after the write: the second key, the key in another section,
    // and the key names of the text's first lines, in the section they stand in and in
    // the written section.
    std::vector<Probe> probes = {{section, key}, {section, otherKey}, {otherKey, key}};
    std::string lastHeader;
    for (std::size_t i = 0; i < before.size() && i < 32; ++i) {
        if (auto header = HeaderName(before[i])) lastHeader = *header;
        std::size_t eq = before[i].find('=');
        if (eq == std::string::npos) continue;
        std::string name = CleanName(before[i].substr(0, eq), true);
        probes.push_back({section, name});
        probes.push_back({lastHeader, name});
    }
    for (const Probe& probe : probes)
        FUZZ_CHECK(profile.ReadString(probe.section, probe.key, "\x01") ==
                   ModelRead(before, probe.section, probe.key, "\x01"));

    profile.WriteString(section, key, value);
    const Lines after = SplitLines(profile.Text());
    FUZZ_CHECK(after == ModelWrite(before, section, key, written));

    FUZZ_CHECK(profile.ReadString(section, key, "\x01") == written);
    std::size_t cut = size % (written.size() + 2);
    FUZZ_CHECK(profile.ReadString(section, key, "\x01", cut) == written.substr(0, cut));
    for (const Probe& probe : probes) {
        if (SameName(probe.section, section) && SameName(probe.key, key)) continue;
        FUZZ_CHECK(profile.ReadString(probe.section, probe.key, "\x01") ==
                   ModelRead(before, probe.section, probe.key, "\x01"));
    }

    const std::string once = profile.Text();
    profile.WriteString(section, key, value);
    FUZZ_CHECK(profile.Text() == once);
    return 0;
}
