// SPDX-License-Identifier: GPL-3.0-or-later
// The monitor's display: what one paint measures and draws, and the state kept between
// paints.
#pragma once

#include "resource_monitor/canvas.h"
#include "resource_monitor/system_readings.h"

#include <cstdint>
#include <string>

namespace gaugit {

struct MonitorState {
    std::int16_t PaintCount = 0;
    std::uint32_t LastFreeKB = 0;
    std::uint16_t LastGdiPercent = 0;
    std::uint16_t LastUserPercent = 0;
    std::string CopyLabel;
    ResourceQuery Query = ResourceQuery::FreeResources;
};

// Draws the whole display with new readings, whatever part of the window needs painting.
void Paint(MonitorState& state, Canvas& canvas, SystemReadings& readings);

} // namespace gaugit
