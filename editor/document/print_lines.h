// SPDX-License-Identifier: GPL-3.0-or-later
// Which lines of a document a printout holds and what each of them prints: every line, or
// the selected passage, whose first line is indented to the selection's column and whose
// last line is cut where the selection ends. Lines are read as at most 255 characters.
#pragma once

#include <string>

#include "editor/core/text_control.h"

namespace quillbox {

// The length of line i as the long-line check measures it: up to the next line's start
// less its CR LF, or the line's own length for the last counted line. Never cut to 255.
int PrintLineLength(const TextControl& control, int line);

class PrintLines {
public:
    // The whole text, or the selection when one is given (taken here, once: the copies of
    // its first and last lines do not follow later changes of the document).
    static PrintLines WholeText(const TextControl& control);
    static PrintLines Selection(const TextControl& control);

    int First() const { return first_; } // the document line the printout starts at
    int Count() const { return count_; } // how many lines it holds

    // What document line `line` prints, given its text now; `limit` cuts the line's own
    // characters (the 84 that a broken line keeps) before the selection's rules apply.
    // `shift` lines were added to the document inside the printout before this one.
    std::string TextOf(int line, const std::string& now, int shift,
                       std::size_t limit = std::string::npos) const;

private:
    bool selection_ = false;
    int first_ = 0, count_ = 0;
    int lastLine_ = 0;    // G: the selection's last line
    int column_ = 0;      // c: the selection's column in its first line
    int lastCount_ = 0;   // k: the selected characters of the last line
    int singleCount_ = 0; // the selected characters when first and last are one line
    std::string firstCopy_, lastCopy_;
};

} // namespace quillbox
