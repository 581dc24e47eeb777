// Profile files: the reader and one write.
//
// The input is the file's bytes followed by up to four NUL-separated fields, counted from
// the end: section, key, value and a second key ("TEXT\0S\0K\0V\0K2"; with fewer NULs the
// fields that are missing are empty). The section and keys are made names a program could
// use (no line break, "]" or "=", no blank at either end, a key not starting with ";" or
// "["); the value is taken as it is, line breaks included.
//
// Checked: the text reads back line for line; after the write only the written line has
// changed (a key line rewritten in its section, or a line added to its section after its
// last line that is not blank, or the section and line added at the end); the key reads
// back the value cut at its first line break; other keys read as before; a second equal
// write changes nothing.
#include "tests/fuzz/fuzz_check.h"
#include "win_services/profile_file.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Lines end at CR LF, a lone CR or a lone LF; a last line without an end is a line too.
Lines SplitLines(std::string_view text) {
    Lines lines;
    std::string line;
    bool open = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            open = false;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
            open = true;
        }
    }
    if (open) lines.push_back(line);
    return lines;
}

std::string CrLfText(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string Trimmed(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return std::string(s);
}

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

// The header name of the section that line number at lies in, if any.
std::optional<std::string> SectionOf(const Lines& lines, std::size_t at) {
    for (std::size_t i = at + 1; i-- > 0;)
        if (auto name = HeaderName(lines[i])) return name;
    return std::nullopt;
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

    // Keys whose reading the write must leave alone: the second key, the key in another
    // section, and the key names of the text's first lines, in the section they stand in
    // and in the written section.
    std::vector<Probe> probes = {{section, otherKey}, {otherKey, key}};
    for (std::size_t i = 0; i < before.size() && i < 32; ++i) {
        std::size_t eq = before[i].find('=');
        if (eq == std::string::npos) continue;
        std::string name = CleanName(before[i].substr(0, eq), true);
        probes.push_back({section, name});
        if (auto header = SectionOf(before, i)) probes.push_back({*header, name});
    }
    std::vector<std::string> readBefore;
    for (const Probe& probe : probes)
        readBefore.push_back(profile.ReadString(probe.section, probe.key, "\x01"));

    profile.WriteString(section, key, value);
    const Lines after = SplitLines(profile.Text());

    // The lines that differ: what is left between the common start and the common end.
    std::size_t same = 0;
    while (same < before.size() && same < after.size() && before[same] == after[same])
        ++same;
    std::size_t sameEnd = 0;
    while (sameEnd < before.size() - same && sameEnd < after.size() - same &&
           before[before.size() - 1 - sameEnd] == after[after.size() - 1 - sameEnd])
        ++sameEnd;
    const std::size_t removed = before.size() - same - sameEnd;
    const std::size_t added = after.size() - same - sameEnd;
    const std::string keyLine = key + "=" + written;

    if (after.size() == before.size() + 2) {
        // A new section at the end: no header of that name was there.
        FUZZ_CHECK(removed == 0 && added == 2 && same == before.size());
        FUZZ_CHECK(after[same] == "[" + section + "]" && after[same + 1] == keyLine);
        for (const std::string& line : before) {
            auto header = HeaderName(line);
            FUZZ_CHECK(!header || !SameName(*header, section));
        }
    } else if (after.size() == before.size() + 1) {
        // A new key in its section, after the section's last line that is not blank.
        FUZZ_CHECK(removed == 0 && added == 1 && after[same] == keyLine);
        auto header = SectionOf(after, same);
        FUZZ_CHECK(header && SameName(*header, section));
        for (std::size_t i = same + 1; i < after.size() && !HeaderName(after[i]); ++i)
            FUZZ_CHECK(Trimmed(after[i]).empty());
    } else {
        // An existing key line: its name as it was, the new value after the first "=".
        FUZZ_CHECK(after.size() == before.size() && removed == added && removed <= 1);
        if (removed == 1) {
            const std::string& old = before[same];
            std::size_t eq = old.find('=');
            FUZZ_CHECK(eq != std::string::npos && after[same] == old.substr(0, eq + 1) + written);
            FUZZ_CHECK(SameName(CleanName(old.substr(0, eq), true), key));
            auto header = SectionOf(after, same);
            FUZZ_CHECK(header && SameName(*header, section));
        }
    }

    FUZZ_CHECK(profile.ReadString(section, key, "\x01") == written);
    std::size_t cut = size % (written.size() + 2);
    FUZZ_CHECK(profile.ReadString(section, key, "\x01", cut) == written.substr(0, cut));
    for (std::size_t i = 0; i < probes.size(); ++i) {
        if (SameName(probes[i].section, section) && SameName(probes[i].key, key)) continue;
        FUZZ_CHECK(profile.ReadString(probes[i].section, probes[i].key, "\x01") == readBefore[i]);
    }

    const std::string once = profile.Text();
    profile.WriteString(section, key, value);
    FUZZ_CHECK(profile.Text() == once);
    return 0;
}
