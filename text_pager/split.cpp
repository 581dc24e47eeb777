// SPDX-License-Identifier: GPL-3.0-or-later
// The split: measure the main file, ask for the page size, write the pages.
#include "dos_services/directory_search.h"
#include "dos_services/exit_codes.h"
#include "dos_services/interrupts.h"
#include "dos_services/program.h"
#include "dos_services/text_file.h"
#include "text_pager/page_names.h"
#include "text_pager/sheafer.h"
#include "text_pager/sheafer_texts.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace sheafer {
namespace {

std::string ProgressLine(std::uint64_t bytes, std::uint64_t size) {
    std::uint64_t percent = size == 0 ? 100 : bytes * 100 / size;
    return "\r" + std::to_string(bytes) + " bytes, " + std::to_string(percent) + "%";
}

// A message and the empty line after it, written at once: one write a message for the
// many blocks of a large file.
std::string MessageAndEmptyLine(std::string_view message) {
    return std::string(message) + "\n\n";
}

} // namespace

int Sheafer::Split(const std::optional<std::string>& pageSize) {
    // Normal, read-only and archive files only; hidden and system files and directories
    // are not found. The exact name is looked up, as the user gave it.
    std::optional<dossvc::DirEntry> entry = dossvc::EntryForPath(mainFile_);
    struct stat target {}; // what a link leads to: a broken one leads nowhere
    const int lookupError = ::stat(mainFile_.c_str(), &target) == 0 ? 0 : errno;
    if (lookupError != 0) entry.reset();
    if (!entry || !dossvc::AttributesMatch(entry->attributes, dossvc::kArchive)) {
        // The Part's line, then what failed on the error stream.
        std::string reason(kNotARegularFile);
        int exitCode = dossvc::kExitFailure;
        if (!entry) {
            reason = std::strerror(lookupError);
            exitCode = dossvc::ExitCodeOfFileError(lookupError);
        } else if (!(entry->attributes & (dossvc::kDirectory | dossvc::kSystem))) {
            reason = kHiddenFile;
        }
        console_.WriteError(std::string(kProgramName) + ": " + shownMainFile_ + ": " + reason);
        FailAndStop(kMainFileNotFound, exitCode);
    }
    // Another file's pages are refused before the file is read.
    const std::uint64_t earlierPages = TakeOverRecord();

    Measure(entry->size);
    console_.WriteLine(std::string(kBytesRead) + std::to_string(bytesRead_));
    console_.WriteLine();
    console_.WriteLine(std::string(kThereAre) + std::to_string(lineCount_) + std::string(kLinesIn) +
                       shownMainFile_);
    console_.WriteLine();
    if (lineCount_ > kMaxSplitLines)
        FailAndStop(std::string(kTooLargeStart) + std::to_string(kMaxSplitLines) +
                    std::string(kTooLargeEnd));

    std::uint64_t maxLines = pageSize ? GivenPageSize(*pageSize) : AskPageSize();
    RefuseIfMainFileIsAPage(maxLines);
    // The record says "incomplete" until the last page is whole, so a split that stops
    // half-way is never joined; it counts the earlier split's pages too, so a later split
    // still removes them.
    const std::uint64_t pages = PagesNeeded(lineCount_, maxLines);
    const std::string ownName = OwnName(mainFile_);
    WriteRecord({ownName, std::max(pages, earlierPages), false});
    WritePages(maxLines);
    RemovePagesPast(pages, earlierPages);
    WriteRecord({ownName, pages, true});
    return ClosingText();
}

std::uint64_t Sheafer::TakeOverRecord() {
    const FoundRecord found = ReadRecord(recordPath_);
    if (!found.exists) return 0; // no record: pages of an older version or made by hand
    if (!found.record)
        FailAndStop(std::string(kNoRecordStart) + dossvc::Printable(recordPath_) +
                    std::string(kNoRecordEnd));
    if (found.record->mainName != OwnName(mainFile_))
        RefuseRecord(kOthersPagesSplitStart, kOthersPagesSplitMiddle, *found.record);
    return found.record->pages;
}

void Sheafer::WriteRecord(const PageRecord& record) {
    dossvc::ReplacementTextFile out(recordPath_);
    out.WritePart(RecordText(record));
    out.Commit();
}

// The pages of this file's earlier, longer split past this split's last page.
void Sheafer::RemovePagesPast(std::uint64_t pages, std::uint64_t earlierPages) {
    for (std::uint64_t index = pages; index < earlierPages; ++index) {
        const std::string page = PageName(baseName_, index);
        if (::unlink(page.c_str()) != 0 && errno != ENOENT)
            dossvc::ThrowFileError("removing", page);
    }
}

