// SPDX-License-Identifier: GPL-3.0-or-later
// Split and join where the files are not what a plain run meets: a line longer than the
// memory the run may take, pages of another file or in another spelling, page names that
// are no readable file.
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
    // Reads word by word until the "VmSize:" label; the number after it is in KiB, and the shift
    // by 10 makes bytes. Gives 0 if the label is not found.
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

// The work runs in a child because the address space limit holds for a whole process and, without
// privileges, a lowered hard limit cannot be raised again. The parent then checks the files the
// child left.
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
        // Extends the empty file with zero bytes, none of which is a line end, without having to
        // build 64 MiB in memory.
        ASSERT_EQ(::ftruncate(fd, kSize), 0);
        ASSERT_EQ(::pwrite(fd, "x", 1, kSize - 1), 1);
        ::close(fd);
    }
    const pid_t child = ::fork();
    if (child == 0) {
        // Relative to what the process already uses, since the test program and its libraries take
        // an amount that varies between systems.
        const rlim_t limit = AddressSpaceBytes() + (32 << 20);
        const struct rlimit bound { limit, limit };
        ::setrlimit(RLIMIT_AS, &bound);
        dossvc::MemoryConsole split("s1\n\n");
        // Each step has its own exit code, so the parent's failure message tells whether the split
        // (10), the removal (11) or the join (12) went wrong.
        if (sheafer::RunSheafer(split, {main}) != 0) ::_exit(10);
        // With the main file gone, the join has to build it from the page alone.
        if (::unlink(main.c_str()) != 0) ::_exit(11);
        dossvc::MemoryConsole join("j\n\n");
        ::_exit(sheafer::RunSheafer(join, {main}) == 0 ? 0 : 12);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal, for instance after an uncaught bad_alloc, has no exit code to
    // compare, so this comes first.
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(fs::file_size(dir_ / "long.PT1"), kSize + 2u); // the line, ended by CR LF
    EXPECT_EQ(fs::file_size(main), kSize + 2u);
}

// One folder layout and the outcome of a join in it. joined is checked after a refused join as
// well, where it is the main file's untouched content. An empty message is found in any output and
// so checks nothing.
struct PageSearchCase {
    const char* label;
    std::string mainName;
    std::vector<std::pair<std::string, std::string>> files; // name, content, in this order
    int exitCode;
    std::string joined; // the main file afterwards
    std::string message;
};

// GoogleTest finds this by the argument's type and prints the label in place of the raw bytes of
// the struct.
void PrintTo(const PageSearchCase& c, std::ostream* os) {
    *os << c.label;
}

class PageSearch : public SheaferRun, public ::testing::WithParamInterface<PageSearchCase> {};

TEST_P(PageSearch, TakesThePagesOfTheMainFileOnly) {
    const PageSearchCase& c = GetParam();
    for (const auto& [name, content] : c.files)
        WriteFile(dir_ / name, content);
    EXPECT_EQ(Run(dir_ / c.mainName, "j\n\n"), c.exitCode) << Out();
    EXPECT_EQ(ReadFile(dir_ / c.mainName), c.joined);
    std::string message = c.message; // %D: the test's folder
    // Replaces one marker per turn until none is left; the message about two spellings holds two
    // of them.
    for (std::size_t at; (at = message.find("%D")) != std::string::npos;)
        message.replace(at, 2, dir_.Path());
    EXPECT_NE(Out().find(message), std::string::npos) << Out();
}

INSTANTIATE_TEST_SUITE_P(
    Sheafer, PageSearch,
    ::testing::Values(
        PageSearchCase{"exact_spelling_only",
                       "notes.txt",
                       {{"Notes.PT1", "A\r\n"},
                        {"notes.PT1", "a\r\n"},
                        {"Notes.PT2", "B\r\n"},
                        {"notes.pt2", "b\r\n"}},
                       0,
                       "a\r\nb\r\n",
                       ""},
        PageSearchCase{"other_spelling_when_none_is_exact",
                       "notes.txt",
                       {{"NOTES.PT1", "A\r\n"}, {"NOTES.pt2", "B\r\n"}},
                       0,
                       "A\r\nB\r\n",
                       ""},
        PageSearchCase{"two_other_spellings_refused",
                       "notes.txt",
                       {{"notes.txt", "kept\r\n"}, {"NOTES.PT1", "A\r\n"}, {"Notes.PT2", "B\r\n"}},
                       1,
                       "kept\r\n",
                       "unable to join: pages spelled %D/NOTES.PT? and %D/Notes.PT? both match "
                       "/ rename one.\n"},
        PageSearchCase{"main_file_named_like_a_page",
                       "x.pt1",
                       {{"x.pt1", "old\r\n"}, {"x.PT2", "two\r\n"}},
                       0,
                       "two\r\n",
                       ""},
        PageSearchCase{"main_file_its_own_only_page",
                       "y.PT1",
                       {{"y.PT1", "old\r\n"}},
                       1,
                       "old\r\n",
                       "unable to open .pt? files / redo your call."}),
    [](const auto& info) { return std::string(info.param.label); });

