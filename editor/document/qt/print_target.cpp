// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/qt/print_target.h"
#include "editor/core/qt/on_screen.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "editor/core/qt/qt_text.h"

namespace quillbox {

// Carries a print target to a QPrinter and back: AimPrinter writes the target's fields into a
// printer, and TargetOf reads them out. RunPrintSetupDialog joins the two around Qt's print
// dialog, so the caller's target changes only when the dialog is accepted. Paper sizes are in
// points both ways, and an empty name or a size not above zero leaves the printer's own setting.
void AimPrinter(const PrintTarget& target, QPrinter& printer, bool forPreview) {
    if (!target.PrinterName.empty()) printer.setPrinterName(FromPath(target.PrinterName));
    if (!forPreview && !target.PdfFile.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(FromPath(target.PdfFile));
    }
    if (target.PaperWidthPt > 0 && target.PaperHeightPt > 0)
        printer.setPageSize(
            QPageSize(QSizeF(target.PaperWidthPt, target.PaperHeightPt), QPageSize::Point));
    printer.setPageOrientation(target.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

PrintTarget TargetOf(const QPrinter& printer) {
    PrintTarget target;
    // One name is filled, in a fresh target, so choosing a printer does not carry over an earlier
    // PDF file.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        target.PdfFile = ToPath(printer.outputFileName());
    else
        target.PrinterName = ToPath(printer.printerName());
    // This size does not depend on the orientation: A4 landscape gives 595 by 842 with Landscape
    // true, not 842 by 595, so AimPrinter can set both without turning the paper twice.
    const QSizeF paper = printer.pageLayout().pageSize().size(QPageSize::Point);
    target.PaperWidthPt = paper.width();
    target.PaperHeightPt = paper.height();
    target.Landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    return target;
}

bool NeedsPrintSetup(const PrintTarget& target) {
    return target.PdfFile.empty() && QPrinterInfo::availablePrinterNames().isEmpty();
}

bool RunPrintSetupDialog(QWidget* parent, PrintTarget& target) {
    QPrinter printer;
    AimPrinter(target, printer);
    QPrintDialog dialog(&printer, parent);
    KeepOnFrameScreen(&dialog);
    // Choosing where and on what paper; the range and copies are not this dialog's.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted) return false;
    target = TargetOf(printer);
    return true;
}

} // namespace quillbox
