// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of one paint: the real readings of this machine, and the paint sequence itself
// on a canvas that draws nothing.
#include "resource_monitor/linux_readings.h"
#include "resource_monitor/paint_sequence.h"

#include <benchmark/benchmark.h>

namespace {

class NullCanvas : public gaugit::Canvas {
public:
    void SetTextColor(gaugit::Rgb) override {}
    void TextOut(int, int, const std::string& text) override {
        benchmark::DoNotOptimize(text.data());
    }
    void DrawIcon(int, int) override {}
};

void BM_GaugitPaintWithRealReadings(benchmark::State& bench) {
    gaugit::LinuxReadings readings;
    gaugit::MonitorState state;
    state.CopyLabel = "          [Copy #1]";
    NullCanvas canvas;
    for (auto _ : bench) {
        gaugit::Paint(state, canvas, readings);
        state.PaintCount = 1; // keep the second-paint display
    }
}
BENCHMARK(BM_GaugitPaintWithRealReadings);

void BM_GaugitReadings(benchmark::State& bench) {
    gaugit::LinuxReadings readings;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(readings.FreeMemoryKB());
        benchmark::DoNotOptimize(readings.FreeSystemResources(gaugit::ResourceKind::Gdi));
        benchmark::DoNotOptimize(readings.FreeSystemResources(gaugit::ResourceKind::User));
    }
}
BENCHMARK(BM_GaugitReadings);

} // namespace

BENCHMARK_MAIN();
