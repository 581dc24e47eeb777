// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_pager/sheafer.h"

#include "dos_services/command_line.h"
#include "dos_services/dos_info.h"
#include "dos_services/exit_codes.h"
#include "dos_services/program.h"
#include "text_pager/page_names.h"
#include "text_pager/sheafer_texts.h"

#include <sys/stat.h>

namespace sheafer {

using dossvc::Console;

namespace {

// Takes the command line to a split or a join and holds the ways a run ends. RunSheafer wraps Run,
// which goes straight to Split or Join when an option is given and otherwise lets AskAndRun ask.
// TakeMainFile must come before either, because it fills the path members they and RefuseRecord
// read. The shared asks_ flag decides whether ending messages wait for a key, so Run clears it
// before the first step that can fail under an option.
constexpr dossvc::OptionRule kOptions[] = {{kSplitOption, true}, {kJoinOption, false}};
constexpr dossvc::ProgramTexts kTexts{kProgramName, kVersion, kHelp};

} // namespace

// A path that cannot be looked up, such as a page not yet written, counts as a different file.
bool NamesTheSameFile(const std::string& a, const std::string& b) {
    struct stat x {};
    struct stat y {};
    return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev &&
           x.st_ino == y.st_ino;
}

int Sheafer::Run(const std::vector<std::string>& arguments) {
    const dossvc::ParsedCommandLine parsed = dossvc::ParseCommandLine(arguments, kOptions);
    if (std::optional<int> answered = dossvc::AnswerCommonOptions(parsed, kTexts, console_))
        return *answered;
    // Reached only when nothing was answered above, so parsed.line is relied on to hold a value.
    const dossvc::CommandLine& line = *parsed.line;
    const dossvc::GivenOption* split = line.Find(kSplitOption);
    const dossvc::GivenOption* join = line.Find(kJoinOption);
    // Sends a refusal down the same path as the parser's own, so both look alike; the dereference
    // relies on a refusal giving an exit code.
    auto refuse = [&](std::string refusal) {
        return *dossvc::AnswerCommonOptions(dossvc::Refused(std::move(refusal)), kTexts, console_);
    };
    if (split && join) return refuse(std::string(kSplitOrJoin));
    if (line.operands.size() > 1) return refuse(dossvc::ExtraOperand(line.operands[1]));
    // An empty operand is treated like a missing one: refused with an option, answered with the
    // usage without.
    const std::string file = line.operands.empty() ? std::string() : line.operands.front();
    if (file == dossvc::kStandardInput) return refuse(std::string(kNoStandardInput));
    if ((split || join) && file.empty())
        return refuse("option " + (split ? split->name : join->name) + " needs a FILE");
    if (split) {
        asks_ = false;
        // A malformed number is refused before the file is looked at.
        if (!IsWellFormedAnswer(split->value)) FailAndStop(RefusedPageSizeText(split->value));
        TakeMainFile(file);
        return Split(split->value);
    }
    if (join) {
        asks_ = false;
        TakeMainFile(file);
        return Join();
    }
    return AskAndRun(file);
}

// The four members are derived from one path and must be set together. Printable's result is for
// messages only; file operations use mainFile_.
void Sheafer::TakeMainFile(const std::string& argument) {
    mainFile_ = dossvc::ExpandPath(argument);
    baseName_ = BaseNameOf(mainFile_);
    recordPath_ = RecordPath(baseName_);
    shownMainFile_ = dossvc::Printable(mainFile_);
}

void Sheafer::RefuseRecord(std::string_view start, std::string_view middle,
                           const PageRecord& other) {
    // The record holds a bare name, so the main file's folder is put before it: docs/ for
    // docs/book.md, nothing for a path without a slash.
    const std::string folder = mainFile_.substr(0, mainFile_.rfind('/') + 1);
    FailAndStop(std::string(start) + shownMainFile_ + std::string(middle) +
                dossvc::Printable(folder + other.mainName) + std::string(kRecordedIn) +
                dossvc::Printable(recordPath_) + std::string(kRecordedInEnd));
}

int Sheafer::AskAndRun(const std::string& argument) {
    console_.ClearScreen();
    if (argument.empty() && !console_.InputIsTerminal()) {
        // No one to press a key: the usage is an error, without a wait.
        console_.WriteError(kUsage);
        return dossvc::kExitFailure;
    }
    if (argument.empty()) {
        console_.WriteLine(kUsage);
        console_.WriteLine();
        console_.WriteText(kPressAnyKey);
        WaitForAnyKey();
        console_.WriteLine();
        return dossvc::kExitFailure;
    }
    TakeMainFile(argument);
    console_.WriteLine();
    console_.WriteLine();
    console_.WriteLine(kTitle);
    console_.WriteLine(kPurpose);
    console_.WriteLine();
    console_.WriteLine();

    // Zero is neither answer, so the question is put at least once and again after any other key.
    int action = 0;
    while (action != 's' && action != 'j') {
        console_.WriteLine(std::string(kAskActionStart) + shownMainFile_ +
                           std::string(kAskActionEnd));
        console_.WriteLine();
        console_.WriteLine(kAskActionRejoin);
        console_.WriteLine();
        console_.WriteText(kAskActionKeys);
        action = dossvc::GetAnswerKey(console_);
        console_.WriteLine();
        console_.WriteLine();
    }
    // No page size makes Split ask for one.
    return action == 's' ? Split(std::nullopt) : Join();
}

void Sheafer::WaitForAnyKey() {
    // The qualifier is needed: inside the class the plain name finds this member.
    if (asks_) dossvc::WaitForAnyKey(console_);
}

// Callers count on not coming back: GivenPageSize, for one, ends in this call with no return after
// it.
void Sheafer::FailAndStop(std::string_view message, int exitCode) {
    console_.WriteLine(message);
    if (asks_) {
        console_.WriteLine();
        console_.WriteText(kPressAnyKey);
        WaitForAnyKey();
        console_.WriteLine();
    }
    dossvc::StopProgram(exitCode);
}

int Sheafer::ClosingText() {
    console_.WriteLine();
    for (std::string_view line : kClosing)
        console_.WriteLine(line);
    if (asks_) {
        console_.WriteLine();
        console_.WriteText(kPressAnyKey);
        WaitForAnyKey();
        console_.WriteLine();
    }
    return dossvc::kExitDone;
}

int RunSheafer(Console& console, const std::vector<std::string>& arguments) {
    // A new object for the run, so the counts start at zero and asks_ at true.
    Sheafer sheafer(console);
    return dossvc::RunDosProgram(console, [&] { return sheafer.Run(arguments); });
}

} // namespace sheafer
