// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/qt/quillbox_application.h"

#include <cstdio>
#include <exception>

namespace quillbox {

// Keeps an exception thrown while an event is handled from unwinding into Qt's event loop.
// notify() runs the delivery through Deliver(), which turns a throw into a message for its hook
// and answers false; ReportError() passes that to exceptionHook_, or to stderr when none is set.
QuillboxApplication::QuillboxApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QuillboxApplication::notify(QObject* receiver, QEvent* event) {
    return Deliver([&] { return QApplication::notify(receiver, event); },
                   [this](const std::string& message) { ReportError(message); });
}

bool QuillboxApplication::Deliver(const std::function<bool()>& deliver,
                                  const ExceptionHookFn& hook) {
    try {
        return deliver();
    } catch (const std::exception& e) {
        hook(e.what());
    } catch (...) {
        hook("Unknown error");
    }
    return false;
}

void QuillboxApplication::ReportError(const std::string& message) {
    if (!exceptionHook_) {
        std::fprintf(stderr, "quillbox: %s\n", message.c_str());
        return;
    }
    // The hook may throw too; that must not leave notify() either.
    try {
        exceptionHook_(message);
    } catch (...) {
        std::fprintf(stderr, "quillbox: %s\n", message.c_str());
    }
}

} // namespace quillbox
