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

constexpr dossvc::OptionRule kOptions[] = {{kSplitOption, 2}, {kJoinOption, 1}};
constexpr dossvc::ProgramTexts kTexts{kProgramName, kVersion, kHelp};

} // namespace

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
    const dossvc::CommandLine& line = *parsed.line;
    if (const dossvc::GivenOption* split = line.Find(kSplitOption)) {
        asks_ = false;
        TakeMainFile(split->values[1]);
        return Split(split->values[0]);
    }
    if (const dossvc::GivenOption* join = line.Find(kJoinOption)) {
        asks_ = false;
        TakeMainFile(join->values[0]);
        return Join();
    }
    return AskAndRun(line.plainArguments.empty() ? std::string() : line.plainArguments.front());
}

void Sheafer::TakeMainFile(const std::string& argument) {
    mainFile_ = dossvc::ExpandPath(argument);
    baseName_ = BaseNameOf(mainFile_);
}

int Sheafer::AskAndRun(const std::string& argument) {
    console_.ClearScreen();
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

    int action = 0;
    while (action != 's' && action != 'j') {
        console_.WriteLine(std::string(kAskActionStart) + mainFile_ + std::string(kAskActionEnd));
        console_.WriteLine();
        console_.WriteLine(kAskActionRejoin);
        console_.WriteLine();
        console_.WriteText(kAskActionKeys);
        action = dossvc::GetAnswerKey(console_);
        console_.WriteLine();
        console_.WriteLine();
    }
    return action == 's' ? Split(std::nullopt) : Join();
}

void Sheafer::WaitForAnyKey() {
    if (asks_) dossvc::WaitForAnyKey(console_);
}

void Sheafer::FailAndStop(std::string_view message) {
    console_.WriteLine(message);
    if (asks_) {
        console_.WriteLine();
        console_.WriteText(kPressAnyKey);
        WaitForAnyKey();
        console_.WriteLine();
    }
    dossvc::StopProgram(dossvc::kExitFailure);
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
    Sheafer sheafer(console);
    return dossvc::RunDosProgram(console, [&] { return sheafer.Run(arguments); });
}

} // namespace sheafer
