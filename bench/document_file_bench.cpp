// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and safely saving a full-size (32 KB) document, and putting it into the real
// text control (offscreen).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "editor/document/document_file.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/document/rescue_store.h"

namespace {

std::string Document() {
    std::string line(70, 'w');
    std::string text;
    while (text.size() + line.size() + 1 <= quillbox::kMaxDocumentSize)
        text += line + "\n";
    return text; // LF line ends: the load normalises every one
}

std::string TempPath() {
    char tmpl[] = "/tmp/quillbox-docbench-XXXXXX";
    return std::string(::mkdtemp(tmpl)) + "/doc.txt";
}

void BM_LoadDocument(benchmark::State& state) {
    const std::string path = TempPath();
    std::ofstream(path, std::ios::binary) << Document().substr(0, 31000);
    for (auto _ : state)
        benchmark::DoNotOptimize(quillbox::LoadDocument(path));
}
BENCHMARK(BM_LoadDocument);

// Arguments: Auto Backup, and whether the file has a second name (a rewrite in place).
void BM_SaveDocument(benchmark::State& state) {
    const std::string path = TempPath();
    const std::string text = quillbox::NormaliseLineEnds(Document().substr(0, 31000));
    quillbox::RescueStore store(path + ".store");
    std::ofstream(path, std::ios::binary) << "old";
    if (state.range(1) != 0 && ::link(path.c_str(), (path + ".link").c_str()) != 0) {
        state.SkipWithError("the second link could not be made");
        return;
    }
    for (auto _ : state)
        quillbox::SaveDocument(path, text, state.range(0) != 0, store);
}
BENCHMARK(BM_SaveDocument)->ArgsProduct({{0, 1}, {0, 1}});

void BM_LoadIntoControl(benchmark::State& state) {
    quillbox::QsciTextControl control;
    const std::string text = quillbox::NormaliseLineEnds(Document().substr(0, 31000));
    for (auto _ : state)
        control.LoadText(text);
}
BENCHMARK(BM_LoadIntoControl);

} // namespace
