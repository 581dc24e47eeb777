// SPDX-License-Identifier: GPL-3.0-or-later
// What an interrupted run leaves behind: nothing.
//
// While an InterruptHandling lives, SIGINT, SIGTERM, SIGHUP and every other signal from
// outside whose default action ends the process (SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1/2,
// SIGXCPU, SIGXFSZ, ...) remove every file registered with RemovedOnInterrupt (a temporary
// file, a page being written), restore the terminal, then take the signal's default action
// again, so the calling shell sees the run die by that signal. SIGABRT restores the
// terminal and dies the same way. A signal that was ignored when the handling began stays ignored;
// a handler that was in place (a screen library's own cleanup) runs after the cleanup here.
// Handlings nest: the outermost one is in force.
//
// The handler only calls unlink(2) on paths formatted beforehand and the terminal
// front end's restore function, which must be async-signal-safe (tcsetattr(3) and
// write(2) of bytes built beforehand).
#pragma once

#include <csignal>
#include <string>

namespace dossvc {

inline constexpr std::size_t kHandledSignalCount = 16;

class InterruptHandling {
public:
    InterruptHandling();
    ~InterruptHandling();
    InterruptHandling(const InterruptHandling&) = delete;
    InterruptHandling& operator=(const InterruptHandling&) = delete;

private:
    struct sigaction previous_[kHandledSignalCount];
};

// A file that an interrupt removes while this lives. Register it only once it has been
// made (an InterruptsHeld around the making and the registering closes the gap between).
class RemovedOnInterrupt {
public:
    explicit RemovedOnInterrupt(const std::string& path);
    ~RemovedOnInterrupt();
    RemovedOnInterrupt(const RemovedOnInterrupt&) = delete;
    RemovedOnInterrupt& operator=(const RemovedOnInterrupt&) = delete;

private:
    int slot_;
};

// A file being made: removed on an interrupt, and by the destructor unless kept (a
// failure that stops the run takes the half-made file with it).
class FileInProgress {
public:
    explicit FileInProgress(const std::string& path) : path_(path), onInterrupt_(path) {}
    ~FileInProgress();
    FileInProgress(const FileInProgress&) = delete;
    FileInProgress& operator=(const FileInProgress&) = delete;

    void Keep() { kept_ = true; }

private:
    std::string path_;
    RemovedOnInterrupt onInterrupt_;
    bool kept_ = false;
};

// Holds the cleaning signals back while it lives; one that came meanwhile is taken when it
// ends. Never around a call that can wait (a pipe, a terminal): the run could not be ended. For
// steps that must not stop half-way (a file made and registered, a replace being put in place).
class InterruptsHeld {
public:
    InterruptsHeld();
    ~InterruptsHeld();
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;

private:
    sigset_t previous_;
};

// The terminal front end's way back to the mode it found, async-signal-safe; in force
// while this lives (the one before it comes back after).
using TerminalRestore = void (*)();

class TerminalRestoreInForce {
public:
    explicit TerminalRestoreInForce(TerminalRestore restore);
    ~TerminalRestoreInForce();
    TerminalRestoreInForce(const TerminalRestoreInForce&) = delete;
    TerminalRestoreInForce& operator=(const TerminalRestoreInForce&) = delete;

private:
    TerminalRestore previous_;
};

// Runs the terminal restore in force, if any (also outside a signal handler: before a
// failure is reported).
void RestoreTerminalNow();

} // namespace dossvc
