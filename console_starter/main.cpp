// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/command_line.h"
#include "dos_services/console_window.h"
#include "dos_services/terminal_console.h"

// Runs the console window over a terminal console; its return value becomes the exit status.
int main(int argc, char** argv) {
    dossvc::TerminalConsole console;
    return dossvc::RunConsoleWindow(console, dossvc::ArgumentsOf(argc, argv));
}
