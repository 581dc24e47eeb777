// SPDX-License-Identifier: GPL-3.0-or-later
// How long the editor's thread waits for one detached start (double fork, exec reported
// back through the pipe) of /bin/true, with the caller holding 0, 256 or 1024 MiB of
// touched memory: fork copies the page tables, so a large caller waits longer.
#include "win_services/program_start.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

void BM_StartDetached(benchmark::State& state) {
    const std::size_t bytes = static_cast<std::size_t>(state.range(0)) << 20;
    std::unique_ptr<char[]> resident(new char[bytes + 1]);
    std::memset(resident.get(), 1, bytes + 1); // touched, so that it is mapped
    for (auto _ : state) {
        const winsvc::StartResult result = winsvc::OpenFile("/bin/true", {}, "");
        if (!result.Started()) state.SkipWithError(result.failure.c_str());
    }
    benchmark::DoNotOptimize(resident[bytes / 2]);
}
BENCHMARK(BM_StartDetached)
    ->Arg(0)
    ->Arg(256)
    ->Arg(1024)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
