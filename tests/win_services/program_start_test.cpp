// SPDX-License-Identifier: GPL-3.0-or-later
// Starting programs for real: a recording script receives its arguments as they are, in its
// working directory; documents go to a stub xdg-open on PATH; failures come back as results,
// and nothing is left behind to reap.
#include "tests/support/temp_dir.h"
#include "win_services/parameter_split.h"
#include "win_services/program_start.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// Writes its working directory and its arguments, each ended by NUL, to $RECORD.
constexpr const char* kRecorder = "#!/bin/sh\n"
                                  "{ pwd -P; for a in \"$@\"; do printf '%s\\0' "
                                  "\"$a\"; done; } > \"$RECORD.part\" && mv \"$RECORD.part\" "
                                  "\"$RECORD\"\n";

// Sets the whole mode instead of adding to it: the owner may read, write and run the file, and
// nobody else has access.
void WriteExecutable(const std::string& path, const std::string& text) {
    WriteFile(path, text);
    fs::permissions(path, fs::perms::owner_all);
}

// What a recorder wrote: its working directory, then its arguments.
struct Record {
    // As pwd -P prints it, with symbolic links resolved, so tests compare it with a path resolved
    // the same way.
    std::string directory;
    std::vector<std::string> arguments;
};

// Waits for the record a started recorder writes; nothing after a few seconds.
std::optional<Record> AwaitRecord(const std::string& path) {
    // At most 500 waits of 20 ms, about ten seconds. Existence is enough to wait for, because the
    // recorder writes to $RECORD.part and renames it when done: a file under the final name is
    // already complete.
    for (int i = 0; i < 500 && !fs::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!fs::exists(path)) return std::nullopt;
    const std::string bytes = ReadFile(path);
    const std::size_t lineEnd = bytes.find('\n');
    Record record{bytes.substr(0, lineEnd), {}};
    const std::string rest = bytes.substr(lineEnd + 1);
    // NUL cannot occur inside an argument, so spaces and line feeds survive. For "one\0two\0" the
    // ends are found at 3 and 7, and at moves from 0 to 4 to 8, the size, where the loop stops.
    // The last argument needs its NUL too, as the step to end + 1 relies on finding one. An empty
    // argument is a lone NUL and is kept as an empty string.
    for (std::size_t at = 0; at < rest.size();) {
        const std::size_t end = rest.find('\0', at);
        record.arguments.push_back(rest.substr(at, end - at));
        at = end + 1;
    }
    return record;
}

// With WNOHANG, waitpid returns 0 while a child still runs and a process id when it reaps a
// finished one. Only -1 with ECHILD means that this process has no children, neither running nor
// waiting to be reaped.
bool NoChildLeft() {
    return ::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

// Gives each test its own folder with an executable recorder and the path its record will have.
// The path travels to the script through the RECORD variable, set anew for each test. PATH is
// saved in SetUp and put back in TearDown, because tests replace it and share one process
// environment.
class ProgramStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        recorder = dir / "recorder";
        record = dir / "record";
        WriteExecutable(recorder, kRecorder);
        ::setenv("RECORD", record.c_str(), 1);
        // Copied into a string because later setenv calls may invalidate getenv's pointer; a null
        // pointer must not reach the string's constructor, so an unset PATH is kept as "".
        oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    }
    void TearDown() override { ::setenv("PATH", oldPath.c_str(), 1); }

    TempDir dir;
    std::string recorder, record, oldPath;
};

TEST_F(ProgramStartTest, ShellMetacharactersArrivePlainInTheWorkingDirectory) {
    const std::string work = dir / "work";
    fs::create_directory(work);
    const std::string parameters =
        R"(one 'two; rm -rf /' "three $(id) `id`" four|five *  "six \"q\"" $HOME &&)";
    // Quotes group and disappear, and \" inside double quotes becomes a plain quote. The rest
    // stays as typed: four|five is one argument for want of a blank, and the two spaces after *
    // yield no empty argument.
    const winsvc::ParameterSplit split = winsvc::SplitParameters(parameters);
    ASSERT_TRUE(split.Ok());
    const winsvc::StartResult result = winsvc::OpenFile(recorder, split.arguments, work);
    ASSERT_TRUE(result.Started()) << result.failure;
    const auto seen = AwaitRecord(record);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->directory, fs::canonical(work).string());
    const std::vector<std::string> expected = {
        "one", "two; rm -rf /", "three $(id) `id`", "four|five", "*", "six \"q\"", "$HOME", "&&"};
    EXPECT_EQ(seen->arguments, expected);
    EXPECT_TRUE(NoChildLeft());
}

