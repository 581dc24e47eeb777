#include "dos_services/line_rules.h"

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
    if (p == end) return;
    std::uint64_t count = 0;
    bool lastWasCR = lastWasCR_;
    for (; p != end; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c > 0x0D) { // neither CR nor LF
            lastWasCR = false;
            continue;
        }
        if (c == kCR) {
            ++count;
            lastWasCR = true;
        } else if (c == kLF) {
            if (!lastWasCR) ++count;
            lastWasCR = false;
        } else {
            lastWasCR = false;
        }
    }
    char last = end[-1];
    openLine_ = last != kCR && last != kLF;
    lastWasCR_ = lastWasCR;
    ended_ += count;
}

} // namespace dossvc
