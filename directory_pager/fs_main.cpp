// fs: Foliscan, the directory pager. "fs [PATH-AND-MASK]".
//
// On a terminal the listing shows in a panel of the 80 x 25 screen, page by page; when
// standard output is not a terminal the listing is written as plain text lines.

#include "directory_pager/dos_pager_system.h"
#include "directory_pager/page_flow.h"
#include "directory_pager/panel_screen.h"
#include "directory_pager/plain_listing.h"
#include "dos_services/program.h"
#include "dos_services/screen_ncurses.h"
#include "dos_services/terminal_console.h"

#include <clocale>
#include <memory>
#include <unistd.h>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    const std::string argument = dossvc::ProgramArgument(argc, argv);
    foliscan::DosPagerSystem system;
    dossvc::TerminalConsole terminal;

    if (!terminal.OutputIsTerminal()) {
        foliscan::DescriptorOutput out(STDOUT_FILENO, "standard output");
        return dossvc::RunDosProgram(
            terminal, [&] { return foliscan::RunPlainListing(argument, system, out); });
    }

    std::string error;
    std::unique_ptr<dossvc::NcursesScreen> display = dossvc::NcursesScreen::Open(error);
    if (!display) {
        terminal.WriteError("fs: " + error);
        return 1;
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
    const int code = dossvc::RunDosProgram(console, [&] { return flow.Run(argument); });
    display->Close();
    return code;
}
