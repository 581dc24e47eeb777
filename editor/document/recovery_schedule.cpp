// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/recovery_schedule.h"

#include <algorithm>

namespace quillbox {

// Only the first waiting change sets firstWaiting_, which both fixes the latest deadline and tells
// that a copy waits; taking the change resets it.
void RecoverySchedule::Changed(Clock::time_point now) {
    if (!firstWaiting_) firstWaiting_ = now;
    lastChange_ = now;
}

std::optional<RecoverySchedule::Clock::time_point> RecoverySchedule::Due() const {
    if (!firstWaiting_) return std::nullopt;
    // Changes at 0, 900 and 1800 ms: min(2800, 2000) makes 2000 ms due.
    return std::min(lastChange_ + kPause, *firstWaiting_ + kLongest);
}

bool RecoverySchedule::TakeDue(Clock::time_point now) {
    const auto due = Due();
    if (!due || now < *due) return false;
    firstWaiting_.reset();
    return true;
}

bool RecoverySchedule::TakeWaiting() {
    const bool waiting = firstWaiting_.has_value();
    firstWaiting_.reset();
    return waiting;
}

} // namespace quillbox
