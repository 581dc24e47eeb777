// SPDX-License-Identifier: GPL-3.0-or-later
// The main of every benchmark that needs Qt's widgets: an application on the offscreen
// platform (unless QT_QPA_PLATFORM names another), then the registered benchmarks.
#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
