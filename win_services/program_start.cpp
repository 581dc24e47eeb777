// SPDX-License-Identifier: GPL-3.0-or-later
#include "win_services/program_start.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#if __has_include(<linux/close_range.h>)
#include <linux/close_range.h>
#endif

namespace winsvc {

namespace {

namespace fs = std::filesystem;

bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

std::string ErrorText(int error) {
    return std::strerror(error);
}

// What the started side reports back through the pipe when it cannot go on.
struct ChildFailure {
    int step; // one of the steps below
    int error;
};
enum ChildStep : int { kForkStep = 1, kDirectoryStep, kExecStep };

[[noreturn]] void ReportAndExit(int pipe, ChildStep step) {
    const ChildFailure failure{step, errno};
    [[maybe_unused]] const ssize_t ignored = ::write(pipe, &failure, sizeof failure);
    ::_exit(127);
}

// The started program begins with the signals a new program expects: none blocked, every
// one at its default (an ignored SIGPIPE of the caller's would otherwise stay ignored).
void ResetSignals() {
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    for (int s = 1; s < NSIG; ++s)
        if (s != SIGKILL && s != SIGSTOP) ::sigaction(s, &standard, nullptr);
}

// Only async-signal-safe calls from the fork on: the caller may run other threads.
[[noreturn]] void RunGrandchild(int pipe, const char* program, char* const* argv,
                                const char* directory) {
    ResetSignals();
    if (*directory && ::chdir(directory) != 0) ReportAndExit(pipe, kDirectoryStep);
    if (const int nothing = ::open("/dev/null", O_RDONLY); nothing >= 0) {
        ::dup2(nothing, STDIN_FILENO);
        if (nothing != STDIN_FILENO) ::close(nothing);
    }
#ifdef CLOSE_RANGE_CLOEXEC
    // No descriptor of the caller's (a lock, a socket) lives on in the program.
    ::close_range(3, ~0u, CLOSE_RANGE_CLOEXEC);
#endif
    ::execv(program, argv);
    ReportAndExit(pipe, kExecStep);
}

std::string FailureText(const ChildFailure& failure, const std::string& program,
                        const std::string& directory) {
    switch (failure.step) {
    case kDirectoryStep:
        return "Cannot enter the working directory " + directory + ": " + ErrorText(failure.error);
    case kExecStep:
        return "Cannot run " + program + ": " + ErrorText(failure.error);
    default:
        return "Cannot start " + program + ": " + ErrorText(failure.error);
    }
}

} // namespace

std::optional<std::string> FindOnPath(std::string_view name, std::string_view path) {
    if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
    for (std::size_t begin = 0;;) {
        const std::size_t end = std::min(path.find(':', begin), path.size());
        std::string folder(path.substr(begin, end - begin));
        if (folder.empty()) folder = ".";
        const std::string candidate = folder + "/" + std::string(name);
        if (IsExecutableFile(candidate)) return candidate;
        if (end == path.size()) return std::nullopt;
        begin = end + 1;
    }
}

std::optional<std::string> FindOnPath(std::string_view name) {
    const char* path = std::getenv("PATH");
    return FindOnPath(name, path ? path : "/usr/local/bin:/usr/bin:/bin");
}

StartResult StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& directory) {
    // Everything the child needs is made before the fork.
    std::vector<std::string> strings;
    strings.reserve(arguments.size() + 1);
    strings.push_back(program);
    strings.insert(strings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& s : strings)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) return {"Cannot start " + program + ": " + ErrorText(errno)};
    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(pipe[0]);
        ::close(pipe[1]);
        return {"Cannot start " + program + ": " + ErrorText(error)};
    }
    if (child == 0) {
        // The first child leaves at once, so that the program's parent is the system's
        // reaper, in a session of its own.
        ::close(pipe[0]);
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild < 0) ReportAndExit(pipe[1], kForkStep);
        if (grandchild > 0) ::_exit(0);
        RunGrandchild(pipe[1], program.c_str(), argv.data(), directory.c_str());
    }
    ::close(pipe[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes without a word when the program's exec succeeded.
    ChildFailure failure{};
    ssize_t n;
    while ((n = ::read(pipe[0], &failure, sizeof failure)) < 0 && errno == EINTR) {
    }
    ::close(pipe[0]);
    if (n == static_cast<ssize_t>(sizeof failure))
        return {FailureText(failure, program, directory)};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {"Cannot start " + program};
    return {};
}

StartResult OpenFile(const std::string& file, const std::vector<std::string>& arguments,
                     const std::string& directory) {
    if (file.empty()) return {"No program named"};
    std::error_code ec;
    if (!directory.empty() && !fs::is_directory(directory, ec))
        return {"No working directory " + directory};
    std::string path;
    if (file.find('/') == std::string::npos) {
        const auto found = FindOnPath(file);
        if (!found) return {"No program " + file + " on the search path"};
        path = fs::absolute(*found, ec).string();
    } else {
        path = fs::absolute(file, ec).string();
        if (ec || !fs::exists(path, ec)) return {"No file " + file};
    }
    if (IsExecutableFile(path)) return StartDetached(path, arguments, directory);
    const auto opener = FindOnPath("xdg-open");
    if (!opener) return {"No xdg-open to open " + file};
    return StartDetached(*opener, {path}, directory);
}

} // namespace winsvc
