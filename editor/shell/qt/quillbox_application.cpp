#include "editor/shell/qt/quillbox_application.h"

#include <cstdio>
#include <exception>

namespace quillbox {

QuillboxApplication::QuillboxApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QuillboxApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ReportError(e.what());
    } catch (...) {
        ReportError("Unknown error");
    }
    return false;
}

void QuillboxApplication::ReportError(const std::string& message) {
    if (!exceptionHook_) {
        std::fprintf(stderr, "quillbox: %s\n", message.c_str());
        return;
    }
    try {
        exceptionHook_(message);
    } catch (...) {
        std::fprintf(stderr, "quillbox: %s\n", message.c_str());
    }
}

} // namespace quillbox
