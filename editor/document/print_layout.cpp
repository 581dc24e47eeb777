// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/print_layout.h"

#include <algorithm>

#include "editor/core/message_text.h"
#include "editor/document/print_lines.h"
#include "editor/document/print_texts.h"

namespace quillbox {

// Turns a document's text or selection into one print job, pausing at long lines for the user's
// decision. PrintText starts the job, measures the page, and has PagePlan divide the lines into
// pages before it prints the first one. It then walks document lines and plan together. A break
// changes both the document and the rest of the plan, so the loop keeps track of the lines added
// so far and of the line the last break made. The job finishes with End when everything printed,
// or with Abort when the user cancels at a long line.
int LinesPerPage(int pageHeight, int lineHeight) {
    // A line height of zero would divide by zero below, so it counts as a page of one line.
    if (lineHeight <= 0) return 1;
    // The division drops a partial line: a height of 1000 with lines of 15 gives 66, less 8 is 58.
    // The lower bound of 1 also matters to PagePlan and GrowPlan, whose loops would not end with p
    // at 0.
    return std::max(pageHeight / lineHeight - 8, 1);
}

// With n = 130 and p = 58 the plan is 58, 58, 14.
std::vector<int> PagePlan(int n, int p) {
    // An empty printout gives a plan of one page with 0 lines, so the page loop still prints its
    // header.
    if (n <= p) return {n};
    std::vector<int> plan;
    for (; n > 0; n -= p)
        plan.push_back(std::min(n, p));
    return plan;
}

std::string PrintHeader(int page, bool numbered, const std::string& fileName) {
    std::string header = print_text::kMargin;
    if (numbered) header += std::to_string(page) + print_text::kAfterPageNumber;
    return header + fileName;
}

namespace {

enum class LongLine { Break, Skip, Cancel };

// Preview returns before the beep and the dialog, which keeps it silent and leaves the document
// alone. In Print mode an answer other than Yes or No counts as Cancel.
LongLine AskLongLine(const PrintServices& s, PrintMode mode) {
    if (mode == PrintMode::Preview) return LongLine::Skip;
    s.input.Beep();
    const MsgResult answer =
        s.dialogs.ShowMessageBox({print_text::kLongLineText, MsgKind::Warning, mbYesNoCancel,
                                  print_text::kLongLineCaption, true});
    if (answer == MsgResult::Yes) return LongLine::Break;
    if (answer == MsgResult::No) return LongLine::Skip;
    return LongLine::Cancel;
}

// Breaks document line `line` after its 84th character with CR LF "--". False when the
// text control refused it (the document would pass its size limit; the control beeps).
bool BreakLine(TextControl& control, int line) {
    // The text length tells whether the insertion happened: an accepted break makes the text
    // longer, a refused one leaves the length as it was.
    const int before = control.GetTextLength();
    control.SetSelStart(control.LineIndex(line) + kPrintLineMax);
    control.ReplaceSelection(print_text::kLineBreak);
    return control.GetTextLength() != before;
}

// A Yes added one line to the printout at page `page`: that page holds it while it has
// room, else the following pages are planned again with it.
void GrowPlan(std::vector<int>& plan, std::size_t page, int p) {
    // The current page is already being printed, so only its count can grow: with p = 58, a page
    // planned for 14 lines becomes one of 15.
    if (plan[page] < p) {
        ++plan[page];
        return;
    }
    // The count starts at 1 for the new line. A break on the full first page of 58, 58, 14 leaves
    // 1 + 58 + 14 = 73 lines for later pages, and the plan becomes 58, 58, 15. A full last page
    // gets a new page of one line after it.
    int rest = 1;
    for (std::size_t i = page + 1; i < plan.size(); ++i)
        rest += plan[i];
    plan.resize(page + 1);
    for (; rest > 0; rest -= p)
        plan.push_back(std::min(rest, p));
}

} // namespace

PrintOutcome PrintText(const PrintServices& s, const std::string& fileName, PrintMode mode) {
    TextControl& control = s.control;
    // The selection decides the scope in both modes, but only Print asks the user to confirm it.
    // The question comes before Begin, so a refusal here leaves no job to abort.
    const bool selection = control.GetSelLength() != 0;
    if (selection && mode == PrintMode::Print &&
        s.dialogs.ShowMessageBox({print_text::kSelectionText, MsgKind::Confirmation, mbOKCancel,
                                  print_text::kSelectionCaption, true}) != MsgResult::OK)
        return PrintOutcome::Cancelled;
    // Taken before the loop, because a break moves the caret and changes the text that the
    // selection was measured in.
    const PrintLines lines =
        selection ? PrintLines::Selection(control) : PrintLines::WholeText(control);

    // Begin has to come first: the page and line heights are valid only after it.
    s.channel.Begin();
    const int p = LinesPerPage(s.channel.PageHeight(), s.channel.LineHeight());
    std::vector<int> plan = PagePlan(lines.Count(), p);
    const bool numbered = plan.size() > 1;
    const std::string margin = print_text::kMargin;

    int line = lines.First();
    int shift = 0;         // lines the printout's breaks have added to the document so far
    int continuation = -1; // the line a break has just made, printed whole
    // The plan's size and the page's count are read again on each pass, since GrowPlan may enlarge
    // either while the loop runs.
    for (std::size_t page = 0; page < plan.size(); ++page) {
        s.channel.BeginPage();
        // The header block takes three of the 8 lines that LinesPerPage holds back.
        s.channel.WriteLine({});
        s.channel.WriteLine(PrintHeader(static_cast<int>(page) + 1, numbered, fileName));
        s.channel.WriteLine({});
        for (int j = 0; j < plan[page]; ++j, ++line) {
            // Read before a possible break, so it still holds the unbroken line; that is why the
            // Break case passes a limit.
            const std::string now = control.GetLine(line);
            const bool isContinuation = line == continuation;
            const auto text = [&](std::size_t limit = std::string::npos) {
                return isContinuation ? now.substr(0, std::min(limit, now.size()))
                                      : lines.TextOf(line, now, shift, limit);
            };
            // The whole document line is measured, even where a selection prints only part of it.
            const int length = PrintLineLength(control, line);
            if (length <= kPrintLineMax) {
                s.channel.WriteLine(margin + text());
                continue;
            }
            const LongLine answer = AskLongLine(s, mode);
            if (answer == LongLine::Cancel) {
                s.channel.Abort();
                return PrintOutcome::Cancelled;
            }
            // A refused break falls through to the skip note, so the line still takes up its one
            // planned line.
            if (answer == LongLine::Break && BreakLine(control, line)) {
                // Printed before shift goes up, because shift counts only the breaks above this
                // line.
                s.channel.WriteLine(margin + text(kPrintLineMax));
                GrowPlan(plan, page, p);
                // The new line is checked like the others. A line of 200 characters leaves 116
                // behind the break, 118 with the two dashes, so the question comes again; a second
                // Yes leaves 36.
                continuation = line + 1;
                ++shift;
                continue;
            }
            s.channel.WriteLine(margin + FillIn(print_text::kSkipNote, std::to_string(length)));
        }
    }
    s.channel.End();
    return PrintOutcome::Printed;
}

} // namespace quillbox