// A hard link is the same file under a second name, so comparing names would not reveal it.
// Joined, its "old" line would appear before "two".
TEST_F(SheaferRun, APageThatIsTheMainFileUnderAnotherNameIsNotJoined) {
    WriteFile(dir_ / "z.txt", "old\r\n");
    fs::create_hard_link(dir_ / "z.txt", dir_ / "z.PT1");
    WriteFile(dir_ / "z.PT2", "two\r\n");
    EXPECT_EQ(Run(dir_ / "z.txt", "j\n\n"), 0);
    EXPECT_EQ(ReadFile(dir_ / "z.txt"), "two\r\n");
}

TEST_F(SheaferRun, APageNameThatIsNoReadableFileStopsTheJoin) {
    struct Case {
        const char* label;
        // Creates the obstacle at the path it is given, which is the second page's name.
        std::function<void(const std::string&)> make;
        int error;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"broken link", [](const std::string& p) { fs::create_symlink("nowhere", p); }, ENOENT,
         "No such file or directory"},
        {"folder", [](const std::string& p) { fs::create_directory(p); }, EISDIR, "Is a directory"},
        {"pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }, EINVAL,
         "Invalid argument"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A folder per case, so that the b.PT2 of one case is not in the way of the next.
        testsupport::TempDir dir;
        WriteFile(dir / "b.PT1", "one\r\n");
        WriteFile(dir / "b.txt", "whole\r\n");
        c.make(dir / "b.PT2");
        // A new console per case, so that Errors() holds this case's message only.
        console_ = std::make_unique<dossvc::MemoryConsole>("j\n\n");
        const int code = sheafer::RunSheafer(*console_, {dir / "b.txt"});
        // The exit code is the system's error number itself, the same one the message shows.
        EXPECT_EQ(code, c.error);
        EXPECT_EQ(console_->Errors(), "Error " + std::to_string(c.error) + " (" + c.text +
                                          ") opening " + (dir / "b.PT2") + "\n");
        // The first page was readable, yet none of it may reach the main file once a later page
        // fails.
        EXPECT_EQ(ReadFile(dir / "b.txt"), "whole\r\n");
        EXPECT_EQ(testsupport::NamesIn(dir.Path()).size(), 3u); // no temporary left
    }
}

TEST_F(SheaferRun, AnUnreadablePageStopsTheJoin) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    WriteFile(dir_ / "c.PT1", "one\r\n");
    WriteFile(dir_ / "c.PT2", "two\r\n");
    // Removing the file later still works, because deletion depends on the folder's permissions
    // and not on the file's.
    fs::permissions(dir_ / "c.PT2", fs::perms::none);
    EXPECT_EQ(Run(dir_ / "c.txt", "j\n\n"), EACCES);
    EXPECT_EQ(console_->Errors(),
              "Error 13 (Permission denied) opening " + (dir_ / "c.PT2") + "\n");
    // There was no main file before, so a join that stops must not leave a partial one.
    EXPECT_FALSE(fs::exists(dir_ / "c.txt"));
}

// The base name here is ".rc": the leading "." belongs to the name and is not where the extension
// is cut.
TEST_F(SheaferRun, HiddenMainFileJoinsItsHiddenPages) {
    WriteFile(dir_ / ".rc.PT1", "one\r\n");
    EXPECT_EQ(Run(dir_ / ".rc.txt", "j\n\n"), 0);
    EXPECT_EQ(ReadFile(dir_ / ".rc.txt"), "one\r\n");
}

} // namespace

