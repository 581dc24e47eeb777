// SPDX-License-Identifier: GPL-3.0-or-later
// Real gaugit copies ended by SIGTERM while they start and run: whenever the signal comes,
// a copy that has counted itself into GAUGIT.INI counts itself out again. One copy (the
// holder) runs throughout, so no later copy takes itself for the first and resets the
// counts: a count left behind by a killed copy stays in CurOpen and shows at the end.
//
// The copies are a copy of the built program (GAUGIT_PROGRAM) in a folder of the test's own,
// as installed (no QUILLBOX.SET beside it), offscreen, with their INI in that folder under
// the build directory (GAUGIT_TEST_WORK_DIR), in XDG_STATE_HOME: replacing the INI flushes it and its
// folder to disk, which on a real disk keeps a copy busy for a while just after the rename
// that puts its count in, the moment this test aims its signal at.
#include "resource_monitor/gaugit_texts.h"
#include "tests/support/case_name.h"
#include "win_services/profile_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace gaugit {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// How long a copy may take to count itself in, or to end once signalled, before the test
// gives up on it: far beyond what any run needs, only so that a hung copy fails the test
// instead of stalling it.
constexpr auto kPatience = std::chrono::seconds(60);
constexpr int kCopies = 20;

// When one copy gets its SIGTERM: a delay counted from its start or from the rename that
// put its count into the INI.
struct Moment {
    bool afterCountIn;
    std::chrono::microseconds delay;
};

struct MomentCase {
    const char* what;
    double fromStartShare; // the share of copies whose moment counts from their start
    std::chrono::microseconds longestDelay;
    unsigned seed;
};

void PrintTo(const MomentCase& c, std::ostream* os) {
    *os << c.what;
}

// Start-up up to the first paint takes some tens of milliseconds offscreen, and its steps
// take from microseconds to milliseconds, so the delays spread evenly over every scale up
// to 60 ms: from the start they land before, during and after the count-in, from the
// count-in in the rest of start-up and in the running message loop.
const MomentCase kMomentCases[] = {
    {"at each count-in", 0.0, std::chrono::microseconds(0), 1},
    {"at random moments", 0.5, std::chrono::milliseconds(60), 20240611},
};

std::vector<Moment> Moments(const MomentCase& c) {
    std::mt19937 random(c.seed);
    std::bernoulli_distribution fromStart(c.fromStartShare);
    std::uniform_real_distribution<double> scale(0.0, std::log1p(double(c.longestDelay.count())));
    std::vector<Moment> moments;
    for (int i = 0; i < kCopies; ++i) {
        const bool afterCountIn = !fromStart(random);
        const auto delay = std::chrono::microseconds(std::lround(std::expm1(scale(random))));
        moments.push_back({afterCountIn, delay});
    }
    return moments;
}

class CopySignalsTest : public ::testing::TestWithParam<MomentCase> {
protected:
    void SetUp() override {
        std::string pattern = std::string(GAUGIT_TEST_WORK_DIR) + "/copies.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        work_ = pattern;
        const fs::path config = work_ / "config";
        const fs::path state = work_ / "state";
        const fs::path runtime = work_ / "runtime";
        fs::create_directories(config);
        fs::create_directories(state / "quillbox");
        fs::create_directory(runtime);
        fs::permissions(runtime, fs::perms::owner_all);
        ini_ = (state / "quillbox" / kIniFileName).string();
        fs::create_directory(work_ / "bin");
        program_ = (work_ / "bin" / "gaugit").string();
        fs::copy_file(GAUGIT_PROGRAM, program_);

        for (char** e = environ; *e; ++e) {
            const std::string_view var = *e;
            if (!var.starts_with("QT_QPA_PLATFORM=") && !var.starts_with("XDG_CONFIG_HOME=") &&
                !var.starts_with("XDG_STATE_HOME=") && !var.starts_with("XDG_RUNTIME_DIR=") &&
                !var.starts_with("GAUGIT_QUIT_AFTER_FIRST_PAINT="))
                env_.emplace_back(var);
        }
        env_.push_back("QT_QPA_PLATFORM=offscreen");
        env_.push_back("XDG_CONFIG_HOME=" + config.string());
        env_.push_back("XDG_STATE_HOME=" + state.string());
        env_.push_back("XDG_RUNTIME_DIR=" + runtime.string());

        // Only renames onto GAUGIT.INI matter: each is one count change.
        inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(inotify_, 0) << std::strerror(errno);
        ASSERT_GE(::inotify_add_watch(inotify_, (state / "quillbox").c_str(), IN_MOVED_TO), 0)
            << std::strerror(errno);
    }

    void TearDown() override {
        for (pid_t pid : running_) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (inotify_ >= 0) ::close(inotify_);
        std::error_code ignored;
        if (!work_.empty()) fs::remove_all(work_, ignored);
    }

