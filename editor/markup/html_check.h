// SPDX-License-Identifier: GPL-3.0-or-later
// Check HTML: libtidy reads a page's bytes as the window displays them and reports its
// errors and warnings; each becomes a finding at the line and byte column the status bar
// would show for it. Tidy's own output is never made and the text is never changed.
#pragma once

#include <string_view>
#include <vector>

#include "editor/core/text_encoding.h"
#include "editor/document/findings.h"

namespace quillbox {

// Tidy counts a column in characters from 1 and takes a tab to the next stop this far on;
// the check sets it so.
inline constexpr int kTidyTabSize = 8;

// The byte column (from 1) of line's character at tidy's column, the line's bytes without
// their line end, as display reads them: one column per character (a UTF-8 character of
// several bytes, or a malformed lead byte with the continuation bytes that follow it, is
// one), a tab up to the next stop. A column within a tab's stretch is the tab's; one past
// the line's end is the byte after it.
int ByteColumnOf(std::string_view line, int tidyColumn, DisplayEncoding display);

// Tidy's errors and warnings over the bytes, in the order of their places, each as
// "Error: ..." or "Warning: ...". A byte-order mark at the start takes no column of tidy's.
std::vector<Finding> CheckHtml(std::string_view bytes, DisplayEncoding display);

} // namespace quillbox
