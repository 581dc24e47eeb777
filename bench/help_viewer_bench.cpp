// SPDX-License-Identifier: GPL-3.0-or-later
// What F1 costs: the shipped help file read and parsed, the keyword search of one letter,
// and the whole request on the real help viewer offscreen (find the file, read, parse,
// lay the keyboard map out in the page).
#include "editor/shell/help_file.h"
#include "editor/shell/qt/help_viewer.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

const std::string kHelpFile = QUILLBOX_HELP_FILE;

void BM_ParseShippedHelpFile(benchmark::State& state) {
    const quillbox::HelpFileBytes read = quillbox::ReadHelpFileBytes(kHelpFile);
    if (!read.read) return state.SkipWithError(read.error.c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(quillbox::ParseHelpFile(read.bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * read.bytes.size()));
}
BENCHMARK(BM_ParseShippedHelpFile)->Unit(benchmark::kMicrosecond);

void BM_KeywordsStartingWithOneLetter(benchmark::State& state) {
    const quillbox::HelpFile file =
        quillbox::ParseHelpFile(quillbox::ReadHelpFileBytes(kHelpFile).bytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(quillbox::KeywordsStartingWith(file, "s"));
}
BENCHMARK(BM_KeywordsStartingWithOneLetter)->Unit(benchmark::kMicrosecond);

void BM_F1ShowsTheKeyboardMap(benchmark::State& state) {
    quillbox::HelpViewer viewer([] { return kHelpFile; });
    for (auto _ : state) {
        viewer.ShowTopicWithKeyword(quillbox::kKeyboardMapKeyword);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_F1ShowsTheKeyboardMap)->Unit(benchmark::kMillisecond);

} // namespace
