// SPDX-License-Identifier: GPL-3.0-or-later
// The line ends a document's file is written with. The text is held with CR LF line ends
// whatever the file had; a file whose line ends were all LF when it was read is written
// back with LF.
#pragma once

namespace quillbox {

enum class LineEnds { CrLf, Lf };

} // namespace quillbox
