// SPDX-License-Identifier: GPL-3.0-or-later
// Sheafer: cuts a text file into page files of at most a chosen number of lines, and
// joins such pages back into the whole file. Talks to the user through the console only.
#pragma once

#include "dos_services/console.h"
#include "dos_services/file_bytes.h"
#include "text_pager/page_record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dossvc {
class TextWriter;
}

namespace sheafer {

class Sheafer {
public:
    explicit Sheafer(dossvc::Console& console) : console_(console) {}

    // One run with the program's arguments (the command line after the program's name);
    // returns the exit code (a failing file operation ends it with FileError, a stop with
    // ProgramStop: run it inside dossvc::RunDosProgram).
    int Run(const std::vector<std::string>& arguments);

private:
    int AskAndRun(const std::string& argument);
    void TakeMainFile(const std::string& argument);
    // pageSize: the --split option's value; none asks for it.
    int Split(const std::optional<std::string>& pageSize);
    int Join();
    void Measure(std::uint64_t size);
    std::uint64_t AskPageSize();
    [[nodiscard]] std::uint64_t GivenPageSize(const std::string& pageSize);
    std::string TooManyPagesText() const;
    void WritePages(std::uint64_t maxLines);
    void RefuseIfMainFileIsAPage(std::uint64_t maxLines);
    std::vector<std::string> FindPages();
    // The record beside the pages: the split takes over its own earlier one (giving its
    // page count, 0 for none) and refuses another file's; the join takes its own finished
    // one (none: no record) and refuses any other.
    std::uint64_t TakeOverRecord();
    std::optional<PageRecord> JoinRecord();
    void WriteRecord(const PageRecord& record);
    [[noreturn]] void RefuseRecord(std::string_view start, std::string_view middle,
                                   const PageRecord& other);
    std::vector<std::string> RecordedPages(const PageRecord& record);
    void RemovePagesPast(std::uint64_t pages, std::uint64_t earlierPages);
    void CopyPage(const std::string& pageName, dossvc::TextWriter& out);
    [[noreturn]] void FailAndStop(std::string_view message, int exitCode = 1);
    int ClosingText();
    void WaitForAnyKey();

    dossvc::Console& console_;
    bool asks_ = true; // false for --split and --join: no question, no wait for a key
    std::string mainFile_;
    std::string baseName_;
    std::string recordPath_;
    std::string shownMainFile_; // as it is shown: control bytes as "?"
    std::uint64_t bytesRead_ = 0;
    std::uint64_t lineCount_ = 0;
    std::optional<dossvc::FileStamp> mainStamp_; // the main file as measured
};

// "Lines per page X refused: ...", for a page size of the command line.
std::string RefusedPageSizeText(std::string_view pageSize);

// Whether both paths name one file (the same device and inode, links followed).
bool NamesTheSameFile(const std::string& a, const std::string& b);

// The whole program: the run inside dossvc::RunDosProgram, the exit code.
int RunSheafer(dossvc::Console& console, const std::vector<std::string>& arguments);

} // namespace sheafer