    // Starts a copy with the signals it ends on at their default actions and unblocked,
    // whatever the test runner set.
    pid_t Start() {
        std::vector<char*> envp;
        for (std::string& var : env_)
            envp.push_back(var.data());
        envp.push_back(nullptr);
        char* program = program_.data();
        char* argv[] = {program, nullptr};

        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        sigset_t none, quitSignals;
        sigemptyset(&none);
        sigemptyset(&quitSignals);
        for (int sig : {SIGTERM, SIGINT, SIGHUP})
            sigaddset(&quitSignals, sig);
        posix_spawnattr_setsigmask(&attr, &none);
        posix_spawnattr_setsigdefault(&attr, &quitSignals);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        pid_t pid = -1;
        const int rc = ::posix_spawn(&pid, program, nullptr, &attr, argv, envp.data());
        posix_spawnattr_destroy(&attr);
        if (rc != 0) {
            ADD_FAILURE() << "cannot start " << program << ": " << std::strerror(rc);
            return -1;
        }
        running_.push_back(pid);
        return pid;
    }

    // Forgets the renames seen so far.
    void DropRenames() {
        alignas(inotify_event) char buffer[4096];
        while (::read(inotify_, buffer, sizeof buffer) > 0) {
        }
    }

    // Waits for the next rename onto GAUGIT.INI.
    bool WaitForRename() {
        const auto deadline = Clock::now() + kPatience;
        alignas(inotify_event) char buffer[4096];
        while (Clock::now() < deadline) {
            const ssize_t n = ::read(inotify_, buffer, sizeof buffer);
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && std::strcmp(event->name, kIniFileName) == 0) return true;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
            pollfd ready{inotify_, POLLIN, 0};
            ::poll(&ready, 1, 100);
        }
        return false;
    }

    // Waits for the copy to end (killing it if it does not) and returns its wait status.
    int WaitForEnd(pid_t pid) {
        const auto deadline = Clock::now() + kPatience;
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (Clock::now() >= deadline) {
                ADD_FAILURE() << "copy " << pid << " did not end after SIGTERM";
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        std::erase(running_, pid);
        return status;
    }

    std::string Count(const char* key) const {
        return winsvc::ProfileFile(ini_).ReadString(kIniSection, key, "(none)");
    }
    std::string IniText() const { return winsvc::ProfileFile(ini_).Text(); }

    fs::path work_;
    std::string ini_;
    std::string program_;
    std::vector<std::string> env_;
    int inotify_ = -1;
    std::vector<pid_t> running_; // started and not yet waited for
};

TEST_P(CopySignalsTest, SigtermCountsTheCopyOut) {
    const pid_t holder = Start();
    ASSERT_GT(holder, 0);
    ASSERT_TRUE(WaitForRename()) << "the holder never counted itself in";
    const std::string before = Count(kKeyCurOpen);
    const std::string instUsedBefore = Count(kKeyInstUsed);
    ASSERT_EQ(before, "1") << IniText();

    int countedIn = 0;   // the copies seen counting themselves in
    std::string badEnds; // the copies that did not end as they should have
    const std::vector<Moment> moments = Moments(GetParam());
    for (std::size_t i = 0; i < moments.size(); ++i) {
        const Moment& moment = moments[i];
        DropRenames();
        const pid_t copy = Start();
        ASSERT_GT(copy, 0);
        if (moment.afterCountIn) {
            ASSERT_TRUE(WaitForRename()) << "copy " << i + 1 << " never counted itself in";
            ++countedIn;
        }
        std::this_thread::sleep_for(moment.delay);
        ::kill(copy, SIGTERM);
        const int status = WaitForEnd(copy);
        // Once counted in, a copy has its quit handlers and ends its message loop; before
        // that the signal may still end it outright, having counted nothing.
        const bool handled = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        const bool killedEarly = WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
        if (!(handled || (killedEarly && !moment.afterCountIn)))
            badEnds += "\ncopy " + std::to_string(i + 1) + " (signalled " +
                       std::to_string(moment.delay.count()) + " us after its " +
                       (moment.afterCountIn ? "count-in" : "start") + ", wait status " +
                       std::to_string(status) + ")";
    }
    EXPECT_EQ(Count(kKeyCurOpen), before) << IniText();
    EXPECT_EQ(badEnds, "");
    // Every copy seen counting in did so: InstUsed went up at least once for each.
    EXPECT_GE(Count(kKeyInstUsed)[0] - instUsedBefore[0], countedIn) << IniText();

    ::kill(holder, SIGTERM);
    const int status = WaitForEnd(holder);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(Count(kKeyCurOpen), "0") << IniText();
}

INSTANTIATE_TEST_SUITE_P(Moments, CopySignalsTest, ::testing::ValuesIn(kMomentCases),
                         [](const auto& info) { return testsupport::CaseName(info.param.what); });

} // namespace
} // namespace gaugit
