// SPDX-License-Identifier: GPL-3.0-or-later
// Quillbox: the MDI text editor. Start-up order: the command line's own options (answered
// before any window or display), the shared state (with the empty open history) comes with
// the frame, then the frame, then the error window; the message loop runs until the frame
// closes, or a termination signal ends the run once the unsaved texts are kept.
#include "editor/document/rescue_store.h"
#include "editor/shell/qt/error_window.h"
#include "editor/shell/qt/frame_window.h"
#include "editor/shell/qt/qt_input_queue.h"
#include "editor/shell/qt/quillbox_application.h"
#include "editor/shell/qt/quillbox_icon.h"
#include "editor/shell/qt/termination_signals.h"
#include "editor/shell/settings.h"
#include "editor/shell/shell_texts.h"
#include "quillbox_version.h"
#include "win_services/command_line.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    namespace text = quillbox::shell_text;
    const winsvc::CommandLine line = winsvc::ParseCommandLine(argc, argv);
    if (const auto status = winsvc::AnswerCommandLine(
            line, {text::kProgramName, QUILLBOX_VERSION, text::kUsage}, std::cout, std::cerr))
        return *status;

    // Qt sees what stands before "--" and takes its own options out of it.
    int toolkitArgc = line.toolkitArgc;
    quillbox::QuillboxApplication app(toolkitArgc, argv);
    app.setApplicationName(QString::fromLatin1(text::kAppTitle));
    app.setApplicationVersion(QString::fromLatin1(QUILLBOX_VERSION));
    app.setWindowIcon(quillbox::QuillboxIcon()); // every window's, message boxes too

    quillbox::FrameWindow::Options options;
    options.settingsPath = quillbox::SettingsFilePath(
        QCoreApplication::applicationDirPath().toStdString(), [](const char* name) {
            const char* value = std::getenv(name);
            return std::string(value ? value : "");
        });
    options.rescueFolder = quillbox::DefaultRescueFolder();
    options.programFolder = QCoreApplication::applicationDirPath().toStdString();
    for (int i = 1; i < toolkitArgc; ++i)
        options.parameters.emplace_back(argv[i]); // the bytes as given: names keep their case
    for (const std::string& name : line.afterOptions)
        options.parameters.push_back(name);

    quillbox::QtInputQueue input;
    quillbox::FrameWindow frame(std::move(options), input);
    quillbox::EndOnTerminationSignals([&frame] { frame.KeepUnsavedTexts(); },
                                      [&frame] { frame.WriteSettingsAtEnd(); });
    quillbox::ErrorWindow errorWindow;
    frame.SetErrorWindow(&errorWindow);
    frame.show();
    return app.exec();
}
