// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping an unsaved 32 KB text for recovery. The snapshot is what the editor's thread
// pays each time a copy is due (aim: at most 0.2 ms): the text out of the real text control
// (offscreen), just after an edit in its middle, and the request handed to the writer. The
// write is what the writer's thread pays: the copy replaced whole and flushed, in a folder
// on the same disk as the default store (/tmp here; pass --benchmark_filter to pick).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <unistd.h>

#include "editor/document/document_file.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/document/recovery_writer.h"
#include "editor/document/rescue_store.h"

namespace {

std::string Text32K() {
    const std::string line(70, 'w');
    std::string text;
    while (text.size() + line.size() + 2 <= quillbox::kMaxDocumentSize)
        text += line + "\r\n";
    return text;
}

// Takes the requests and writes nothing, so that the worker does not stand in the measure.
class NoCopies : public quillbox::UnsavedCopies {
public:
    quillbox::KeepOutcome Keep(int, const std::string&, std::string_view,
                               quillbox::LineEnds) override {
        return {true, {}};
    }
    void Drop(int) override {}
};

void BM_RecoverySnapshot(benchmark::State& state) {
    quillbox::QsciTextControl control;
    control.LoadText(Text32K());
    NoCopies copies;
    quillbox::RecoveryWriter writer(copies);
    const int slot = writer.NewSlot();
    const std::string name = "/home/someone/notes/a document.txt";
    const int middle = control.GetTextLength() / 2;
    bool typed = false;
    for (auto _ : state) {
        state.PauseTiming(); // a key typed in the middle: the snapshot meets the gap there
        control.SetSelStart(middle);
        control.SetSelLength(1);
        control.ReplaceSelection(typed ? "x" : "y");
        typed = !typed;
        state.ResumeTiming();
        if (control.Modified()) writer.Keep(slot, name, control.GetTextBuffer());
    }
    writer.WaitUntilIdle();
    if (!control.Modified()) state.SkipWithError("the text was never modified");
}
BENCHMARK(BM_RecoverySnapshot)->Unit(benchmark::kMicrosecond);

void BM_RecoveryWrite(benchmark::State& state) {
    char folder[] = "/tmp/quillbox-recoverybench-XXXXXX";
    if (!::mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::string text = Text32K();
    {
        quillbox::RescueStore store(std::string(folder) + "/quillbox");
        for (auto _ : state) {
            text[0] = char('a' + state.iterations() % 26);
            if (!store.Keep(1, "/home/someone/notes/a document.txt", text))
                state.SkipWithError("the copy could not be written");
        }
        store.Drop(1);
    }
    ::rmdir((std::string(folder) + "/quillbox").c_str());
    ::rmdir(folder);
}
BENCHMARK(BM_RecoveryWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
