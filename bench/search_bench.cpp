// SPDX-License-Identifier: GPL-3.0-or-later
// Find and Replace All on the real text control (shown offscreen) over a document of the
// full 32,758 bytes, shown as UTF-8 or as Windows-1252. Find: one search that scans the
// whole text (its only match is at the end), plain or whole word. Replace All: 2,000
// occurrences in one command, then the events it leaves, paints included; the counter
// "paints" is how many times the control's view was painted for it (aim: one).
// Aims: a find at most 1 ms, Replace All at most 20 ms.
#include "bench/quiet_dialogs.h"
#include "editor/core/input_queue.h"
#include "editor/core/settings_state.h"
#include "editor/document/document_file.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/document/search.h"
#include "editor/document/search_commands.h"

#include <QCoreApplication>
#include <QEvent>
#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace quillbox;

class SilentInput : public InputQueue {
public:
    void PressKey(int, bool) override {}
    void Beep() override {}
};

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
    int paints = 0;
};

enum Shown { kUtf8, kWindows1252 };

// Lines of words up to the document limit; `occurrences` of "cat" spread evenly among the
// words, or none; the last word "needle".
std::string Document(int occurrences, Shown shown) {
    const std::string words = "the quick brown fox jumps over the lazy dog ";
    const std::size_t size = kMaxDocumentSize - 7;
    std::string text;
    const std::size_t every = occurrences > 0 ? size / static_cast<std::size_t>(occurrences) : 0;
    int placed = 0;
    while (text.size() < size) {
        if (every && placed < occurrences &&
            text.size() >= every * static_cast<std::size_t>(placed)) {
            text += "cat ";
            ++placed;
        }
        text += words;
        if (text.size() % 70 < words.size()) text += "\r\n";
    }
    text.resize(size);
    if (shown == kWindows1252) text[0] = '\xFC';
    return text + " needle";
}

struct ShownControl {
    QsciTextControl control;
    PaintCounter counter;
    ShownControl() {
        control.resize(800, 600);
        control.show();
        control.viewport()->installEventFilter(&counter);
    }
};

void BM_Find(benchmark::State& bench) {
    const Shown shown = static_cast<Shown>(bench.range(0));
    const SearchOptions options{.wholeWord = bench.range(1) != 0};
    ShownControl c;
    c.control.LoadText(Document(0, shown));
    QCoreApplication::processEvents();
    const CaseMap& upperCase = UpperCaseMap(c.control.Display());
    for (auto _ : bench) {
        c.control.SetSelStart(0);
        if (!FindInText(c.control, "NEEDLE", options, upperCase)) bench.SkipWithError("not found");
    }
    bench.counters["doc_bytes"] = c.control.GetTextLength();
}

void BM_ReplaceAll(benchmark::State& bench) {
    const Shown shown = static_cast<Shown>(bench.range(0));
    const std::string document = Document(2000, shown);
    ShownControl c;
    Settings settings;
    QuietDialogs dialogs;
    SilentInput input;
    const SearchContext context{c.control, settings, dialogs, input, DisplayEncoding::Utf8};
    int paints = 0, runs = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        c.control.LoadText(document);
        c.control.SetSelStart(0);
        QCoreApplication::processEvents();
        c.counter.paints = 0;
        SearchContext now = context;
        now.encoding = c.control.Display();
        bench.ResumeTiming();
        ReplaceFromDialog(now, {"cat", "dog", {}, ReplaceButton::ReplaceAll});
        QCoreApplication::processEvents();
        bench.PauseTiming();
        paints += c.counter.paints;
        ++runs;
        if (c.control.GetTextBuffer().find("cat ") != std::string::npos)
            bench.SkipWithError("not all replaced");
        bench.ResumeTiming();
    }
    bench.counters["paints"] = runs ? static_cast<double>(paints) / runs : 0;
    bench.counters["doc_bytes"] = static_cast<double>(document.size());
}

BENCHMARK(BM_Find)
    ->ArgNames({"cp1252", "whole_word"})
    ->ArgsProduct({{kUtf8, kWindows1252}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplaceAll)
    ->ArgNames({"cp1252"})
    ->Args({kUtf8})
    ->Args({kWindows1252})
    ->Unit(benchmark::kMillisecond);

} // namespace
