// Fast scans for the line-rule bytes (CR, LF, Ctrl-Z) over large texts, sixteen bytes a
// step where the processor allows it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dossvc {

// The first CR, LF or Ctrl-Z in [p, end), or end.
const char* FindLineByte(const char* p, const char* end);

// Line ends in [p, end): every CR, and every LF not directly after a CR. afterCR tells
// whether the byte before p was a CR (a CR LF split across two blocks counts once).
std::uint64_t CountLineEnds(const char* p, const char* end, bool afterCR);

} // namespace dossvc
