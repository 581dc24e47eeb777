// SPDX-License-Identifier: GPL-3.0-or-later
// Printing a document of about 32 KB into a PDF file, as Print does: the page layout over
// the real text control and the QPrinter channel, from the job's start to the closed
// file. Lines of 70 characters, so that no question stops it. Aim: at most 300 ms.
#include "bench/quiet_dialogs.h"
#include "editor/document/print_layout.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/document/qt/qt_printer_channel.h"
#include "tests/editor/support/quiet_input.h"

#include <QPrinter>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace quillbox;

void BM_PrintToPdf(benchmark::State& bench) {
    std::string document;
    const std::string line(70, 'x');
    while (document.size() + line.size() + 2 <= 32000)
        document += line + "\r\n";
    QsciTextControl control;
    control.LoadText(document);
    QuietDialogs dialogs;
    testing::QuietInput input;
    std::string folder = (std::filesystem::temp_directory_path() / "print-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        bench.SkipWithError("no temporary folder");
        return;
    }
    const QString pdf = QString::fromStdString(folder + "/out.pdf");
    for (auto _ : bench) {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QtPrinterChannel channel(printer, control.font(), control.Display());
        PrintText({control, channel, dialogs, input}, "/home/ann/book.txt", PrintMode::Print);
    }
    bench.counters["doc_bytes"] = static_cast<double>(document.size());
    bench.counters["pdf_bytes"] =
        static_cast<double>(std::filesystem::file_size(pdf.toStdString()));
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_PrintToPdf)->Unit(benchmark::kMillisecond);

} // namespace
