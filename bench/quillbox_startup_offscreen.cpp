// SPDX-License-Identifier: GPL-3.0-or-later
// Quillbox's start-up as the program does it (application, frame, error window, first
// activation with the settings and the command-line file), offscreen, ending as soon as
// the first activation is done. bench/quillbox_startup.sh times the whole process.
#include "editor/shell/qt/error_window.h"
#include "editor/shell/qt/frame_window.h"
#include "editor/shell/qt/qt_input_queue.h"
#include "editor/shell/qt/quillbox_application.h"

#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    quillbox::QuillboxApplication app(argc, argv);
    quillbox::FrameWindow::Options options;
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FILE SETTINGS_FILE\n", argv[0]);
        return 2;
    }
    options.settingsPath = argv[2];
    options.parameters.emplace_back(argv[1]);
    quillbox::QtInputQueue input;
    quillbox::FrameWindow frame(std::move(options), input);
    quillbox::ErrorWindow errorWindow;
    frame.SetErrorWindow(&errorWindow);
    QObject::connect(&frame, &quillbox::FrameWindow::FirstActivationDone, &app,
                     [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); });
    frame.show();
    const int rc = app.exec();
    return frame.EditorCount() == 1 ? rc : 2;
}
