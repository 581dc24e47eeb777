// SPDX-License-Identifier: GPL-3.0-or-later
// Check HTML over a page of 32 KB: libtidy's parse and the findings placed at their byte
// columns. A sound page (no finding), and one with a fault in every tenth paragraph (an
// image without "alt", after a tab and an "é"), in UTF-8 and in Windows-1252.
// Aim: at most 50 ms a check.
#include "editor/markup/html_check.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace quillbox;

std::string Page(bool faults, DisplayEncoding display) {
    const std::string e = display == DisplayEncoding::Utf8 ? "\xC3\xA9" : "\xE9";
    std::string page = "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<title>A page</title>\r\n"
                       "</head>\r\n<body>\r\n<h1>A page</h1>\r\n";
    const std::string tail = "</body>\r\n</html>\r\n";
    for (int n = 0; page.size() + tail.size() < 32000; ++n) {
        page += "<p>\tThe caf" + e + " <b>opens</b> at <i>nine</i>, and the " +
                "<a href=\"menu.htm\">menu</a> changes daily.";
        if (faults && n % 10 == 0) page += " <img src=\"cup.png\">";
        page += "</p>\r\n";
    }
    return page + tail;
}

void CheckPage(benchmark::State& state, bool faults, DisplayEncoding display) {
    const std::string page = Page(faults, display);
    std::size_t found = 0;
    for (auto _ : state) {
        const auto findings = CheckHtml(page, display);
        found = findings.size();
        benchmark::DoNotOptimize(findings.data());
    }
    state.counters["bytes"] = static_cast<double>(page.size());
    state.counters["findings"] = static_cast<double>(found);
}

BENCHMARK_CAPTURE(CheckPage, sound_utf8, false, DisplayEncoding::Utf8)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CheckPage, faults_utf8, true, DisplayEncoding::Utf8)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CheckPage, faults_windows1252, true, DisplayEncoding::Windows1252)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
