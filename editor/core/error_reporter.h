// SPDX-License-Identifier: GPL-3.0-or-later
// The boundary between the editor's handlers and the window system: a failure a handler
// does not trap ends that handler and is shown in the error window; it never travels on
// into the event loop, which could not tell whose it was.
#pragma once

#include <exception>
#include <string>

namespace quillbox {

class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;
    // Shows the message in the error window; the program goes on.
    virtual void ShowError(const std::string& message) = 0;
};

// Runs handler; an exception it throws is shown through errors. True when the handler ran
// to its end.
template <class Handler> bool RunReported(ErrorReporter& errors, Handler&& handler) noexcept {
    try {
        try {
            handler();
            return true;
        } catch (const std::exception& e) {
            errors.ShowError(e.what());
        } catch (...) {
            errors.ShowError("Unknown error");
        }
    } catch (...) {
        // Showing the error failed as well; nothing more can be done here.
    }
    return false;
}

} // namespace quillbox
