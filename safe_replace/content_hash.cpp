// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_replace/kept_copies.h"

namespace safereplace {

// Xors in each byte, then multiplies modulo 2^64; passing an earlier result as hash continues it.
std::uint64_t ContentHash(std::string_view bytes, std::uint64_t hash) {
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace safereplace
