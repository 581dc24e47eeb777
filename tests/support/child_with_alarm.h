// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a check that might wait forever (an open of a pipe nobody writes to, say) in a child
// process that an alarm ends, so that such a wait fails the test instead of hanging it.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace testsupport {

enum class ChildEnd {
    Passed, // the check answered true
    Failed, // it answered false
    Waited, // the alarm ended it: it waited
};

inline ChildEnd RunInChildWithAlarm(const std::function<bool()>& check, unsigned seconds = 5) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(seconds);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status)) return ChildEnd::Waited;
    return WEXITSTATUS(status) == 0 ? ChildEnd::Passed : ChildEnd::Failed;
}

} // namespace testsupport
