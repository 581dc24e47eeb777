// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/console_window.h"

#include "dos_services/command_line.h"
#include "dos_services/exit_codes.h"
#include "dos_services/program.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

extern char** environ;

namespace dossvc {
namespace {

constexpr ProgramTexts kTexts{kConsoleWindowName, kConsoleWindowVersion, kConsoleWindowHelp};
constexpr int kPassedOn[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

// The running program, for the handler; 0 once it has been reaped (its number may then
// belong to another process).
std::atomic<pid_t> gChild{0};
std::atomic<int> gEndRequest{0};

// The terminal's Ctrl+C and Ctrl+backslash go to its whole foreground process group, the
// child included: a SIGINT or SIGQUIT the kernel sent is not passed on, so the child never
// gets one key's signal twice. A hang-up reaches only the session's leader (under xterm -e,
// this process), and a SIGTERM is meant for this process: those are always passed on.
extern "C" void PassOn(int signal, siginfo_t* info, void*) {
    const int savedErrno = errno;
    const bool fromTheTerminal =
        (signal == SIGINT || signal == SIGQUIT) && info != nullptr && info->si_code > 0;
    const pid_t child = gChild.load();
    if (child > 0 && !fromTheTerminal) ::kill(child, signal);
    if (signal == SIGTERM || signal == SIGHUP) {
        int none = 0;
        gEndRequest.compare_exchange_strong(none, signal);
        if (child > 0) ::kill(child, SIGCONT); // a stopped child must be able to end
    }
    errno = savedErrno;
}

sigset_t PassedOnSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kPassedOn)
        sigaddset(&set, s);
    return set;
}

// While it lives the signals are passed on to the child; a signal that was ignored stays
// ignored (the child inherited that too).
class PassingOn {
public:
    explicit PassingOn(pid_t child) {
        gChild.store(child);
        gEndRequest.store(0);
        struct sigaction action {};
        action.sa_sigaction = PassOn;
        action.sa_flags = SA_SIGINFO;
        action.sa_mask = PassedOnSet();
        for (std::size_t i = 0; i < std::size(kPassedOn); ++i) {
            ::sigaction(kPassedOn[i], nullptr, &previous_[i]);
            if (previous_[i].sa_handler != SIG_IGN) ::sigaction(kPassedOn[i], &action, nullptr);
        }
    }
    ~PassingOn() {
        gChild.store(0);
        for (std::size_t i = 0; i < std::size(kPassedOn); ++i)
            ::sigaction(kPassedOn[i], &previous_[i], nullptr);
    }
    PassingOn(const PassingOn&) = delete;
    PassingOn& operator=(const PassingOn&) = delete;

private:
    struct sigaction previous_[std::size(kPassedOn)];
};

// Holds the passed-on signals back while it lives; the mask before is kept for the child.
class SignalsHeld {
public:
    SignalsHeld() {
        const sigset_t held = PassedOnSet();
        ::sigprocmask(SIG_BLOCK, &held, &previous_);
    }
    ~SignalsHeld() { Release(); }
    void Release() {
        if (released_) return;
        released_ = true;
        ::sigprocmask(SIG_SETMASK, &previous_, nullptr);
    }
    const sigset_t& Previous() const { return previous_; }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_;
    bool released_ = false;
};

// SIGCHLD at its default while it lives: where it was ignored (a parent may leave it so),
// an ended child would be reaped at once and its status lost.
class ChildStatusKept {
public:
    ChildStatusKept() {
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        ::sigaction(SIGCHLD, &fallback, &previous_);
    }
    ~ChildStatusKept() { ::sigaction(SIGCHLD, &previous_, nullptr); }
    ChildStatusKept(const ChildStatusKept&) = delete;
    ChildStatusKept& operator=(const ChildStatusKept&) = delete;

private:
    struct sigaction previous_ {};
};

// Starts the program; its error number when it could not be.
int Spawn(const std::vector<std::string>& command, const sigset_t& childMask, pid_t& child) {
    std::vector<char*> argv;
    for (const std::string& argument : command)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    if (int error = posix_spawnattr_init(&attributes)) return error;
    int error = posix_spawnattr_setsigmask(&attributes, &childMask);
    if (!error) error = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    // posix_spawnp runs a name without "/" from PATH, any other as the path it is, and
    // never hands a file that is no program to a shell.
    if (!error) error = posix_spawnp(&child, argv[0], nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    return error;
}

// Waits until the child has ended, leaving it unreaped: until it is reaped its number
// cannot name another process, so passing a signal on stays safe.
siginfo_t WaitForEnd(pid_t child) {
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT) != 0)
        if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "waitid");
    return info;
}

void Reap(pid_t child) {
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

std::string FailureLine(const std::string& program, const ProgramEnd& end) {
    switch (end.how) {
    case ProgramEnd::How::NotStarted:
        return std::string(kConsoleWindowName) + std::string(kCannotStart) + program + ": " +
               std::strerror(end.number);
    case ProgramEnd::How::Signalled:
        return program + std::string(kEndedBySignal) + std::to_string(end.number) + " (" +
               ::strsignal(end.number) + ").";
    case ProgramEnd::How::Exited:
        break;
    }
    return program + std::string(kEndedWithStatus) + std::to_string(end.number) + ".";
}

} // namespace

ProgramEnd RunProgramAndWait(const std::vector<std::string>& command) {
    ChildStatusKept statusKept;
    SignalsHeld held; // no signal between the start and the handlers that pass it on
    pid_t child = 0;
    if (int error = Spawn(command, held.Previous(), child))
        return {ProgramEnd::How::NotStarted, error, 0};
    siginfo_t info{};
    {
        PassingOn passing(child);
        held.Release();
        info = WaitForEnd(child);
        SignalsHeld again; // reaped only once no signal can be passed on any more
        gChild.store(0);
        Reap(child);
    }
    ProgramEnd end;
    end.endRequest = gEndRequest.exchange(0);
    if (info.si_code == CLD_EXITED) {
        end.how = ProgramEnd::How::Exited;
        end.number = info.si_status;
    } else {
        end.how = ProgramEnd::How::Signalled;
        end.number = info.si_status;
    }
    return end;
}

int ExitCodeOf(const ProgramEnd& end) {
    switch (end.how) {
    case ProgramEnd::How::Exited:
        return end.number;
    case ProgramEnd::How::Signalled:
        return kExitSignalBase + end.number;
    case ProgramEnd::How::NotStarted:
        break;
    }
    return end.number == ENOENT || end.number == ENOTDIR ? kExitNotFound : kExitCannotStart;
}

int RunConsoleWindow(Console& console, const std::vector<std::string>& arguments) {
    return RunDosProgram(console, [&] {
        const ParsedCommandLine parsed =
            ParseCommandLine(arguments, {}, OptionsStand::BeforeOperands);
        if (std::optional<int> answered = AnswerCommonOptions(parsed, kTexts, console))
            return *answered;
        const std::vector<std::string>& command = parsed.line->operands;
        if (command.empty())
            return *AnswerCommonOptions(Refused(std::string(kNoProgramGiven)), kTexts, console);
        const ProgramEnd end = RunProgramAndWait(command);
        // The window is asked to end: no key wait; the interrupt handling in force ends the
        // process by the signal.
        if (end.endRequest != 0) ::raise(end.endRequest);
        if (end.how == ProgramEnd::How::Exited && end.number == 0) return kExitDone;
        console.WriteError(FailureLine(command.front(), end));
        CloseAfterAnyKey(console);
        return ExitCodeOf(end);
    });
}

} // namespace dossvc
