// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of one typed character through the typing engine and the real text control, with
// word wrap on, at the end and in the middle of long wrapped paragraphs, in documents of
// about 1 KB and 32 KB, shown as UTF-8 (plain ASCII) or as Windows-1252 (the same text with
// one byte that is no UTF-8, which the control holds as UTF-8 and counts through). Nothing in
// the engine may depend on the document's size, so both sizes should cost the same.
// With word wrap off, the cost of a key typed into one long line, laid out and painted on
// a shown control each time, as on the screen. And a key typed into a page of markup,
// painted each time, with the markup in colour and without, the spelling checked and not.
#include "bench/quiet_dialogs.h"
#include "editor/core/input_queue.h"
#include "editor/core/key_handlers.h"
#include "editor/core/session.h"
#include "editor/core/settings_state.h"
#include "editor/document/clean_spaces.h"
#include "editor/document/hunspell_checker.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/document/spelling_marks.h"
#include "editor/document/typing_engine.h"
#include "editor/input/key_chain.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace quillbox;

class QuietInput : public InputQueue {
public:
    void PressKey(int, bool) override {}
    void Beep() override {}
};

// Key-downs clean the line they leave, as the key commands do; characters go through the
// engine.
class Keys : public KeyHandlers {
public:
    Keys(TextControl& control, const Session& session, TypingEngine& engine)
        : control_(control), session_(session), engine_(engine) {}
    void KeyDown(int& key, ShiftState shift) override {
        if (key >= vk::Prior && key <= vk::Down && shift == 0)
            CleanSpaces(control_, session_, false);
    }
    void KeyPress(int& ch) override { engine_.KeyPress(ch); }
    void OnKeyUp(int, ShiftState) override {}

private:
    TextControl& control_;
    const Session& session_;
    TypingEngine& engine_;
};

const std::string kWords = "the quick brown fox jumps over the lazy dog while seven "
                           "writers keep typing long paragraphs of plain text ";

const std::string kPageWords =
    "the <b>quick</b> brown fox &amp; jumps over <a href=\"next.htm\">the lazy dog</a> "
    "while seven <i class=\"note\">writers</i> keep typing <!-- a remark --> long "
    "paragraphs of &lt;plain&gt; text ";

// Paragraphs of 12 lines wrapped at column 72, a blank line between them, up to `bytes`.
std::string WrappedDocument(std::size_t bytes, const std::string& words = kWords) {
    std::string text, line;
    std::size_t word = 0;
    int lines = 0;
    while (text.size() < bytes) {
        const std::size_t end = words.find(' ', word);
        const std::string next = words.substr(word, end - word);
        word = end + 1 >= words.size() ? 0 : end + 1;
        if (line.size() + 1 + next.size() > 72) {
            text += line + "\r\n";
            line.clear();
            if (++lines % 12 == 0) text += "\r\n";
        }
        line += line.empty() ? next : " " + next;
    }
    return text + line;
}

enum Where { kAtEnd, kInMiddle };
enum Shown { kUtf8, kWindows1252 };

// The typing engine over the real control, keys entering through the key chain.
struct Typist {
    explicit Typist(bool wordWrap) {
        settings.WrdWrapOn = wordWrap;
        chain.SetHandlers(&keys);
        control.SetKeyChain(&chain);
        control.SetKeyboard(&input.Keyboard());
        control.resize(800, 600);
    }
    Settings settings;
    Session session;
    TypingState typing;
    QuietDialogs dialogs;
    QsciTextControl control;
    QuietInput input;
    KeyChain chain{control};
    TypingEngine engine{chain, settings, session, typing, dialogs, input};
    Keys keys{control, session, engine};
};

// Typing starts at the end of the text, or in the middle of a line halfway through.
void PlaceCaret(QsciTextControl& control, Where where) {
    if (where == kAtEnd) {
        control.SetSelStart(control.GetTextLength());
    } else {
        const int line = control.GetLineCount() / 2;
        control.SetSelStart(control.LineIndex(line) + 30);
    }
}

