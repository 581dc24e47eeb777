// SPDX-License-Identifier: GPL-3.0-or-later
#include "resource_monitor/paint_sequence.h"

#include "resource_monitor/gaugit_texts.h"

#include <cstdint>
#include <cstdio>

namespace gaugit {

namespace {

// Lays out one paint from top to bottom of the state's life: the previous readings are drawn
// first, then fresh ones are taken, compared with them and stored for the next paint. The first
// paint has nothing to compare, so it shows usage hints instead. Each paint therefore changes the
// state, and an extra one resets the baseline for the changes shown.
constexpr Rgb kLastColour{100, 50, 50};
constexpr Rgb kInstructionColour{0, 0, 128};
constexpr Rgb kRuleColour{128, 128, 128};
constexpr Rgb kBlack{0, 0, 0};

template <typename... Args> std::string Format(const char* format, Args... args) {
    char buffer[128];
    // Output past 127 characters is cut. Callers cast each argument to the exact type its format
    // specifier expects, as varargs are not converted to match.
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

} // namespace

void Paint(MonitorState& state, Canvas& canvas, SystemReadings& readings) {
    const bool repeat = state.PaintCount > 0;

    canvas.DrawIcon(350, 10);
    // These lines must be drawn before the new readings overwrite the stored ones.
    if (repeat) {
        canvas.SetTextColor(kLastColour);
        canvas.TextOut(20, 115,
                       Format(kLastFreeFormat, static_cast<unsigned long>(state.LastFreeKB)));
        canvas.TextOut(20, 140, Format(kLastGdiFormat, unsigned(state.LastGdiPercent)));
        canvas.TextOut(20, 165, Format(kLastUserFormat, unsigned(state.LastUserPercent)));
    }
    canvas.SetTextColor(kInstructionColour);
    canvas.TextOut(20, 10, kInstruction1);
    canvas.TextOut(20, 25, kInstruction2);
    canvas.SetTextColor(kRuleColour);
    canvas.TextOut(20, 41, std::string(kRuleLength, '-'));

    canvas.SetTextColor(kBlack);
    const std::uint32_t freeKB = readings.FreeMemoryKB();
    // Kept aside because the stored value is replaced before the change is drawn below.
    const std::uint32_t previousKB = state.LastFreeKB;
    state.LastFreeKB = freeKB;
    canvas.TextOut(20, 65, Format(kFreeFormat, static_cast<unsigned long>(freeKB)));
    canvas.TextOut(280, 65, state.CopyLabel);
    if (!repeat) {
        // The hints use the rows where later paints show the last GDI and USER shares.
        canvas.TextOut(20, 140, kMinimizeHint);
        canvas.TextOut(20, 165, kAboutHint);
    } else {
        // The unsigned difference wraps and the cast restores its sign: 1000 after 1500 gives
        // -500.
        const auto change = static_cast<std::int32_t>(freeKB - previousKB);
        canvas.TextOut(260, 115, Format(kKbChangeFormat, static_cast<long>(change)));
    }

    const std::uint16_t gdi = MeasureResource(state.Query, ResourceKind::Gdi, readings);
    if (repeat) {
        const auto change = static_cast<std::int16_t>(gdi - state.LastGdiPercent);
        canvas.TextOut(260, 140, Format(kPercentChangeFormat, int(change)));
    }
    // Stored only after the change has been computed from the old value.
    state.LastGdiPercent = gdi;
    canvas.TextOut(20, 90, Format(kGdiFormat, unsigned(gdi)));

    const std::uint16_t user = MeasureResource(state.Query, ResourceKind::User, readings);
    if (repeat) {
        const auto change = static_cast<std::int16_t>(user - state.LastUserPercent);
        canvas.TextOut(260, 165, Format(kPercentChangeFormat, int(change)));
    }
    state.LastUserPercent = user;
    canvas.TextOut(180, 90, Format(kUserFormat, unsigned(user)));

    // The count stops at its largest value rather than wrapping back to the first-paint display.
    if (state.PaintCount < INT16_MAX) ++state.PaintCount;
}

} // namespace gaugit
