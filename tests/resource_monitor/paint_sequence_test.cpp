// SPDX-License-Identifier: GPL-3.0-or-later
#include "resource_monitor/paint_sequence.h"

#include "gaugit_fakes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace gaugit {
namespace {

// Checks what Paint draws, call by call, and what it remembers from one paint to the next. The
// fixture scripts the readings, and PaintOnce runs Paint on a new recording canvas and returns its
// calls. MonitorState lives on between paints within a test, so it takes a second paint to see
// last values and changes. Whole lists are compared in order, so they fix the drawing order as
// well as the texts, and some tests pick calls by their index in those lists.
const char* kRule =
    "------------------------------------------------------------------------------------------";

std::vector<DrawCall> Calls(std::initializer_list<std::string> texts) {
    std::vector<DrawCall> calls;
    for (const auto& t : texts)
        calls.push_back({t});
    return calls;
}

class PaintTest : public ::testing::Test {
protected:
    // Two values per reading serve two paints. ScriptedReadings keeps repeating the last one, so a
    // third paint would see the same values as the second.
    void SetUp() override {
        state.CopyLabel = "          [Copy #1]";
        readings.freeKB = {1000, 880};
        readings.gdi = {63, 60};
        readings.user = {70, 75};
    }
    std::vector<DrawCall> PaintOnce() {
        // A new canvas for each call, so the result holds the calls of this paint alone.
        RecordingCanvas canvas;
        Paint(state, canvas, readings);
        return canvas.calls;
    }
    MonitorState state;
    ScriptedReadings readings;
};

// With no paint before it there is nothing to compare with, so no "Last" or "Change" line may
// appear. The values shown are stored in the state for the next paint.
TEST_F(PaintTest, FirstPaintShowsInstructionsAndCurrentValues) {
    EXPECT_EQ(PaintOnce(),
              Calls({
                  "icon 350,10",
                  "text 0,0,128 20,10 minimize to icon - & then",
                  "text 0,0,128 20,25 restore for recalculation after resources changes.",
                  std::string("text 128,128,128 20,41 ") + kRule,
                  "text 0,0,0 20,65 GMEM has 1000K bytes free.",
                  "text 0,0,0 280,65           [Copy #1]",
                  "text 0,0,0 20,140 to MINIMIZE, dblclk l_mouse button in window.",
                  "text 0,0,0 20,165 for About, sglclk r_mouse button in window.",
                  "text 0,0,0 20,90 GDI resource 63% free.",
                  "text 0,0,0 180,90 USER resource 70% free.",
              }));
    EXPECT_EQ(state.PaintCount, 1);
    EXPECT_EQ(state.LastFreeKB, 1000u);
    EXPECT_EQ(state.LastGdiPercent, 63u);
    EXPECT_EQ(state.LastUserPercent, 70u);
}

// The two hints at 20,140 and 20,165 from the first paint are gone, and last values stand in their
// places. Changes are new minus old, 880 - 1000 = -120 and 60 - 63 = -3, and a rise such as 75 -
// 70 = 5 has no plus sign.
TEST_F(PaintTest, SecondPaintShowsLastValuesAndChanges) {
    PaintOnce();
    EXPECT_EQ(PaintOnce(),
              Calls({
                  "icon 350,10",
                  "text 100,50,50 20,115 Last GMEM Free was 1000K bytes.",
                  "text 100,50,50 20,140 Last GDI Free was 63%.",
                  "text 100,50,50 20,165 Last USER Free was 70%.",
                  "text 0,0,128 20,10 minimize to icon - & then",
                  "text 0,0,128 20,25 restore for recalculation after resources changes.",
                  std::string("text 128,128,128 20,41 ") + kRule,
                  "text 0,0,0 20,65 GMEM has 880K bytes free.",
                  "text 0,0,0 280,65           [Copy #1]",
                  "text 0,0,0 260,115 ( Change is -120K )",
                  "text 0,0,0 260,140 ( Change is -3% )",
                  "text 0,0,0 20,90 GDI resource 60% free.",
                  "text 0,0,0 260,165 ( Change is 5% )",
                  "text 0,0,0 180,90 USER resource 75% free.",
              }));
    EXPECT_EQ(state.PaintCount, 2);
}

TEST_F(PaintTest, EveryPaintComparesWithThePaintBefore) {
    // Three different values tell the previous paint from the first one: 900 - 880 gives 20K,
    // whereas a comparison with the first paint would give -100K.
    readings.freeKB = {1000, 880, 900};
    PaintOnce();
    PaintOnce(); // a partial uncover is a paint too
    auto calls = PaintOnce();
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        DrawCall{"text 100,50,50 20,115 Last GMEM Free was 880K bytes."}),
              calls.end());
    EXPECT_NE(
        std::find(calls.begin(), calls.end(), DrawCall{"text 0,0,0 260,115 ( Change is 20K )"}),
        calls.end());
}