void BM_TypedCharacter(benchmark::State& bench) {
    std::string document = WrappedDocument(static_cast<std::size_t>(bench.range(0)));
    const Where where = static_cast<Where>(bench.range(1));
    if (bench.range(2) == kWindows1252) document[0] = '\xFC';

    Typist typist(true);
    QsciTextControl& control = typist.control;
    KeyChain& chain = typist.chain;

    const auto reload = [&] {
        control.LoadText(document);
        PlaceCaret(control, where);
    };
    reload();
    constexpr int kCharsPerLoad = 400; // keeps the document near its size
    std::size_t next = 0;
    int typed = 0;
    for (auto _ : bench) {
        chain.Char(static_cast<unsigned char>(kWords[next]));
        next = next + 1 == kWords.size() ? 0 : next + 1;
        if (++typed == kCharsPerLoad) {
            bench.PauseTiming();
            QCoreApplication::processEvents();
            reload();
            typed = 0;
            bench.ResumeTiming();
        }
    }
    bench.SetItemsProcessed(bench.iterations());
    bench.counters["doc_bytes"] = static_cast<double>(document.size());
}

BENCHMARK(BM_TypedCharacter)
    ->ArgNames({"bytes", "middle", "cp1252"})
    ->ArgsProduct({{1024, 31500}, {kAtEnd, kInMiddle}, {kUtf8, kWindows1252}})
    ->Unit(benchmark::kMicrosecond);

// Keys typed into a shown control, each handled with the scroll to the caret and the
// paint that follow it, the text loaded again (`reload`) every 400 keys.
void TypeShown(benchmark::State& bench, Typist& typist, const std::function<void()>& reload) {
    reload();
    constexpr int kCharsPerLoad = 400;
    std::size_t next = 0;
    int typed = 0;
    for (auto _ : bench) {
        typist.chain.Char(static_cast<unsigned char>(kWords[next]));
        QCoreApplication::processEvents(); // the scroll to the caret and the paint
        next = next + 1 == kWords.size() ? 0 : next + 1;
        if (++typed == kCharsPerLoad) {
            bench.PauseTiming();
            reload();
            typed = 0;
            bench.ResumeTiming();
        }
    }
    bench.SetItemsProcessed(bench.iterations());
}

// Word wrap off: a paragraph typed grows one line of thousands of bytes, and each key lays
// that line out again before it is painted.
void BM_TypedCharacterIntoALongLine(benchmark::State& bench) {
    std::string line;
    while (line.size() < static_cast<std::size_t>(bench.range(0)))
        line += kWords;
    const Where where = static_cast<Where>(bench.range(1));

    Typist typist(false);
    QsciTextControl& control = typist.control;
    control.show();
    const auto reload = [&] {
        control.LoadText(line);
        control.SetSelStart(where == kAtEnd ? control.GetTextLength()
                                            : control.GetTextLength() / 2);
        QCoreApplication::processEvents();
    };
    TypeShown(bench, typist, reload);
}

BENCHMARK(BM_TypedCharacterIntoALongLine)
    ->ArgNames({"bytes", "middle"})
    ->ArgsProduct({{3000, 30000}, {kAtEnd, kInMiddle}})
    ->Unit(benchmark::kMicrosecond);

// The control's squiggles of misspelt words, checked with the system's en_US dictionary.
struct Spelt : SpellingMarkSink {
    explicit Spelt(QsciTextControl& control) : control(control) {}
    void ClearMarks(int from, int to) override { control.MarkMisspelt(from, to, false); }
    void Mark(int from, int to) override { control.MarkMisspelt(from, to, true); }
    QsciTextControl& control;
    HunspellChecker checker{kSystemDictionaryFolder, "en_US", "/nonexistent/quillbox/words"};
    SpellingMarks marks{control, checker, *this};
};

// A page of markup, word wrap on, shown and painted after each key as on the screen: the
// style-needed handler runs for the lines the key changed and the rest of the view; with
// the spelling check on, the words of the lines the key changed are checked again.
void BM_TypedCharacterIntoAPage(benchmark::State& bench) {
    const std::string document =
        WrappedDocument(static_cast<std::size_t>(bench.range(0)), kPageWords);
    const Where where = static_cast<Where>(bench.range(1));

    Typist typist(true);
    QsciTextControl& control = typist.control;
    control.fileName = [] { return std::string("page.htm"); };
    control.SetMarkupColours(bench.range(2) != 0);
    std::unique_ptr<Spelt> spelt;
    if (bench.range(3) != 0) spelt = std::make_unique<Spelt>(control);
    control.show();
    const auto reload = [&] {
        control.LoadText(document);
        PlaceCaret(control, where);
        QCoreApplication::processEvents();
    };
    TypeShown(bench, typist, reload);
}

BENCHMARK(BM_TypedCharacterIntoAPage)
    ->ArgNames({"bytes", "middle", "colours", "spelling"})
    ->ArgsProduct({{31500}, {kAtEnd, kInMiddle}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
