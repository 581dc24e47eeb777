// Quillbox: the MDI text editor. Start-up order: the shared state (with the empty open
// history) comes with the frame, then the frame, then the error window; the message
// loop runs until the frame closes.
#include "editor/document/rescue_store.h"
#include "editor/shell/qt/error_window.h"
#include "editor/shell/qt/frame_window.h"
#include "editor/shell/qt/qt_input_queue.h"
#include "editor/shell/qt/quillbox_application.h"
#include "editor/shell/settings.h"
#include "editor/shell/shell_texts.h"

#include <cstdlib>

int main(int argc, char** argv) {
    quillbox::QuillboxApplication app(argc, argv); // takes Qt's own options out of argv
    app.setApplicationName(QString::fromLatin1(quillbox::shell_text::kAppTitle));

    quillbox::FrameWindow::Options options;
    options.settingsPath = quillbox::SettingsFilePath(
        QCoreApplication::applicationDirPath().toStdString(), [](const char* name) {
            const char* value = std::getenv(name);
            return std::string(value ? value : "");
        });
    options.rescueFolder = quillbox::DefaultRescueFolder();
    for (int i = 1; i < argc; ++i)
        options.parameters.emplace_back(argv[i]); // the bytes as given: names keep their case

    quillbox::QtInputQueue input;
    quillbox::FrameWindow frame(std::move(options), input);
    quillbox::ErrorWindow errorWindow;
    frame.SetErrorWindow(&errorWindow);
    frame.show();
    return app.exec();
}
