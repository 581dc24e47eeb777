// SPDX-License-Identifier: GPL-3.0-or-later
// The help-source check over a 32 KB RTF help source: topics with a context string, a
// title, keywords and a browse sequence, each with jumps and pop-ups to the others and
// one jump to a missing topic, and the reader alone over it. Aim: at most 5 ms.
#include "editor/markup/help_source_check.h"
#include "editor/markup/rtf_tokens.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr std::size_t kSize = 32 * 1024;

std::string HelpSource() {
    std::string s = "{\\rtf1\\ansi\\deff0\r\n{\\fonttbl{\\f0\\fswiss Arial;}}\r\n";
    for (int n = 0; s.size() < kSize - 300; ++n) {
        const std::string id = "topic" + std::to_string(n);
        const std::string next = "topic" + std::to_string(n + 1);
        s += "{\\super #}{\\footnote " + id + "}\r\n";
        s += "{\\super $}{\\footnote Topic number " + std::to_string(n) + "}\r\n";
        s += "{\\super K}{\\footnote " + id + "; numbers; topics}\r\n";
        s += "{\\super +}{\\footnote main:" + std::to_string(1000 + n) + "}\r\n";
        s += "\\plain\\f0\\fs20 This topic tells of {\\b one thing} and leads on to\r\n";
        s += "{\\uldb the next topic}{\\v " + next + "} or explains {\\ul a word}{\\v topic0}.\r\n";
        s += "\\par Text that runs on for a while, with a \\tab tab and an \\'e9.\\par\r\n";
        s += "\\page\r\n";
    }
    s += "}\r\n";
    return s;
}

void BM_CheckHelpSource(benchmark::State& state) {
    const std::string source = HelpSource();
    std::size_t findings = 0;
    for (auto _ : state) {
        const quillbox::HelpSourceCheck check = quillbox::CheckHelpSource(source);
        findings = check.findings.size();
        benchmark::DoNotOptimize(check);
    }
    state.counters["bytes"] = static_cast<double>(source.size());
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_CheckHelpSource)->Unit(benchmark::kMillisecond);

void BM_ReadRtfTokens(benchmark::State& state) {
    const std::string source = HelpSource();
    for (auto _ : state)
        benchmark::DoNotOptimize(quillbox::ReadRtfTokens(source));
}
BENCHMARK(BM_ReadRtfTokens)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
