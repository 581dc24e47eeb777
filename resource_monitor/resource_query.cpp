// SPDX-License-Identifier: GPL-3.0-or-later
#include "resource_monitor/system_readings.h"

#include "resource_monitor/gaugit_texts.h"

namespace gaugit {

// Picks one of two ways to read free resources and turns it into a percentage: the chosen query is
// passed to MeasureResource, which either asks the system directly or computes from a module's
// heap.
ResourceQuery ChooseResourceQuery(WindowsVersion version) {
    return (version.major == 3 && version.minor == 0) ? ResourceQuery::LocalHeaps
                                                      : ResourceQuery::FreeResources;
}

std::uint16_t MeasureResource(ResourceQuery query, ResourceKind kind, SystemReadings& readings) {
    if (query == ResourceQuery::FreeResources) return readings.FreeSystemResources(kind);
    HeapSpaces heap =
        readings.ModuleHeapSpaces(kind == ResourceKind::Gdi ? kGdiModule : kUserModule);
    if (heap.size == 0) return 0; // an empty pool has nothing free (and no division by zero)
    // Widened to 32 bits because 65535 * 100 exceeds 16; the division truncates, so 1000 free of
    // 3000 gives 33.
    return static_cast<std::uint16_t>(std::uint32_t(heap.freeBytes) * 100u / heap.size);
}

} // namespace gaugit
