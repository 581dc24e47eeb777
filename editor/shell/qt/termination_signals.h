// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM, SIGHUP and SIGINT (a session that ends, a closed terminal, Ctrl+C) end the
// program, but only once the unsaved texts are safe: the handler runs in the event loop
// (a pipe written by the signal handler wakes it), and the program ends with 128 + the
// signal's number after it returns. SIGTERM and SIGHUP end a session as an exit would, so
// they also write the settings; Ctrl+C does not.
#pragma once

#include <functional>

namespace quillbox {

// Installs the handlers; before ending the program, beforeEnd runs in the event loop,
// then for SIGTERM and SIGHUP writeSettings. Call once, after the application object exists.
void EndOnTerminationSignals(std::function<void()> beforeEnd, std::function<void()> writeSettings);

} // namespace quillbox
