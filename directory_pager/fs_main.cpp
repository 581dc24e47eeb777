// SPDX-License-Identifier: GPL-3.0-or-later
// fs: Foliscan, the directory pager (installed as foliscan). "fs [PATH-AND-MASK]".
//
// On a terminal the listing shows in a panel of the 80 x 25 screen, page by page; when
// standard output is not a terminal the listing is written as plain text lines.

#include "directory_pager/dos_pager_system.h"
#include "directory_pager/page_flow.h"
#include "directory_pager/pager_texts.h"
#include "directory_pager/panel_screen.h"
#include "directory_pager/plain_listing.h"
#include "dos_services/command_line.h"
#include "dos_services/exit_codes.h"
#include "dos_services/program.h"
#include "dos_services/screen_ncurses.h"
#include "dos_services/terminal_console.h"

#include <clocale>
#include <memory>
#include <unistd.h>

namespace {

// The name the program was started by ("fs", or "foliscan" installed), for its messages.
std::string ProgramName(const char* argv0) {
    const std::string path = argv0 != nullptr && *argv0 != '\0' ? argv0 : "fs";
    return path.substr(path.rfind('/') + 1);
}

} // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    dossvc::TerminalConsole terminal;
    const std::string name = ProgramName(argv[0]);
    const std::vector<std::string> arguments = dossvc::ArgumentsOf(argc, argv);
    const dossvc::ParsedCommandLine parsed = dossvc::ParseCommandLine(arguments, {});
    const std::string help = foliscan::HelpText(name);
    // Answered inside a run: a help text that cannot be written ends with its error.
    std::optional<int> answered;
    const int answerCode = dossvc::RunDosProgram(terminal, [&] {
        const dossvc::ProgramTexts texts{name, foliscan::kVersion, help};
        answered = dossvc::AnswerCommonOptions(parsed, texts, terminal);
        if (!answered && parsed.line->operands.size() > 1)
            answered = dossvc::AnswerCommonOptions(
                dossvc::Refused(dossvc::ExtraOperand(parsed.line->operands[1]) +
                                std::string(foliscan::kQuoteTheMask)),
                texts, terminal);
        return answered.value_or(dossvc::kExitDone);
    });
    if (answered || answerCode != dossvc::kExitDone) return answerCode;
    const std::vector<std::string>& operands = parsed.line->operands;
    const std::string argument = operands.empty() ? std::string() : operands.front();
    foliscan::DosPagerSystem system;

    if (!terminal.OutputIsTerminal()) {
        foliscan::DescriptorOutput out(STDOUT_FILENO, std::string(dossvc::kStandardOutput));
        return dossvc::RunDosProgram(
            terminal, [&] { return foliscan::RunPlainListing(argument, system, out); });
    }

    // The screen is opened inside the run, so that an interrupt gives the terminal back.
    return dossvc::RunDosProgram(terminal, [&] {
        std::string error;
        std::unique_ptr<dossvc::NcursesScreen> display = dossvc::NcursesScreen::Open(error);
        if (!display) {
            terminal.WriteError(name + ": " + error);
            return dossvc::kExitFailure;
        }
        // Keys come from the terminal through the screen, or from standard input's bytes
        // when that is not the terminal.
        dossvc::NcursesConsole screenConsole(*display);
        dossvc::Console& console =
            terminal.InputIsTerminal() ? static_cast<dossvc::Console&>(screenConsole) : terminal;

        dossvc::ScreenCells cells;
        cells.monochrome = !display->HasColours();
        foliscan::PanelScreen panel(cells, *display);
        foliscan::PageFlow flow(panel, system, console);
        return flow.Run(argument);
    });
}
