// SPDX-License-Identifier: GPL-3.0-or-later
#include "resource_monitor/qt/gaugit_app.h"

#include "resource_monitor/copy_registration.h"
#include "resource_monitor/gaugit_paths.h"
#include "resource_monitor/gaugit_texts.h"
#include "resource_monitor/linux_readings.h"
#include "resource_monitor/paint_sequence.h"
#include "resource_monitor/qt/gaugit_window.h"

#include <QSocketNotifier>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace gaugit {

namespace {

int signalPipe[2] = {-1, -1};

void OnQuitSignal(int) {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(signalPipe[1], &byte, 1);
}

void QuitOnSignals(QApplication& app) {
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QApplication::quit);
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &action, nullptr);
}

} // namespace

GaugitApp::GaugitApp(int& argc, char** argv) : QApplication(argc, argv) {
    setObjectName(kAppObjectName);
    setApplicationName(kAppObjectName);
    setApplicationDisplayName(kWindowTitle);
}

int GaugitApp::Run() {
    LinuxReadings readings;
    MonitorState state;
    state.Query = ChooseResourceQuery(readings.Version());
    // The quit handlers go in before the copy counts itself in, so that a quit signal from
    // then on ends the message loop (as soon as it runs, if the signal comes earlier) and
    // End counts the copy out; between the count-in and the handlers it would kill the copy
    // with its count still in.
    QuitOnSignals(*this);
    CopyRegistration copies(
        ChooseGaugitPlaces(applicationDirPath().toStdString(), winsvc::EnvironmentVariable));
    state.CopyLabel = copies.Label();

    GaugitWindow window(state, readings);
    // For the start-up benchmark: end the run once the first paint is on the screen.
    if (std::getenv("GAUGIT_QUIT_AFTER_FIRST_PAINT"))
        connect(&window, &GaugitWindow::painted, this, &QApplication::quit, Qt::QueuedConnection);
    window.show();
    const int rc = exec();
    copies.End();
    return rc;
}

} // namespace gaugit
