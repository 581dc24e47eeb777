// SPDX-License-Identifier: GPL-3.0-or-later
// The run's print target (Session::Printing) on a QPrinter, and the print set-up dialog
// that chooses it: a printer, or "Print to File (PDF)" with its file name, and the paper.
#pragma once

#include "editor/core/session.h"

class QPrinter;
class QWidget;

namespace quillbox {

// Points printer at the target: its printer or PDF file (not for a preview), its paper.
void AimPrinter(const PrintTarget& target, QPrinter& printer, bool forPreview = false);
// The target that printer is set to.
PrintTarget TargetOf(const QPrinter& printer);
// True when nothing can print yet: no printer on the system and no PDF file chosen.
bool NeedsPrintSetup(const PrintTarget& target);
// Qt's print dialog over the target; on OK the target takes the choice. True on OK.
bool RunPrintSetupDialog(QWidget* parent, PrintTarget& target);

} // namespace quillbox
