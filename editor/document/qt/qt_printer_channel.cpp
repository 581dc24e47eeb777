// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/qt/qt_printer_channel.h"

#include <QFile>
#include <QFontMetrics>
#include <QPrinter>

#include <stdexcept>

#include "editor/core/message_text.h"
#include "editor/core/qt/qt_text.h"
#include "editor/document/print_texts.h"
#include "editor/document/qt/display_encoding.h"

namespace quillbox {

QtPrinterChannel::QtPrinterChannel(QPrinter& printer, const QFont& textFont,
                                   DisplayEncoding encoding)
    : printer_(printer), font_(textFont), encoding_(encoding) {
    font_.setPointSizeF(10.0);
}

QtPrinterChannel::~QtPrinterChannel() {
    if (painter_.isActive()) painter_.end();
}

// Fonts are drawn at a whole number of pixels: 10 points at the screen's 96 dots per inch
// come out as 13 pixels, 9.75 points. At 720 dots per inch they are 100 pixels, 10 points.
constexpr int kPrintResolution = 720;

void QtPrinterChannel::Begin() {
    printer_.setResolution(kPrintResolution);
    if (!painter_.begin(&printer_)) {
        const QString where = printer_.outputFileName().isEmpty() ? printer_.printerName()
                                                                  : printer_.outputFileName();
        throw std::runtime_error(FillIn(print_text::kPrinterFailed, ToPath(where)));
    }
    painter_.setFont(QFont(font_, painter_.device()));
    const QFontMetrics metrics = painter_.fontMetrics();
    lineHeight_ = metrics.boundingRect(QStringLiteral("Tdgq")).height();
    ascent_ = metrics.ascent();
    pageHeight_ = static_cast<int>(printer_.pageRect(QPrinter::DevicePixel).height());
}

void QtPrinterChannel::BeginPage() {
    // begin has already opened the first page; a break before it would leave a blank sheet.
    if (pages_++ > 0) printer_.newPage();
    row_ = 0;
}

void QtPrinterChannel::WriteLine(const std::string& bytes) {
    // drawText takes the baseline: with lineHeight_ 40 and ascent_ 32, row 2 goes at y = 112.
    painter_.drawText(0, row_ * lineHeight_ + ascent_, InDisplayEncoding(bytes, encoding_));
    ++row_;
}

void QtPrinterChannel::End() {
    painter_.end();
    if (printer_.printerState() == QPrinter::Error)
        throw std::runtime_error(
            FillIn(print_text::kPrinterFailed, ToPath(printer_.printerName())));
}

// A printer's job is cancelled; a PDF file, which its engine cannot take back, is removed,
// so that a cancelled printout leaves nothing behind.
void QtPrinterChannel::Abort() {
    // Aborts before ending the painter, since ending it first would complete the job.
    printer_.abort();
    if (painter_.isActive()) painter_.end();
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty())
        QFile::remove(printer_.outputFileName());
}

} // namespace quillbox