void Sheafer::Measure(std::uint64_t size) {
    dossvc::RawReader raw(mainFile_);
    mainStamp_ = raw.Stamp();
    if (mainStamp_) size = mainStamp_->size; // the file as opened, not as found
    dossvc::LineCounter counter;
    // On a terminal a large file must not flood the screen: the messages show once and
    // a progress line is rewritten in place. An empty file has no block to read.
    const bool inPlace = console_.OutputIsTerminal() && size > 0;
    if (inPlace) {
        console_.WriteLine(kReadingBytes);
        console_.WriteLine();
        console_.WriteLine(kCountingLines);
        console_.WriteLine();
    }
    std::uint64_t remaining = size;
    std::uint64_t shownPercent = 101;
    while (remaining > 0) {
        std::size_t block = remaining < kMeasureBlock ? remaining : kMeasureBlock;
        remaining -= block;
        if (!inPlace) console_.WriteText(MessageAndEmptyLine(kReadingBytes));
        // The block is counted where it lies (the reader's buffer), without a copy.
        std::size_t got = 0;
        for (std::string_view part; got < block && !(part = raw.ReadView(block - got)).empty();
             got += part.size())
            counter.Feed(part);
        bytesRead_ += got;
        if (!inPlace) console_.WriteText(MessageAndEmptyLine(kCountingLines));
        if (inPlace) {
            std::uint64_t percent = bytesRead_ * 100 / size;
            if (percent != shownPercent || remaining == 0) {
                console_.WriteText(ProgressLine(bytesRead_, size));
                shownPercent = percent;
            }
        }
        if (got < block) break;
    }
    // The count is the file's as it still is, or the run ends with FileChanged.
    raw.CheckUnchanged();
    if (inPlace) {
        console_.WriteLine();
        console_.WriteLine();
    }
    lineCount_ = counter.Lines();
    raw.Close();
}

std::string Sheafer::TooManyPagesText() const {
    return std::string(kTooManyPagesStart) + std::to_string(kMaxPages) +
           std::string(kTooManyPagesMiddle) + std::to_string(SmallestFittingSize(lineCount_)) + ".";
}

std::uint64_t Sheafer::AskPageSize() {
    console_.WriteText(kEnterMaxLines);
    for (;;) {
        std::string answer = dossvc::ReadAnswerLine(console_, kAnswerDigits);
        AnswerCheck check = CheckAnswer(answer, lineCount_);
        if (check.verdict == AnswerVerdict::Taken) return check.maxLines;
        if (check.verdict == AnswerVerdict::TooManyPages) console_.WriteLine(TooManyPagesText());
        console_.WriteText(kReenterMaxLines);
    }
}

// The page size of the command line, under the answer's rules; a refused one ends the run.
std::uint64_t Sheafer::GivenPageSize(const std::string& pageSize) {
    AnswerCheck check = IsWellFormedAnswer(pageSize) ? CheckAnswer(pageSize, lineCount_)
                                                     : AnswerCheck{AnswerVerdict::Refused};
    if (check.verdict == AnswerVerdict::Taken) return check.maxLines;
    if (check.verdict == AnswerVerdict::TooManyPages) FailAndStop(TooManyPagesText());
    FailAndStop(RefusedPageSizeText(pageSize));
}

std::string RefusedPageSizeText(std::string_view pageSize) {
    return std::string(kRefusedPageSizeStart) + std::string(pageSize) +
           std::string(kRefusedPageSizeEnd);
}

// A main file named like one of its own pages would be emptied by the split.
void Sheafer::RefuseIfMainFileIsAPage(std::uint64_t maxLines) {
    std::uint64_t pages = PagesNeeded(lineCount_, maxLines);
    for (std::size_t index = 0; index < pages; ++index) {
        std::string page = PageName(baseName_, index);
        if (page == mainFile_ || NamesTheSameFile(page, mainFile_))
            FailAndStop(std::string(kOwnPageStart) + shownMainFile_ + std::string(kOwnPageEnd));
    }
}

void Sheafer::WritePages(std::uint64_t maxLines) {
    dossvc::TextReader text(mainFile_);
    // The pages are cut by the count of the measured file: the same file, unchanged.
    if (text.Stamp() != mainStamp_) throw dossvc::FileChanged(mainFile_);
    std::uint64_t linesWritten = 0;
    std::size_t index = 0;
    do {
        std::string pageName = PageName(baseName_, index++);
        // The page being written goes if the run stops before it is whole (a failure or
        // an interrupt); the pages before it stay.
        std::optional<dossvc::TextWriter> page;
        std::optional<dossvc::FileInProgress> making;
        {
            dossvc::InterruptsHeld held;
            page.emplace(pageName, dossvc::TextWriter::Mode::Create);
            making.emplace(pageName);
        }
        console_.WriteLine();
        console_.WriteLine(std::string(kWriting) + dossvc::Printable(pageName) +
                           std::string(kEllipsis));
        if (lineCount_ - linesWritten < maxLines) maxLines = lineCount_ - linesWritten;
        // The counted lines are there: fewer only in a file that changed since.
        if (text.CopyLines(maxLines, *page) < maxLines) throw dossvc::FileChanged(mainFile_);
        linesWritten += maxLines;
        // A page is kept only when the file did not change while it was copied.
        text.CheckUnchanged();
        page->Close();
        making->Keep();
    } while (linesWritten != lineCount_);
    text.Close();
}

} // namespace sheafer
