// SPDX-License-Identifier: GPL-3.0-or-later
// The printer as the print layout sees it: one job of pages, each a column of text lines
// one line height apart from the left edge of the printable area, in the printer font
// (the editor's font at 10 points). The Qt implementation prints through QPrinter; tests
// record the lines.
#pragma once

#include <string>

namespace quillbox {

class PrinterChannel {
public:
    virtual ~PrinterChannel() = default;
    // Opens the job. A printer that cannot start throws, ending the command.
    virtual void Begin() = 0;
    // Measures, valid after Begin, in device units: the printable height of a page and
    // the printed height of the text "Tdgq".
    virtual int PageHeight() const = 0;
    virtual int LineHeight() const = 0;
    // Starts the next page; the first call starts the first page.
    virtual void BeginPage() = 0;
    // Prints one line (the document's bytes) under the last one of the page.
    virtual void WriteLine(const std::string& bytes) = 0;
    // Ends the job: its pages print.
    virtual void End() = 0;
    // Abandons the job: nothing of it prints.
    virtual void Abort() = 0;
};

} // namespace quillbox
