// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of the spelling check with the system's en_US dictionary on the real text control:
// the whole check of a 32 KB document as it opens (plain text, a page, an RTF help source;
// the checker fresh, its answers not yet known), and one typed character in the middle of
// it with the check off and on, whose difference is the re-check of the words the key
// changed.
#include "editor/document/hunspell_checker.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/document/spelling_marks.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace quillbox;

// The control's squiggles, as an editor window sets them.
class Squiggles : public SpellingMarkSink {
public:
    explicit Squiggles(QsciTextControl& control) : control_(control) {}
    void ClearMarks(int from, int to) override { control_.MarkMisspelt(from, to, false); }
    void Mark(int from, int to) override { control_.MarkMisspelt(from, to, true); }

private:
    QsciTextControl& control_;
};

// Prose of many words, a few misspelt, with the markup of its kind, in lines of about 72
// bytes and paragraphs of eight lines, up to 32,000 bytes. With `unique` each word is made
// another one (and mostly misspelt) by letters after it: no answer is known beforehand.
std::string Document(DocumentKind kind, bool unique = false) {
    static const char* const kWords[] = {
        "the",       "writers",    "of",       "help",       "texts",       "expect",  "their",
        "spelling",  "checked",    "while",    "they",       "type",        "recieve", "paragraphs",
        "about",     "editors",    "markup",   "language",   "documents",   "teh",     "quickly",
        "separate",  "definately", "window",   "keyboard",   "columns",     "wrapped", "cafe",
        "beautiful", "necessary",  "occurred", "government", "environment", "seperate"};
    const bool html = kind == DocumentKind::Html;
    const bool rtf = kind == DocumentKind::Rtf;
    std::string text = html  ? "<html><head><title>Help</title></head><body>\r\n"
                       : rtf ? "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\r\n"
                             : "";
    std::string line;
    std::size_t word = 0;
    int lines = 0;
    while (text.size() < 32000) {
        std::string next = kWords[word % std::size(kWords)];
        for (std::size_t n = word; unique && n > 0; n /= 26)
            next += static_cast<char>('a' + n % 26);
        if (word % 7 == 3) next = html ? "<b>" + next + "</b>" : rtf ? "{\\b " + next + "}" : next;
        if (word % 11 == 5) next = html ? "caf&eacute;" : rtf ? "caf\\'e9" : next;
        ++word;
        if (line.size() + 1 + next.size() > 72) {
            text += line + (rtf ? "\\par\r\n" : "\r\n");
            line.clear();
            if (++lines % 8 == 0) text += html ? "<p class=\"body text\">\r\n" : "\r\n";
        }
        line += line.empty() ? next : " " + next;
    }
    return text + line + (html ? "</body></html>" : rtf ? "}" : "");
}

bool HaveDictionary() {
    return std::filesystem::exists(std::string(kSystemDictionaryFolder) + "/en_US.dic");
}

std::unique_ptr<HunspellChecker> EnglishChecker() {
    return std::make_unique<HunspellChecker>(kSystemDictionaryFolder, "en_US",
                                             "/nonexistent/quillbox/words");
}

void BM_WholeCheck(benchmark::State& bench) {
    if (!HaveDictionary()) {
        bench.SkipWithError("hunspell-en-us is not installed");
        return;
    }
    const auto kind = static_cast<DocumentKind>(bench.range(0));
    const bool unique = bench.range(1) != 0;
    QsciTextControl control;
    control.fileName = [kind] {
        return std::string(kind == DocumentKind::Html  ? "help.htm"
                           : kind == DocumentKind::Rtf ? "help.rtf"
                                                       : "help.txt");
    };
    const std::string document = Document(kind, unique);
    control.LoadText(document);
    Squiggles squiggles(control);
    for (auto _ : bench) {
        bench.PauseTiming();
        auto checker = EnglishChecker();
        bench.ResumeTiming();
        SpellingMarks marks(control, *checker, squiggles);
        benchmark::DoNotOptimize(&marks);
    }
    bench.counters["doc_bytes"] = static_cast<double>(document.size());
}

BENCHMARK(BM_WholeCheck)
    ->ArgNames({"kind", "unique"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}}) // html, rtf, plain
    ->Unit(benchmark::kMillisecond);

// One character typed in the middle of a word halfway through the page, then taken back
// every other key, so that the text keeps its size.
void BM_TypedWithSpelling(benchmark::State& bench) {
    if (!HaveDictionary()) {
        bench.SkipWithError("hunspell-en-us is not installed");
        return;
    }
    const bool spelling = bench.range(0) != 0;
    QsciTextControl control;
    control.fileName = [] { return std::string("help.htm"); };
    control.LoadText(Document(DocumentKind::Html));
    Squiggles squiggles(control);
    auto checker = EnglishChecker();
    std::unique_ptr<SpellingMarks> marks;
    if (spelling) marks = std::make_unique<SpellingMarks>(control, *checker, squiggles);
    const int line = control.GetLineCount() / 2;
    const int at = control.LineIndex(line) + 22;
    bool typed = false;
    for (auto _ : bench) {
        if (typed)
            control.ReplaceRange(at, at + 1, "");
        else
            control.ReplaceRange(at, at, "x");
        typed = !typed;
    }
    bench.SetItemsProcessed(bench.iterations());
}

BENCHMARK(BM_TypedWithSpelling)
    ->ArgName("spelling")
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMicrosecond);

} // namespace
