// SPDX-License-Identifier: GPL-3.0-or-later
// The session: what lives for one run of the editor and is never stored (modes, the
// print target, the last tool run). One instance, owned
// by the frame.
#pragma once

#include <string>

namespace quillbox {

// Where printouts go, chosen in the print set-up dialog and kept for the run: a printer
// (empty: the system's default one) or a PDF file, and the paper.
struct PrintTarget {
    std::string PrinterName;
    std::string PdfFile;     // not empty: printouts go into this file
    double PaperWidthPt = 0; // 0: the printer's own paper
    double PaperHeightPt = 0;
    bool Landscape = false;
};

struct Session {
    // Modes, shared by every editor window.
    bool AutoBackup = false;
    bool OverwriteMode = false;
    bool DirtySpaces = false;
    bool DangerMode = false;
    bool RtfSetupOn = false;    // the RTF set-up: word wrap off, Dirty Spaces on
    bool RtfSavedState = false; // word wrap was on when the RTF set-up went on

    // Files.
    int FilterIndex = 1; // the open dialog's filter for the next open

    // The tools last run, taken from the Tool Box lists when the settings are loaded.
    std::string LastToolCommand;
    std::string LastToolParams;
    std::string PrevToolCommand;
    std::string PrevToolParams;

    // Printing.
    PrintTarget Printing;
};

} // namespace quillbox
