// SPDX-License-Identifier: GPL-3.0-or-later
// What the live HTML preview costs on a 32 KB page, offscreen: the line marks alone, one
// drawing again (marks, the display's text, Qt's parse and whole layout, the scroll place
// put back, the marks found) and the same with the view painted. A key with the preview
// open only restarts its timer: the drawing waits for the pause.
#include "bench/quiet_dialogs.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/shell/page_preview.h"
#include "editor/shell/qt/html_preview.h"

#include <QApplication>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace quillbox;

class NoStarts : public ProgramStarter {
public:
    StartOutcome Start(const ProgramStart&) override { return {}; }
    std::optional<std::string> FindCommand(const std::string&) const override {
        return std::nullopt;
    }
};

class NoErrors : public ErrorReporter {
public:
    void ShowError(const std::string&) override {}
};

// A hand-written page of about 32 KB: headings, paragraphs with inline markup and links,
// lists, a table, references, and images that are missing or remote.
std::string Page(std::size_t size) {
    std::string page =
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\r\n<html><head>\r\n"
        "<title>A page</title>\r\n<style>p { margin: 4px } .n { color: navy }</style>\r\n"
        "</head><body>\r\n";
    for (int section = 0; page.size() < size; ++section) {
        const std::string n = std::to_string(section);
        page += "<h2><a name=\"s" + n + "\">Section " + n + "</a></h2>\r\n";
        page += "<p>Some <b>bold</b> and <i>italic</i> words with a <a href=\"page" + n +
                ".htm\">link</a>,\r\nan &eacute; and &amp; reference, and a line that goes on\r\n"
                "for a while so that it wraps in the view.</p>\r\n";
        page += "<ul>\r\n<li>one item</li>\r\n<li class=\"n\">another item</li>\r\n</ul>\r\n";
        page += "<table border=1><tr><td>cell " + n +
                "</td><td>cell</td></tr>\r\n"
                "<tr><td>cell</td><td><img src=\"missing" +
                n +
                ".png\" width=16 height=16></td></tr>"
                "</table>\r\n";
        page += "<p><img src=\"http://example.org/" + n + ".gif\"> remote image</p>\r\n";
    }
    return page + "</body></html>\r\n";
}

std::string Page32K() {
    return Page(32000);
}

void BM_MarkLines32KB(benchmark::State& state) {
    const std::string page = Page32K();
    for (auto _ : state)
        benchmark::DoNotOptimize(MarkLines(page));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_MarkLines32KB)->Unit(benchmark::kMicrosecond);

struct Previewed {
    Previewed() {
        control.LoadText(Page32K());
        preview = new HtmlPreviewWindow(control,
                                        {[] { return std::string(); },
                                         [] { return std::string("page.htm"); }, starter,
                                         [](const std::string&) {}, dialogs, errors},
                                        &holder);
        preview->show();
        QApplication::processEvents();
        QScrollBar* bar = preview->browser->verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
    }
    NoStarts starter;
    QuietDialogs dialogs;
    NoErrors errors;
    QWidget holder;
    QsciTextControl control{&holder};
    HtmlPreviewWindow* preview = nullptr;
};

void BM_PreviewRender32KB(benchmark::State& state) {
    Previewed p;
    for (auto _ : state)
        p.preview->Render();
}
BENCHMARK(BM_PreviewRender32KB)->Unit(benchmark::kMillisecond);

void BM_PreviewRenderAndPaint32KB(benchmark::State& state) {
    Previewed p;
    for (auto _ : state) {
        p.preview->Render();
        p.preview->browser->viewport()->repaint();
    }
}
BENCHMARK(BM_PreviewRenderAndPaint32KB)->Unit(benchmark::kMillisecond);

// A typed letter at a page's end, with the preview open (1) and without (0): the open
// preview adds only the restart of its timer to the edit.
void BM_TypedLetter(benchmark::State& state) {
    Previewed p;
    if (state.range(0) == 0) p.preview->close();
    QApplication::processEvents();
    // Half the page, so that thousands of letters fit before it is loaded again.
    p.control.LoadText(Page(16000));
    p.control.SetSelStart(p.control.GetTextLength());
    for (auto _ : state) {
        p.control.TypeText("x");
        if (p.control.GetTextLength() > 32000) {
            state.PauseTiming();
            p.control.LoadText(Page(16000));
            p.control.SetSelStart(p.control.GetTextLength());
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_TypedLetter)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
