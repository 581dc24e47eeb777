// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/command_line.h"
#include "dos_services/terminal_console.h"
#include "word_counter/word_counter.h"

// Runs the word counter on a terminal console; its result becomes the process's exit code.
int main(int argc, char** argv) {
    dossvc::TerminalConsole console;
    return wordcount::RunWordCounter(console, dossvc::ArgumentsOf(argc, argv));
}
