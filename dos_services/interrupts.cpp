// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/interrupts.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace dossvc {
namespace {

// Every signal sent from outside whose default action ends the process: a run it ends
// leaves nothing behind (SIGPIPE from a reader that went, SIGXFSZ at a file size limit,
// SIGALRM of a timeout, ...). Faults of the program itself are not among them.
constexpr int kCleaningSignals[] = {SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGPIPE,
                                    SIGALRM,   SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ,
                                    SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGSTKFLT};
constexpr int kHandledSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGPIPE,   SIGALRM,
                                   SIGUSR1, SIGUSR2, SIGXCPU,   SIGXFSZ, SIGVTALRM, SIGPROF,
                                   SIGPOLL, SIGPWR,  SIGSTKFLT, SIGABRT};
static_assert(std::size(kHandledSignals) == std::size(kCleaningSignals) + 1);
static_assert(std::size(kHandledSignals) == kHandledSignalCount);

// The paths to remove, each a copy owned by its RemovedOnInterrupt. A run is one
// thread, so the handler runs between the main code's steps: it sees a slot either
// filled or empty, never a freed path.
constexpr int kSlots = 4;
std::atomic<char*> gRemovals[kSlots];
std::atomic<TerminalRestore> gTerminalRestore{nullptr};

// A handler that was there before the outermost InterruptHandling (a screen library's own
// cleanup): it runs after ours, before the default action is taken again.
using PlainHandler = void (*)(int);
PlainHandler gEarlierHandlers[std::size(kHandledSignals)]{};
int gHandlingDepth = 0;

bool IsCleaning(int signal) {
    for (int s : kCleaningSignals)
        if (s == signal) return true;
    return false;
}

extern "C" void DieCleanly(int signal) {
    const int savedErrno = errno;
    if (IsCleaning(signal)) {
        for (auto& slot : gRemovals)
            if (char* path = slot.load()) ::unlink(path);
    }
    if (TerminalRestore restore = gTerminalRestore.load()) restore();
    for (std::size_t i = 0; i < std::size(kHandledSignals); ++i)
        if (kHandledSignals[i] == signal && gEarlierHandlers[i]) gEarlierHandlers[i](signal);
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::raise(signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr); // dies here
    errno = savedErrno;
}

} // namespace

InterruptHandling::InterruptHandling() {
    if (gHandlingDepth++ > 0) return; // the handlers are in force already
    struct sigaction action {};
    action.sa_handler = DieCleanly;
    sigemptyset(&action.sa_mask);
    for (int s : kHandledSignals)
        sigaddset(&action.sa_mask, s); // one cleanup at a time
    for (std::size_t i = 0; i < std::size(kHandledSignals); ++i) {
        ::sigaction(kHandledSignals[i], nullptr, &previous_[i]);
        if (previous_[i].sa_handler == SIG_IGN) continue;
        const bool plain = !(previous_[i].sa_flags & SA_SIGINFO);
        gEarlierHandlers[i] =
            plain && previous_[i].sa_handler != SIG_DFL ? previous_[i].sa_handler : nullptr;
        ::sigaction(kHandledSignals[i], &action, nullptr);
    }
}

InterruptHandling::~InterruptHandling() {
    if (--gHandlingDepth > 0) return;
    for (PlainHandler& earlier : gEarlierHandlers)
        earlier = nullptr;
    for (std::size_t i = 0; i < std::size(kHandledSignals); ++i)
        ::sigaction(kHandledSignals[i], &previous_[i], nullptr);
}

RemovedOnInterrupt::RemovedOnInterrupt(const std::string& path) : slot_(-1) {
    char* copy = new char[path.size() + 1];
    std::memcpy(copy, path.c_str(), path.size() + 1);
    for (int i = 0; i < kSlots; ++i) {
        char* empty = nullptr;
        if (gRemovals[i].compare_exchange_strong(empty, copy)) {
            slot_ = i;
            return;
        }
    }
    delete[] copy;
    throw std::logic_error("more files to remove on an interrupt than slots");
}

RemovedOnInterrupt::~RemovedOnInterrupt() {
    delete[] gRemovals[slot_].exchange(nullptr);
}

FileInProgress::~FileInProgress() {
    if (!kept_) ::unlink(path_.c_str());
}

InterruptsHeld::InterruptsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int s : kCleaningSignals)
        sigaddset(&held, s);
    ::sigprocmask(SIG_BLOCK, &held, &previous_);
}

InterruptsHeld::~InterruptsHeld() {
    ::sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

TerminalRestoreInForce::TerminalRestoreInForce(TerminalRestore restore)
    : previous_(gTerminalRestore.exchange(restore)) {}

TerminalRestoreInForce::~TerminalRestoreInForce() {
    gTerminalRestore.store(previous_);
}

void RestoreTerminalNow() {
    if (TerminalRestore restore = gTerminalRestore.load()) restore();
}

} // namespace dossvc
