// SPDX-License-Identifier: GPL-3.0-or-later
// The application object "GaugitApp": counts this copy in, shows the window, runs the
// message loop, counts the copy out. SIGTERM, SIGINT and SIGHUP end the loop as closing
// the window does, so a logout still counts the copy out.
#pragma once

#include <QApplication>

namespace gaugit {

class GaugitApp : public QApplication {
    Q_OBJECT
public:
    GaugitApp(int& argc, char** argv);
    int Run();
};

} // namespace gaugit
