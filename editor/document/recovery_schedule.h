// SPDX-License-Identifier: GPL-3.0-or-later
// When a modified document's text is next copied for recovery: once typing pauses for
// kPause, and no later than kLongest after the first change not yet copied, so that a
// steady stream of keys still has its text copied; at once when the window loses focus.
#pragma once

#include <chrono>
#include <optional>

namespace quillbox {

class RecoverySchedule {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kPause = std::chrono::milliseconds(1000);
    static constexpr Clock::duration kLongest = std::chrono::milliseconds(2000);

    // The text changed at now.
    void Changed(Clock::time_point now);
    // When the copy of the waiting change is due; nothing when no change waits.
    std::optional<Clock::time_point> Due() const;
    // Whether a copy is due at now; true takes the waiting change.
    bool TakeDue(Clock::time_point now);
    // The window lost the focus: whether a change waits; true takes it.
    bool TakeWaiting();

private:
    std::optional<Clock::time_point> firstWaiting_;
    Clock::time_point lastChange_{};
};

} // namespace quillbox
