// SPDX-License-Identifier: GPL-3.0-or-later
// The join: every page found, in directory order, into the main file.
#include "dos_services/directory_search.h"
#include "dos_services/program.h"
#include "dos_services/text_file.h"
#include "text_pager/page_names.h"
#include "text_pager/sheafer.h"
#include "text_pager/sheafer_texts.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace sheafer {
namespace {

// Every entry the search sees: a page name that is no readable regular file must stop
// the join, not go missing from it.
constexpr std::uint8_t kEveryEntry =
    dossvc::kReadOnly | dossvc::kHidden | dossvc::kSystem | dossvc::kDirectory | dossvc::kArchive;

// Fails with the error report unless path is a regular file that can be read. Opened
// without waiting, so a pipe named like a page cannot hold the join up.
void CheckReadablePage(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) dossvc::ThrowFileError("opening", path);
    struct stat st {};
    const int statError = ::fstat(fd, &st) == 0 ? 0 : errno;
    ::close(fd);
    if (statError != 0) throw dossvc::FileError(statError, "opening", path);
    if (S_ISDIR(st.st_mode)) throw dossvc::FileError(EISDIR, "opening", path);
    if (!S_ISREG(st.st_mode)) throw dossvc::FileError(EINVAL, "opening", path);
}

} // namespace

void Sheafer::CopyPage(const std::string& pageName, dossvc::TextWriter& out) {
    dossvc::TextReader page(pageName);
    page.CopyLines(std::numeric_limits<std::uint64_t>::max(), out);
    page.Close();
}

std::vector<std::string> Sheafer::FindPages() {
    // The mask ignores case and a "?" or "*" in the file's own name is a wildcard to it:
    // a found name must spell the base name and one suffix character. The main file is
    // never one of its own pages, even when it is named like one.
    dossvc::DirectorySearch search;
    std::vector<std::string> found;
    for (auto entry = search.FirstMatch(PagePattern(baseName_), kEveryEntry); entry;
         entry = search.NextMatch()) {
        const std::string path = search.DirectoryPart() + entry->name;
        if (IsPageNameOf(entry->name, baseName_) && path != mainFile_ &&
            !NamesTheSameFile(path, mainFile_))
            found.push_back(entry->name);
    }
    if (found.empty()) FailAndStop(kNoPagesFound);
    PageChoice choice = ChoosePages(found, baseName_);
    if (!choice.spellings.empty())
        FailAndStop(std::string(kTwoSpellingsStart) +
                    dossvc::Printable(search.DirectoryPart() + choice.spellings[0]) +
                    std::string(kTwoSpellingsAnd) +
                    dossvc::Printable(search.DirectoryPart() + choice.spellings[1]) +
                    std::string(kTwoSpellingsEnd));
    std::vector<std::string> pages;
    for (const std::string& name : choice.pages) {
        pages.push_back(search.DirectoryPart() + name);
        CheckReadablePage(pages.back());
    }
    return pages;
}

std::optional<PageRecord> Sheafer::JoinRecord() {
    const FoundRecord found = ReadRecord(recordPath_);
    if (!found.exists) return std::nullopt;
    if (!found.record)
        FailAndStop(std::string(kNoRecordStart) + dossvc::Printable(recordPath_) +
                    std::string(kNoRecordEnd));
    if (found.record->mainName != OwnName(mainFile_))
        RefuseRecord(kOthersPagesJoinStart, kOthersPagesJoinMiddle, *found.record);
    if (!found.record->complete)
        FailAndStop(std::string(kUnfinishedSplitStart) + dossvc::Printable(recordPath_) +
                    std::string(kUnfinishedSplitEnd));
    return found.record;
}

// Exactly the pages the record names, each there and readable.
std::vector<std::string> Sheafer::RecordedPages(const PageRecord& record) {
    std::vector<std::string> pages;
    for (std::uint64_t index = 0; index < record.pages; ++index) {
        pages.push_back(PageName(baseName_, index));
        CheckReadablePage(pages.back());
    }
    return pages;
}

int Sheafer::Join() {
    if (dossvc::PutBackInterruptedRewrite(mainFile_))
        console_.WriteLine(mainFile_ + std::string(kOldTextPutBack));
    const std::optional<PageRecord> record = JoinRecord();
    const std::vector<std::string> pages = record ? RecordedPages(*record) : FindPages();

    // The whole text goes to a temporary file first: a failed join leaves the main file
    // as it was.
    dossvc::ReplacementTextFile out(mainFile_);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        CopyPage(pages[i], out);
        if (i == 0) console_.WriteLine();
        console_.WriteLine(std::string(kAddingIn) + dossvc::Printable(pages[i]) +
                           std::string(kEllipsis));
        console_.WriteLine();
    }
    out.Commit();
    console_.WriteLine(shownMainFile_ + std::string(kRestored));
    return ClosingText();
}

} // namespace sheafer
