// SPDX-License-Identifier: GPL-3.0-or-later
// What an open list of findings costs an edit: a letter typed and taken back at the start
// of a 32 KB text on the real control (shown offscreen), with no list and with a list of
// 0, 30 or 300 findings spread over the text that follows every edit, and a line end
// typed and taken back, which moves every finding's line and retexts the list.
#include "editor/document/qt/findings_window.h"
#include "editor/document/qt/qsci_text_control.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace quillbox;

std::string Text() {
    std::string text;
    while (text.size() < 32000)
        text += "<p>\tThe caf\xC3\xA9 opens at nine, and the menu changes daily.</p>\r\n";
    return text;
}

void EditWithList(benchmark::State& state, const char* typed) {
    const int count = static_cast<int>(state.range(0)); // -1: no list
    QsciTextControl control;
    control.LoadText(Text());
    control.show();
    std::unique_ptr<FindingsWindow> window;
    if (count >= 0) {
        window = std::make_unique<FindingsWindow>(control, [](int) {});
        std::vector<Finding> findings;
        const int lines = control.GetLineCount() - 1;
        for (int i = 0; i < count; ++i)
            findings.push_back({1 + i * lines / count, 5, "Warning: a finding"});
        window->Show("Check", findings);
    }
    const int length = static_cast<int>(std::string(typed).size());
    for (auto _ : state) {
        control.ReplaceRange(0, 0, typed);
        control.ReplaceRange(0, length, "");
    }
}

void TypeALetter(benchmark::State& state) {
    EditWithList(state, "x");
}
void TypeALineEnd(benchmark::State& state) {
    EditWithList(state, "\r\n");
}

BENCHMARK(TypeALetter)->Arg(-1)->Arg(0)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(TypeALineEnd)->Arg(-1)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

} // namespace
