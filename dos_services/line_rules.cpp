// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/line_rules.h"

#include "dos_services/byte_scan.h"

#include <cstring>

namespace dossvc {

void LineCounter::Feed(std::string_view block) {
    if (textEnded_ || block.empty()) return;
    const char* p = block.data();
    const char* end = p + block.size();
    if (const void* z = std::memchr(p, kCtrlZ, block.size())) {
        end = static_cast<const char*>(z);
        textEnded_ = true;
    }
    // A Ctrl-Z at the very start leaves no byte for end[-1], and openLine_ stays as it was.
    if (p == end) return;
    // lastWasCR_ must still describe the block before, so it is set only after the count.
    ended_ += CountLineEnds(p, end, lastWasCR_);
    char last = end[-1];
    openLine_ = last != kCR && last != kLF;
    lastWasCR_ = last == kCR;
}

} // namespace dossvc
