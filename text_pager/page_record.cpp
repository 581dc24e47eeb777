// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_pager/page_record.h"

#include "dos_services/program.h"
#include "text_pager/page_names.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sheafer {
namespace {

// Builds the path and text of a page record and reads one back from disk. ReadRecord opens and
// bounds the file, then ParseRecord eats the text from the front with Take, in the order
// RecordText writes it. A departure from that layout gives no record instead of a partial one, so
// RecordText and ParseRecord must change together.
constexpr std::string_view kFirstLine = "Sheafer pages\n";
constexpr std::string_view kPagesKey = "pages: ";
constexpr std::string_view kComplete = "state: complete\n";
constexpr std::string_view kIncomplete = "state: incomplete\n";
constexpr std::string_view kFileKey = "file: "; // the name runs to the last line end
constexpr std::string_view kRecordEnding = ".sheafer";
constexpr std::size_t kLargestRecord = 64 << 10;

// Leaves text untouched on a mismatch, which lets ParseRecord try the complete state first and
// then the incomplete one.
bool Take(std::string_view& text, std::string_view part) {
    if (!text.starts_with(part)) return false;
    text.remove_prefix(part.size());
    return true;
}

} // namespace

std::string OwnName(const std::string& path) {
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path is the name.
    return path.substr(path.rfind('/') + 1);
}

std::string RecordPath(const std::string& baseName) {
    // For docs/book nameStart is 5, giving docs/.book.sheafer.
    const std::size_t nameStart = baseName.rfind('/') + 1;
    return baseName.substr(0, nameStart) + "." + baseName.substr(nameStart) +
           std::string(kRecordEnding);
}

std::string RecordText(const PageRecord& record) {
    return std::string(kFirstLine) + std::string(kPagesKey) + std::to_string(record.pages) + "\n" +
           std::string(record.complete ? kComplete : kIncomplete) + std::string(kFileKey) +
           record.mainName + "\n";
}

std::optional<PageRecord> ParseRecord(std::string_view text) {
    PageRecord record;
    if (!Take(text, kFirstLine) || !Take(text, kPagesKey)) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), record.pages);
    // The upper bound keeps page indexes counted from this number inside kPageSuffixes.
    if (error != std::errc() || record.pages == 0 || record.pages > kMaxPages) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    if (!Take(text, "\n")) return std::nullopt;
    if (Take(text, kComplete))
        record.complete = true;
    else if (!Take(text, kIncomplete))
        return std::nullopt;
    if (!Take(text, kFileKey) || !text.ends_with('\n')) return std::nullopt;
    // Only the final line end is dropped, so a name that itself holds line ends survives the round
    // trip.
    record.mainName = std::string(text.substr(0, text.size() - 1));
    if (record.mainName.empty() || record.mainName.find('/') != std::string::npos)
        return std::nullopt;
    return record;
}

FoundRecord ReadRecord(const std::string& path) {
    // O_NOFOLLOW makes a link fail with ELOOP, and O_NONBLOCK lets a pipe without a writer open at
    // once, for the file type test below to turn down.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return {};
        if (errno == ELOOP) return {true, std::nullopt}; // a link is no record
        dossvc::ThrowFileError("opening", path);
    }
    struct stat st {};
    std::string text;
    // The size is tested before the buffer is made, so a huge file costs no memory.
    bool readable = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                    static_cast<std::uint64_t>(st.st_size) <= kLargestRecord;
    if (readable) {
        text.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        // A file that shrank while being read comes up short and counts as no record.
        readable = got == text.size();
    }
    ::close(fd);
    return {true, readable ? ParseRecord(text) : std::nullopt};
}

} // namespace sheafer
