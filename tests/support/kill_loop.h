// SPDX-License-Identifier: GPL-3.0-or-later
// Saving under SIGKILL: a child process saves again and again until it is killed, at a
// random moment (a fixed seed picks the delay) or by itself when a replace reaches a
// chosen point. The parent then looks at what is on disk.
#pragma once

#include "tests/support/scripted_files.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace testsupport {

// Numbered lines of one letter: two such texts of different lengths are never one a cut
// of the other, so a cut text is neither.
inline std::string KilledText(char letter, int lines, int width = 60) {
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += std::string(std::size_t(width), letter) + std::to_string(i) + "\r\n";
    return text;
}

// Where the child stops: nowhere in particular, or at the nth time it reaches point (for
// Rewriting: halfway through a write of the rewrite).
struct KillAt {
    std::optional<safereplace::Point> point;
    int nth = 1;
};

// A file layer that kills its own process where a KillAt says.
class KillingFiles : public ScriptedFiles {
public:
    explicit KillingFiles(KillAt at) : at_(at) {
        atPoint = [this](safereplace::Point point) {
            if (!at_.point || point != *at_.point || --at_.nth > 0) return;
            if (point == safereplace::Point::Rewriting)
                cutNextWrite_ = true;
            else
                ::raise(SIGKILL);
        };
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        if (!cutNextWrite_) return ScriptedFiles::Write(fd, data, size);
        ScriptedFiles::Write(fd, data, size / 2);
        ::raise(SIGKILL);
        return -1;
    }

private:
    KillAt at_;
    bool cutNextWrite_ = false;
};

// Runs save(round) for round 0, 1, 2, ... in a child until it dies: killed after delay,
// or (for an injected point) by itself, with the delay as the parent's last resort.
// False when the child ended some other way (an exit: a save failed).
inline bool SaveUntilKilled(const std::function<void(int round)>& save,
                            std::chrono::microseconds delay) {
    const pid_t child = ::fork();
    if (child == 0) {
        for (int round = 0;; ++round)
            save(round);
    }
    const auto deadline = std::chrono::steady_clock::now() + delay;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace testsupport