namespace {

// A console that runs an action when a line that starts with a given text is written:
// the file can be changed at a chosen step of a run.
class ActingConsole : public dossvc::MemoryConsole {
public:
    ActingConsole(std::string input, std::string when, std::function<void()> action)
        : MemoryConsole(std::move(input)), when_(std::move(when)), action_(std::move(action)) {}
    void WriteLine(std::string_view text) override {
        MemoryConsole::WriteLine(text);
        if (action_ && text.starts_with(when_)) std::exchange(action_, nullptr)();
    }

private:
    std::string when_;
    std::function<void()> action_;
};

// A main file that shrinks or grows while it is read ends the split with a message and
// exit 1, and leaves no page half-written: the pages before stay whole, the page at hand
// goes.
TEST_F(SheaferRun, AMainFileThatChangesWhileItIsReadEndsTheSplit) {
    struct Case {
        const char* label;
        const char* when; // the step: a line Sheafer writes
        std::function<void(const std::string&)> change;
        std::vector<std::string> pagesLeft;
    };
    auto shrink = [](const std::string& p) { ASSERT_EQ(::truncate(p.c_str(), 30000), 0); };
    auto grow = [](const std::string& p) {
        std::ofstream(p, std::ios::binary | std::ios::app) << "more\r\n";
    };
    const std::vector<Case> cases = {
        {"shrunk_while_copied", "writing ", shrink, {}},
        {"shrunk_at_the_second_page", "writing %D/m.PT2", shrink, {"m.PT1"}},
        {"grown_at_the_last_page", "writing %D/m.PT4", grow, {"m.PT1", "m.PT2", "m.PT3"}},
        {"shrunk_after_the_count", "There are ", shrink, {}},
        {"grown_after_the_count", "There are ", grow, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testsupport::TempDir dir;
        const std::string main = dir / "m.txt";
        WriteFile(main, NumberedLines(40000)); // more than one read buffer a page
        std::string when = c.when;
        if (const std::size_t at = when.find("%D"); at != std::string::npos)
            when.replace(at, 2, dir.Path());
        ActingConsole console("", when, [&] { c.change(main); });
        EXPECT_EQ(sheafer::RunSheafer(console, {"--split", "10000", main}), 1);
        EXPECT_EQ(console.Errors(), main + " changed while it was read\n");
        std::vector<std::string> names = testsupport::NamesIn(dir.Path());
        std::vector<std::string> expected = c.pagesLeft;
        expected.push_back("m.txt");
        // The record stays "incomplete": no join takes these pages.
        expected.push_back(".m.sheafer");
        EXPECT_NE(ReadFile(dir / ".m.sheafer").find("state: incomplete\n"), std::string::npos);
        std::sort(names.begin(), names.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
        for (std::size_t i = 0; i < c.pagesLeft.size(); ++i)
            EXPECT_EQ(fs::file_size(dir / c.pagesLeft[i]),
                      NumberedLines(10000 * static_cast<int>(i + 1)).size() -
                          NumberedLines(10000 * static_cast<int>(i)).size());
    }
}

} // namespace

namespace {

// Runs the split in a child that a wait on a pipe cannot hold (it dies by the alarm);
// gives its exit code, -1 when it did not exit.
int SplitInChild(const std::vector<std::string>& arguments, std::string& errors) {
    int ends[2];
    if (::pipe(ends) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        ::alarm(10);
        dossvc::MemoryConsole console;
        const int code = sheafer::RunSheafer(console, arguments);
        const std::string& text = console.Errors();
        (void)!::write(ends[1], text.data(), text.size());
        ::_exit(code);
    }
    ::close(ends[1]);
    char buffer[512];
    for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        errors.append(buffer, static_cast<std::size_t>(got));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A page name that is a symbolic link is not followed (whoever planted it, the file it
// names stays as it was), nor is a pipe or device named like a page written or waited on:
// the split stops with the error report, as for a folder, and "--" reaches a file named
// like an option.
TEST_F(SheaferRun, APageNameThatIsALinkOrAPipeIsRefused) {
    struct Case {
        const char* label;
        std::function<void(const std::string& page, const std::string& victim)> make;
        int error;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"link_to_a_file",
         [](const std::string& p, const std::string& v) { fs::create_symlink(v, p); }, ELOOP,
         "Too many levels of symbolic links"},
        {"link_to_dev_null",
         [](const std::string& p, const std::string&) { fs::create_symlink("/dev/null", p); },
         ELOOP, "Too many levels of symbolic links"},
        {"pipe", [](const std::string& p, const std::string&) { ::mkfifo(p.c_str(), 0600); },
         EINVAL, "Invalid argument"},
        {"folder", [](const std::string& p, const std::string&) { fs::create_directory(p); },
         EISDIR, "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testsupport::TempDir dir;
        WriteFile(dir / "-s.txt", NumberedLines(4));
        WriteFile(dir / "victim", "kept\r\n");
        c.make(dir / "-s.PT2", dir / "victim");
        std::string errors;
        ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
        EXPECT_EQ(SplitInChild({"--split", "2", "--", "-s.txt"}, errors), c.error);
        ASSERT_EQ(::chdir("/"), 0);
        EXPECT_EQ(errors, "Error " + std::to_string(c.error) + " (" + c.text + ") creating " +
                              (dir / "-s.PT2") + "\n");
        EXPECT_EQ(ReadFile(dir / "victim"), "kept\r\n");
        EXPECT_EQ(ReadFile(dir / "-s.PT1"), "line 1\r\nline 2\r\n");
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir / "-s.PT2"))); // left as it was
        EXPECT_NE(ReadFile(dir / ".-s.sheafer").find("state: incomplete"), std::string::npos);
    }
}

} // namespace
