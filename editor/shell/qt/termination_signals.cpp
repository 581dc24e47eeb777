// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/qt/termination_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace quillbox {

namespace {

int wakeUp[2] = {-1, -1}; // the pipe: the signal handler writes, the event loop reads

extern "C" void WriteSignal(int signal) {
    const unsigned char number = static_cast<unsigned char>(signal);
    const int saved = errno;
    [[maybe_unused]] const auto written = ::write(wakeUp[1], &number, 1);
    errno = saved;
}

} // namespace

void EndOnTerminationSignals(std::function<void()> beforeEnd, std::function<void()> writeSettings) {
    if (::pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) return; // the signals end it at once
    auto* notifier =
        new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [beforeEnd = std::move(beforeEnd), writeSettings = std::move(writeSettings)] {
                         unsigned char number = 0;
                         if (::read(wakeUp[0], &number, 1) != 1) return;
                         beforeEnd();
                         if (number == SIGTERM || number == SIGHUP) writeSettings();
                         // No close query: what is kept for recovery stays kept.
                         std::_Exit(128 + number);
                     });
    struct sigaction action {};
    action.sa_handler = WriteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
}

} // namespace quillbox
