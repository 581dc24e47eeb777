// SPDX-License-Identifier: GPL-3.0-or-later
// Gaugit: free memory and resources, and how they changed since the last paint. --help and
// --version are answered before the application object exists, so they need no display.
#include "quillbox_version.h"
#include "resource_monitor/gaugit_texts.h"
#include "resource_monitor/qt/gaugit_app.h"
#include "win_services/command_line.h"

#include <iostream>

int main(int argc, char** argv) {
    const winsvc::CommandLine line = winsvc::ParseCommandLine(argc, argv);
    if (const auto status = winsvc::AnswerCommandLine(
            line, {gaugit::kProgramName, QUILLBOX_VERSION, gaugit::kUsage}, std::cout, std::cerr))
        return *status;

    // Qt sees what stands before "--"; Gaugit takes no names.
    int toolkitArgc = line.toolkitArgc;
    gaugit::GaugitApp app(toolkitArgc, argv);
    return app.Run();
}
