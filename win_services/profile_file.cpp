// SPDX-License-Identifier: GPL-3.0-or-later
#include "win_services/profile_file.h"

#include "safe_replace/replace.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace winsvc {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Folds only A to Z, so the result does not depend on the locale and bytes outside ASCII must
// match exactly.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// "[ name ]" gives "name"; anything else is no section header.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    // The first "]" closes the name and whatever follows is ignored: "[a] x" gives "a". As the
    // line starts with "[", close is at least 1 and the length below cannot wrap; "[]" gives an
    // empty name.
    std::size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

// The key name of a "key=value" line; comments and lines without "=" have none.
std::optional<std::string_view> KeyName(std::string_view line) {
    std::string_view trimmed = Trim(line);
    // A line that starts with "[" is never a key, even without a closing "]": "[a=b" is neither
    // header nor key.
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(0, eq));
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(current));
            current.clear();
            // Skips the LF of a CR LF pair so that it ends one line, not two: "a\r\n\nb" gives
            // "a", an empty line and "b".
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current.push_back(c);
        }
    }
    // A last line without an end is kept, while a text that ends in a line break gets no extra
    // empty line.
    if (!current.empty()) lines.push_back(std::move(current));
    return lines;
}

struct WholeFile {
    std::optional<std::string> bytes; // none: missing, unreadable, or no regular file
    bool tooLarge = false;
};

// The file's bytes; a missing or unreadable file, a directory, a pipe or a device has
// none, and a file past the limit is not read. Opened without waiting, so that a pipe
// named like the file cannot hold the program up.
WholeFile ReadWholeFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return {};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        std::uint64_t(st.st_size) > kProfileSizeLimit) {
        ::close(fd);
        return {std::nullopt, S_ISREG(st.st_mode)};
    }
    std::string text;
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return {};
        }
        if (n == 0) break;
        text.append(buffer, std::size_t(n));
        if (text.size() > kProfileSizeLimit) { // it grew while it was read
            ::close(fd);
            return {std::nullopt, true};
        }
    }
    ::close(fd);
    return {std::move(text), false};
}

// Where a section's lines lie: the header's index and one past its last line.
struct SectionSpan {
    std::size_t header;
    std::size_t end;
};

// Returns at the first match, which is why later sections of the same name are never looked at.
// The span runs to the next header of any name or to the end of the file: "[A]", "x=1", "", "[B]"
// gives header 0 and end 3 for A.
std::optional<SectionSpan> FindSection(const std::vector<std::string>& lines,
                                       const std::string& section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto name = SectionName(lines[i]);
        if (!name || !SameName(*name, section)) continue;
        std::size_t end = i + 1;
        while (end < lines.size() && !SectionName(lines[end]))
            ++end;
        return SectionSpan{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> FindKey(const std::vector<std::string>& lines, SectionSpan span,
                                   const std::string& key) {
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
        auto name = KeyName(lines[i]);
        if (name && SameName(*name, key)) return i;
    }
    return std::nullopt;
}

// A line break inside a value would start a new line, and perhaps a key, in the file.
std::string SingleLine(const std::string& value) {
    // Without a line break the search gives npos and the whole value stays; "a\r\nb" becomes "a".
    return value.substr(0, value.find_first_of("\r\n"));
}

} // namespace

std::string UnableToWriteText(const std::string& path) {
    return "Unable to write to " + path;
}

ProfileWriteError::ProfileWriteError(const std::string& path)
    : std::runtime_error(UnableToWriteText(path)) {}

std::string TooLargeText(const std::string& path) {
    return path + " is larger than 1 MiB: its settings are not read, and it is left as it is";
}

ProfileFile::ProfileFile(std::string path) : path_(std::move(path)) {
    WholeFile file = ReadWholeFile(path_);
    tooLarge_ = file.tooLarge;
    if (file.bytes) lines_ = SplitLines(*file.bytes);
}

ProfileRead::ProfileRead(std::string path) : profile(std::move(path)) {
    if (profile.tooLarge_) refusal = TooLargeText(profile.Path());
}

ProfileFile::ProfileFile(std::string path, std::string_view text)
    : path_(std::move(path)), lines_(SplitLines(text)) {}

std::string ProfileFile::ReadString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, std::size_t maxLength) const {
    std::string value = defaultValue;
    if (auto span = FindSection(lines_, section)) {
        if (auto at = FindKey(lines_, *span, key)) {
            const std::string& line = lines_[*at];
            // FindKey returns only lines with a "=", so the search cannot fail. Blanks after it
            // belong to the value: "a = b" reads as " b".
            value = line.substr(line.find('=') + 1);
        }
    }
    // The limit counts bytes and applies to the default as well.
    if (value.size() > maxLength) value.resize(maxLength);
    return value;
}

void ProfileFile::WriteString(const std::string& section, const std::string& key,
                              const std::string& value) {
    const std::string clean = SingleLine(value);
    auto span = FindSection(lines_, section);
    if (!span) {
        lines_.push_back("[" + section + "]");
        lines_.push_back(key + "=" + clean);
        return;
    }
    if (auto at = FindKey(lines_, *span, key)) {
        std::string& line = lines_[*at];
        // Keeps everything up to and including the first "=", so writing "new" over "Name = old"
        // gives "Name =new".
        line = line.substr(0, line.find('=') + 1) + clean;
        return;
    }
    // The end of the section is its last line that is not blank, so that blank lines
    // separating it from the next section stay where they are.
    std::size_t insertAt = span->end;
    // Stops right after the header at the latest, so a section with nothing but blank lines gets
    // its key directly below it. With "[A]", "x=1", "", "[B]" the index goes from 3 to 2 and the
    // key lands before the blank line.
    while (insertAt > span->header + 1 && Trim(lines_[insertAt - 1]).empty())
        --insertAt;
    lines_.insert(lines_.begin() + std::ptrdiff_t(insertAt), key + "=" + clean);
}

// Line ends are not remembered from reading, so a file with LF ends is saved with CR LF
// throughout.
std::string ProfileFile::Text() const {
    std::string text;
    for (const std::string& line : lines_) {
        text += line;
        text += "\r\n";
    }
    return text;
}

bool ProfileFile::Save(safereplace::FileLayer& files) const {
    if (tooLarge_) return false;
    safereplace::Options options;
    options.files = &files;
    if (safereplace::ReplaceContents(path_, Text(), options).failure)
        throw ProfileWriteError(path_);
    return true;
}

} // namespace winsvc
