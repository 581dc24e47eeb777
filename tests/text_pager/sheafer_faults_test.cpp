// Split and join where the files are not what a plain run meets: a line longer than the
// memory the run may take.
#include "tests/text_pager/sheafer_run.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace sheafertest;
namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::WriteFile;

// The process's address space now, from /proc/self/status.
std::uint64_t AddressSpaceBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmSize:") {
            std::uint64_t kib = 0;
            status >> kib;
            return kib << 10;
        }
    }
    return 0;
}

TEST_F(SheaferRun, ALineLongerThanTheMemoryAtHandSplitsAndJoinsWhole) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit";
#endif
    // 64 MiB with no line end, read and written under a limit of 32 MiB more address
    // space than the process has: neither the file nor the line fits.
    constexpr off_t kSize = 64 << 20;
    const std::string main = dir_ / "long.txt";
    {
        const int fd = ::open(main.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, kSize), 0);
        ASSERT_EQ(::pwrite(fd, "x", 1, kSize - 1), 1);
        ::close(fd);
    }
    const pid_t child = ::fork();
    if (child == 0) {
        const rlim_t limit = AddressSpaceBytes() + (32 << 20);
        const struct rlimit bound { limit, limit };
        ::setrlimit(RLIMIT_AS, &bound);
        dossvc::MemoryConsole split("s1\n\n");
        if (sheafer::RunSheafer(split, main) != 0) ::_exit(10);
        if (::unlink(main.c_str()) != 0) ::_exit(11);
        dossvc::MemoryConsole join("j\n\n");
        ::_exit(sheafer::RunSheafer(join, main) == 0 ? 0 : 12);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(fs::file_size(dir_ / "long.PT1"), kSize + 2u); // the line, ended by CR LF
    EXPECT_EQ(fs::file_size(main), kSize + 2u);
}

} // namespace