TEST_F(PaintTest, ReadingsAreTakenInDisplayOrder) {
    PaintOnce();
    // The log also shows that one paint takes each reading just once.
    EXPECT_EQ(readings.log, (std::vector<std::string>{"mem", "gdi", "user"}));
}

TEST_F(PaintTest, LocalHeapMethodMeasuresTheModuleHeaps) {
    state.Query = ResourceQuery::LocalHeaps;
    // 300 free of 1000 is 30%. For USER, 999 of 1000 is 99.9%, which must show as 99: the
    // percentage is cut, not rounded.
    readings.heaps["GDI"] = {300, 1000};
    readings.heaps["USER"] = {999, 1000};
    auto calls = PaintOnce();
    EXPECT_EQ(readings.log, (std::vector<std::string>{"mem", "heap GDI", "heap USER"}));
    // The two resource lines are the last of the ten calls in a first paint, hence the indexes 8
    // and 9.
    EXPECT_EQ(calls[8], DrawCall{"text 0,0,0 20,90 GDI resource 30% free."});
    EXPECT_EQ(calls[9], DrawCall{"text 0,0,0 180,90 USER resource 99% free."});
}

struct ChangeCase {
    std::uint32_t kbBefore, kbAfter;
    std::uint16_t gdiBefore, gdiAfter;
    const char* kbChange;
    const char* gdiChange;
};

// The two readings of a case, for GoogleTest's messages: KB 5->5, GDI 50%->50%.
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << "KB " << c.kbBefore << "->" << c.kbAfter << ", GDI " << c.gdiBefore << "%->"
        << c.gdiAfter << '%';
}

// Inherits the scripted readings of PaintTest; each case then replaces those for memory and GDI
// and leaves USER at 70 and 75.
class PaintChangeTest : public PaintTest, public ::testing::WithParamInterface<ChangeCase> {};

// Changes are 32-bit signed for memory and 16-bit signed for percentages.
TEST_P(PaintChangeTest, ChangeTexts) {
    const ChangeCase& c = GetParam();
    readings.freeKB = {c.kbBefore, c.kbAfter};
    readings.gdi = {c.gdiBefore, c.gdiAfter};
    PaintOnce();
    auto calls = PaintOnce();
    // In a second paint calls 9 and 10 are the memory and GDI changes, as the full list in
    // SecondPaintShowsLastValuesAndChanges shows. A line added earlier in the sequence shifts both
    // indexes.
    EXPECT_EQ(calls[9].what, std::string("text 0,0,0 260,115 ") + c.kbChange);
    EXPECT_EQ(calls[10].what, std::string("text 0,0,0 260,140 ") + c.gdiChange);
}

// A rise from 0 to 4000000000 doesn't fit in 32 signed bits and wraps: 4000000000 - 4294967296 =
// -294967296.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaintChangeTest,
    ::testing::Values(ChangeCase{5, 5, 50, 50, "( Change is 0K )", "( Change is 0% )"},
                      ChangeCase{0, 4000000000u, 0, 100, "( Change is -294967296K )",
                                 "( Change is 100% )"},
                      ChangeCase{100, 0, 100, 0, "( Change is -100K )", "( Change is -100% )"}),
    // Named by the readings before and after: kb5to5_gdi50to50.
    [](const auto& info) {
        // The name is built from the four readings alone, so two cases with the same readings
        // would clash.
        const ChangeCase& c = info.param;
        return "kb" + std::to_string(c.kbBefore) + "to" + std::to_string(c.kbAfter) + "_gdi" +
               std::to_string(c.gdiBefore) + "to" + std::to_string(c.gdiAfter);
    });

TEST_F(PaintTest, PaintCountStopsAtItsLargestValue) {
    // One more step from 32767 would not fit in 16 signed bits, so the count has to stay put.
    state.PaintCount = INT16_MAX;
    PaintOnce();
    EXPECT_EQ(state.PaintCount, INT16_MAX);
    // Call 1 being a "Last" line shows that a paint at the full count is still treated as a later
    // one; in a first paint the instructions would stand there.
    EXPECT_EQ(PaintOnce()[1].what, "text 100,50,50 20,115 Last GMEM Free was 1000K bytes.");
}

} // namespace
} // namespace gaugit
