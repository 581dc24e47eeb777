// SPDX-License-Identifier: GPL-3.0-or-later
// The application object. Every exception that escapes an event or command handler is
// caught here, handed to the exception hook and dropped: the failed operation is
// abandoned and the program goes on. No exception ever crosses Qt.
#pragma once

#include <QApplication>
#include <functional>
#include <string>

namespace quillbox {

class QuillboxApplication : public QApplication {
    Q_OBJECT
public:
    QuillboxApplication(int& argc, char** argv);

    using ExceptionHookFn = std::function<void(const std::string& message)>;
    void SetExceptionHook(ExceptionHookFn hook) { exceptionHook_ = std::move(hook); }

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs deliver; an exception escaping it goes to hook with its message, and the
    // answer is then false (not handled).
    static bool Deliver(const std::function<bool()>& deliver, const ExceptionHookFn& hook);

    // Shows an error as an escaped exception would be shown.
    void ReportError(const std::string& message);

private:
    ExceptionHookFn exceptionHook_;
};

} // namespace quillbox
