// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/command_line.h"
#include "dos_services/terminal_console.h"
#include "text_pager/sheafer.h"

// Gives the program a terminal console and returns the run's result as exit code.
int main(int argc, char** argv) {
    dossvc::TerminalConsole console;
    return sheafer::RunSheafer(console, dossvc::ArgumentsOf(argc, argv));
}
