// SPDX-License-Identifier: GPL-3.0-or-later
// The printer channel over a QPrinter: one QPainter job, a page break per page, lines
// drawn from the printable area's left edge in the editor's font at 10 points, in the
// document's display encoding.
#pragma once

#include <QFont>
#include <QPainter>

#include "editor/core/text_encoding.h"
#include "editor/document/print_channel.h"

class QPrinter;

namespace quillbox {

class QtPrinterChannel : public PrinterChannel {
public:
    // textFont: the editor window's font; the channel prints it at 10 points.
    QtPrinterChannel(QPrinter& printer, const QFont& textFont, DisplayEncoding encoding);
    ~QtPrinterChannel() override;

    void Begin() override;
    int PageHeight() const override { return pageHeight_; }
    int LineHeight() const override { return lineHeight_; }
    void BeginPage() override;
    void WriteLine(const std::string& bytes) override;
    void End() override;
    void Abort() override;

    // The font the lines are drawn in, on the printer, once the job has begun.
    QFont PrintFont() const { return painter_.font(); }

private:
    QPrinter& printer_;
    QFont font_;
    DisplayEncoding encoding_;
    QPainter painter_;
    int pageHeight_ = 0;
    int lineHeight_ = 0;
    int ascent_ = 0;
    int pages_ = 0; // pages begun
    int row_ = 0;   // lines printed on the current page
};

} // namespace quillbox