TEST_F(ProgramStartTest, EmptyDirectoryIsTheCurrentOneAndBareNamesComeFromPath) {
    ::setenv("PATH", (dir.Path() + ":" + oldPath).c_str(), 1);
    // The old PATH stays behind the test's folder because the recorder itself calls mv by its bare
    // name.
    const winsvc::StartResult result = winsvc::OpenFile("recorder", {"a b"}, "");
    ASSERT_TRUE(result.Started()) << result.failure;
    const auto seen = AwaitRecord(record);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->directory, fs::current_path().string());
    EXPECT_EQ(seen->arguments, std::vector<std::string>{"a b"});
}

TEST_F(ProgramStartTest, ADocumentIsOpenedByXdgOpenAlone) {
    const std::string bin = dir / "bin";
    fs::create_directory(bin);
    // The recorder takes on the name xdg-open, and its folder goes to the front of PATH, so a
    // desktop's own xdg-open is not reached.
    fs::rename(recorder, bin + "/xdg-open");
    ::setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
    const std::string page = dir / "page one.htm";
    WriteFile(page, "<p>");
    const winsvc::StartResult result = winsvc::OpenFile(page, {"ignored"}, dir.Path());
    ASSERT_TRUE(result.Started()) << result.failure;
    const auto seen = AwaitRecord(record);
    ASSERT_TRUE(seen);
    // The path alone arrives, in one piece despite its space; the argument "ignored" is dropped.
    EXPECT_EQ(seen->arguments, std::vector<std::string>{page});
}

TEST_F(ProgramStartTest, FailuresStartNothing) {
    const std::string notAProgram = dir / "garbage";
    // The mode allows running it but the kernel knows no such format, so the failure comes from
    // exec itself. The length 18 is 3 bytes, 14 characters of text and the literal's closing NUL.
    WriteExecutable(notAProgram, std::string("\x7f\x01\x02 not a program", 18));
    ::setenv("PATH", (dir / "nowhere").c_str(), 1); // neither a program nor xdg-open found
    const std::string page = dir / "page.htm";
    WriteFile(page, "<p>");
    // The rows fail at different points: no name, not on the search path, no such file, a working
    // directory that is missing or is a file, a failing exec, and a document without xdg-open.
    struct Case {
        std::string file;
        std::string directory;
        std::string failure;
    } cases[] = {
        {"", "", "No program named"},
        {"no-such-program-here", "", "No program no-such-program-here on the search path"},
        {dir / "missing", "", "No file " + (dir / "missing")},
        {recorder, dir / "missing", "No working directory " + (dir / "missing")},
        {recorder, page, "No working directory " + page},
        {notAProgram, "", "Cannot run " + notAProgram + ": Exec format error"},
        {page, "", "No xdg-open to open " + page},
    };
    for (const Case& c : cases) {
        const winsvc::StartResult result = winsvc::OpenFile(c.file, {}, c.directory);
        EXPECT_FALSE(result.Started()) << c.file;
        EXPECT_EQ(result.failure, c.failure);
    }
    // Two rows name the working recorder with a bad directory, so a record here would mean it ran
    // all the same.
    EXPECT_FALSE(fs::exists(record));
    EXPECT_TRUE(NoChildLeft());
}

TEST_F(ProgramStartTest, TheProgramInheritsNoDescriptorButTheStandardOnes) {
    const int inherited = ::open("/dev/null", O_RDONLY); // not close-on-exec
    // Numbers 0 to 2 would be standard descriptors, which the program may inherit, and the test
    // would then prove nothing.
    ASSERT_GE(inherited, 3);
    const std::string lister = dir / "lister";
    WriteExecutable(lister, "#!/bin/sh\nexec /bin/ls /proc/self/fd > \"$RECORD\"\n");
    const winsvc::StartResult result = winsvc::OpenFile(lister, {}, "");
    ::close(inherited);
    ASSERT_TRUE(result.Started()) << result.failure;
    // Waits for content, not existence: the shell creates $RECORD empty before ls writes to it.
    for (int i = 0; i < 500 && ReadFile(record).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // ls sees 0, 1, 2 and the one it opened to read the folder.
    EXPECT_EQ(ReadFile(record), "0\n1\n2\n3\n");
}

TEST(FindOnPath, FindsExecutableFilesInPathOrder) {
    TempDir dir;
    fs::create_directories(dir / "a/tool"); // a folder is no program
    fs::create_directory(dir / "b");
    fs::create_directory(dir / "c");
    WriteFile(dir / "b/tool", "not executable");
    WriteExecutable(dir / "c/tool", "#!/bin/sh\n");
    const std::string path = dir / "a" + ":" + dir / "b" + ":" + dir / "c";
    EXPECT_EQ(winsvc::FindOnPath("tool", path), dir / "c/tool");
    // A name with a slash is not searched for, though c/tool exists below that folder and is
    // executable.
    EXPECT_EQ(winsvc::FindOnPath("c/tool", dir.Path()), std::nullopt);
    EXPECT_EQ(winsvc::FindOnPath("", path), std::nullopt);
    EXPECT_EQ(winsvc::FindOnPath("other", path), std::nullopt);
}

} // namespace
