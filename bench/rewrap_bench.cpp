// SPDX-License-Identifier: GPL-3.0-or-later
// Re-wrap Paragraph on a ragged paragraph of 4 KB (lines of 30 to 70 columns, an
// indented second line) in the middle of a 32 KB document, wrapped at column 72: the
// new bytes worked out alone, as plain text and as a page (which also looks for PRE
// through the whole text), and the whole command on the real text control offscreen
// (the text read out, one replacement in one undo step, the caret placed), undone after
// each run outside the measure.
#include <benchmark/benchmark.h>

#include <string>

#include "editor/core/session.h"
#include "editor/core/settings_state.h"
#include "editor/document/document_file.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/document/rewrap.h"

namespace {

using namespace quillbox;

constexpr std::size_t kParagraphBytes = 4096;

// Words of 2 to 9 letters, broken into lines whose lengths go round 30..70.
std::string RaggedParagraph() {
    std::string paragraph, line = "  ";
    int word = 0, width = 30;
    while (paragraph.size() + line.size() < kParagraphBytes) {
        const int letters = 2 + (word * 7) % 8;
        if (static_cast<int>(line.size()) + 1 + letters > width) {
            paragraph += line + "\r\n";
            line = "    ";
            width = 30 + (width * 13) % 41;
        } else if (line.size() > 4) {
            line += ' ';
        }
        line += std::string(static_cast<std::size_t>(letters), static_cast<char>('a' + word % 26));
        ++word;
    }
    return paragraph + line;
}

// Filler paragraphs before and after the ragged one, to 32 KB; the caret's offset in `at`.
std::string Document(int& at) {
    const std::string filler = "Some words of a paragraph that is wrapped already.\r\n\r\n";
    std::string before, after;
    const std::size_t room = kMaxDocumentSize - kParagraphBytes - 64;
    while (before.size() + after.size() + 2 * filler.size() < room) {
        before += filler;
        after += filler;
    }
    at = static_cast<int>(before.size() + kParagraphBytes / 2);
    return before + RaggedParagraph() + "\r\n\r\n" + after;
}

void RewrapTextAs(benchmark::State& state, DocumentKind kind) {
    int at = 0;
    const std::string text = Document(at);
    const RewrapRules rules{72, false, kind};
    for (auto _ : state) {
        RewrapEdit edit = RewrapText(text, at, at, rules);
        benchmark::DoNotOptimize(edit);
    }
    const RewrapEdit edit = RewrapText(text, at, at, rules);
    if (edit.to - edit.from < static_cast<int>(kParagraphBytes) - 8)
        state.SkipWithError("the paragraph was not found whole");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (edit.to - edit.from));
}

void BM_RewrapTextPlain(benchmark::State& state) {
    RewrapTextAs(state, DocumentKind::Other);
}
BENCHMARK(BM_RewrapTextPlain)->Unit(benchmark::kMicrosecond);

void BM_RewrapTextPage(benchmark::State& state) {
    RewrapTextAs(state, DocumentKind::Html);
}
BENCHMARK(BM_RewrapTextPage)->Unit(benchmark::kMicrosecond);

void BM_RewrapParagraphOnTheControl(benchmark::State& state) {
    int at = 0;
    const std::string text = Document(at);
    QsciTextControl control;
    control.LoadText(text);
    Settings settings;
    settings.LineEndColumn = 72;
    Session session;
    for (auto _ : state) {
        control.SetSelStart(at);
        if (RewrapParagraph(control, settings, session) != RewrapOutcome::Rewrapped) {
            state.SkipWithError("nothing was re-wrapped");
            break;
        }
        state.PauseTiming();
        control.UndoLast();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RewrapParagraphOnTheControl)->Unit(benchmark::kMicrosecond);

} // namespace
