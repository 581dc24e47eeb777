// SPDX-License-Identifier: GPL-3.0-or-later
// The printout of a document: its text or the selected passage as plain lines on pages of
// P lines, P being the page height in printer lines less 8, each page under a header with
// the file name (and the page number when there are several pages), every line behind a
// margin of seven blanks. A line over 84 characters stops the printout with a question:
// break it in the document, print a note in its place, or cancel the printout.
#pragma once

#include <string>
#include <vector>

#include "editor/core/dialog_service.h"
#include "editor/core/input_queue.h"
#include "editor/core/text_control.h"
#include "editor/document/print_channel.h"

namespace quillbox {

// The longest line that prints without the question.
inline constexpr int kPrintLineMax = 84;

// Print asks its questions and may change the document; Preview asks nothing, changes
// nothing and prints every long line as the answer No would.
enum class PrintMode { Print, Preview };

enum class PrintOutcome { Printed, Cancelled };

// P: the lines of text a page holds, at least 1 (a page too small for nine printer lines
// still prints one line on each page).
int LinesPerPage(int pageHeight, int lineHeight);

// The numbers of lines on each page of a printout of n lines, p to a page: one page when
// n <= p (an empty printout too).
std::vector<int> PagePlan(int n, int p);

// The header's text: the margin, the page number and two blanks when numbered, the name.
std::string PrintHeader(int page, bool numbered, const std::string& fileName);

struct PrintServices {
    TextControl& control;
    PrinterChannel& channel;
    DialogService& dialogs;
    InputQueue& input; // the beep before the long-line question
};

// Prints control's text, or its selection after the user agreed to print it, into the
// channel as one job.
PrintOutcome PrintText(const PrintServices& services, const std::string& fileName, PrintMode mode);

} // namespace quillbox
