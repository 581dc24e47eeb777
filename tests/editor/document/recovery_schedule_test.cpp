// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/recovery_schedule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillbox {
namespace {

using Clock = RecoverySchedule::Clock;
using std::chrono::milliseconds;

// Changes at the given times (ms); a copy is first due at `due` ms.
struct Case {
    const char* what;
    std::vector<int> changes;
    int due;
};

TEST(RecoverySchedule, ACopyIsDueAfterAPauseAndNeverLaterThanTwoSecondsAfterAChange) {
    const Case cases[] = {
        {"one change: a second later", {0}, 1000},
        {"a pause after a burst", {0, 100, 300}, 1300},
        {"steady typing: two seconds after the first change", {0, 500, 1000, 1500, 1900}, 2000},
        {"a late change in steady typing", {0, 900, 1800}, 2000},
    };
    for (const Case& c : cases) {
        const Clock::time_point start{};
        RecoverySchedule schedule;
        // The cases fit the earlier of two limits: 1000 ms after the last change and 2000 ms after
        // the first waiting one. {0, 100, 300} gives min(1300, 2000) = 1300, while {0, 900, 1800}
        // gives min(2800, 2000) = 2000.
        for (int at : c.changes)
            schedule.Changed(start + milliseconds(at));
        // Stops here when nothing is due, as the next line dereferences the result.
        ASSERT_TRUE(schedule.Due()) << c.what;
        EXPECT_EQ(*schedule.Due(), start + milliseconds(c.due)) << c.what;
        // One millisecond early takes nothing and leaves the change waiting; the call at exactly
        // the due time still has to find it.
        EXPECT_FALSE(schedule.TakeDue(start + milliseconds(c.due - 1))) << c.what;
        EXPECT_TRUE(schedule.TakeDue(start + milliseconds(c.due))) << c.what;
        EXPECT_FALSE(schedule.Due()) << c.what << ": the copy took the waiting change";
    }
}

TEST(RecoverySchedule, NothingIsDueWithoutAChange) {
    RecoverySchedule schedule;
    EXPECT_FALSE(schedule.Due());
    EXPECT_FALSE(schedule.TakeDue(Clock::time_point{} + std::chrono::hours(1)));
    EXPECT_FALSE(schedule.TakeWaiting()) << "a focus loss copies nothing unchanged";
}

TEST(RecoverySchedule, AFocusLossTakesTheWaitingChangeAtOnce) {
    const Clock::time_point start{};
    RecoverySchedule schedule;
    schedule.Changed(start);
    EXPECT_TRUE(schedule.TakeWaiting());
    EXPECT_FALSE(schedule.Due());
    // 5000 ms is past both limits, so a change that was taken but still counted would show here.
    EXPECT_FALSE(schedule.TakeDue(start + milliseconds(5000)));
    // A change after the copy starts its own wait.
    schedule.Changed(start + milliseconds(3000));
    // 3000 + 1000. Had the change at 0 still counted, its two-second limit would have given 2000.
    EXPECT_EQ(*schedule.Due(), start + milliseconds(4000));
}

} // namespace
} // namespace quillbox
