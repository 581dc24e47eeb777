// SPDX-License-Identifier: GPL-3.0-or-later
#include "word_counter/word_counter.h"

#include "dos_services/command_line.h"
#include "dos_services/exit_codes.h"
#include "dos_services/program.h"
#include "word_counter/text_counts.h"
#include "word_counter/tl_texts.h"

namespace wordcount {
namespace {

// Turns a command line into a report of three counts. Common options and refused arguments are
// answered first, then a missing file name, and only after that is a file read. The entry point
// hands this work to RunDosProgram as a callback and returns its exit code.
constexpr dossvc::OptionRule kOptions[] = {{kNoWaitOption}};
constexpr dossvc::ProgramTexts kTexts{kProgramName, kVersion, kHelp};

int Count(dossvc::Console& console, const std::vector<std::string>& arguments) {
    const dossvc::ParsedCommandLine parsed = dossvc::ParseCommandLine(arguments, kOptions);
    // An answer ends the run with its code; the dereference of parsed.line below relies on there
    // having been none.
    if (std::optional<int> answered = dossvc::AnswerCommonOptions(parsed, kTexts, console))
        return *answered;
    const dossvc::CommandLine& line = *parsed.line;
    // For "tl a b" the refusal names "b", the first operand too many.
    if (line.operands.size() > 1)
        return *dossvc::AnswerCommonOptions(dossvc::Refused(dossvc::ExtraOperand(line.operands[1])),
                                            kTexts, console);
    // A wait only where someone can press a key.
    const bool waits = !line.Find(kNoWaitOption) && console.InputIsTerminal();
    if (line.operands.empty()) {
        if (!console.InputIsTerminal()) {
            console.WriteError(kUsage);
            return dossvc::kExitFailure;
        }
        console.WriteLine(kUsage);
        if (waits) dossvc::CloseAfterAnyKey(console);
        return dossvc::kExitFailure;
    }
    const std::string& file = line.operands.front();
    // Counting finishes before the heading is written, so a file that fails to read leaves no
    // partial report.
    const TextCounts counts = CountFile(file);
    console.WriteLine(std::string(kCountsOf) + dossvc::Printable(file));
    console.WriteLine();
    console.WriteLine(std::string(kLines) + std::to_string(counts.lines));
    console.WriteLine(std::string(kWords) + std::to_string(counts.words));
    console.WriteLine(std::string(kCharacters) + std::to_string(counts.characters));
    if (waits) dossvc::CloseAfterAnyKey(console);
    return dossvc::kExitDone;
}

} // namespace

int RunWordCounter(dossvc::Console& console, const std::vector<std::string>& arguments) {
    // Count catches nothing itself: a FileError from CountFile passes through this lambda to
    // RunDosProgram.
    return dossvc::RunDosProgram(console, [&] { return Count(console, arguments); });
}

} // namespace wordcount
