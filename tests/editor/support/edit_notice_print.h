// SPDX-License-Identifier: GPL-3.0-or-later
// How a test prints an edit notice.
#pragma once

#include "editor/core/text_control.h"

#include <ostream>

namespace quillbox {

inline void PrintTo(const EditNotice& n, std::ostream* os) {
    *os << "{at " << n.offset << ", -" << n.removed << " +" << n.added << ", lines -"
        << n.linesRemoved << " +" << n.linesAdded << "}";
}

} // namespace quillbox
