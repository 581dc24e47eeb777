// SPDX-License-Identifier: GPL-3.0-or-later
// The built fs program as a user runs it: exit codes and what goes to standard error.
#include "quillbox_version.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// exitCode keeps its -1 when the command did not end by a normal exit, so it cannot be mistaken
// for a code that a test expects.
struct FsRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs fs with the arguments (shell words) and standard output sent to stdoutTarget, or
// to a file of its own whose text comes back in out.
FsRun RunFs(const std::string& arguments, const std::string& stdoutTarget = {}) {
    testsupport::TempDir dir;
    // The paths go between single quotes in the command, so they must not contain one themselves.
    const std::string outPath = stdoutTarget.empty() ? dir / "out" : stdoutTarget;
    // The arguments go in unquoted: the shell splits them, and a caller with a path or a mask has
    // to quote it. Standard output is a file or a device here, so fs writes the plain listing, and
    // the empty input means that it cannot wait for a key.
    const std::string command = std::string("'") + FS_PROGRAM + "' " + arguments +
                                " </dev/null >'" + outPath + "' 2>'" + (dir / "err") + "'";
    const int status = std::system(command.c_str());
    FsRun run;
    // system returns a wait status, not the exit code. An exit code has eight bits, enough for the
    // error numbers tested here.
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    // Only a file of its own is read back: /dev/full delivers zero bytes without end, so reading
    // it would not finish.
    if (stdoutTarget.empty()) run.out = testsupport::ReadFile(outPath);
    run.err = testsupport::ReadFile(dir / "err");
    return run;
}

TEST(FsProgram, APlainListingThatCannotBeWrittenFailsWithTheError) {
    // The root directory exists on every system and has something to list, so the error can only
    // come from the output.
    const FsRun run = RunFs("/", "/dev/full");
    EXPECT_EQ(run.exitCode, 28);
    EXPECT_EQ(run.err, "Error 28 (No space left on device) writing standard output\n");
}

TEST(FsProgram, APlainListingEndsWithZero) {
    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "a.txt", "x");
    // The folder is named without a trailing "/" and its contents are listed all the same.
    const FsRun run = RunFs("'" + dir.Path() + "'");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("a       .txt        1"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
}

// What cannot be listed ends the run with its errno and the report on standard error;
// entries that cannot be looked at are listed by name. A mask that matches nothing is no
// failure.
TEST(FsProgram, FailuresEndWithTheirErrorNumber) {
    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "a.txt", "x");
    std::filesystem::create_directory(dir / "shut");
    std::filesystem::create_directory(dir / "blind");
    // Has to be written before the permissions change, as nothing can be created in the folder
    // afterwards.
    testsupport::WriteFile(dir / "blind/seen.txt", "x");
    // Without the read permission the folder cannot even be opened for listing.
    std::filesystem::permissions(dir / "shut", std::filesystem::perms::none);
    // Read without search permission gives out the names but refuses a look at the entries, so
    // their sizes, dates and attributes stay unknown.
    std::filesystem::permissions(dir / "blind", std::filesystem::perms::owner_read);
    struct Case {
        std::string argument;
        int exitCode;
        std::string err;    // empty: none
        std::string listed; // a part of standard output
    };
    std::vector<Case> cases = {
        {dir / "missing", 2, "Error 2 (No such file or directory) reading " + (dir / "missing"),
         "No Directory entries that match " + (dir / "missing")},
        {dir / "*.xyz", 0, "", "No Directory entries that match " + (dir / "*.xyz")},
    };
    // Permission bits do not hold root back, so as root both folders would list normally and these
    // cases would fail.
    if (::geteuid() != 0) {
        cases.push_back({dir / "shut", 13,
                         "Error 13 (Permission denied) reading " + (dir / "shut/"),
                         "(Permission denied)"});
        // The first entry that could not be looked at is "." itself, which is why the error names
        // "blind/." while its row still appears, with question marks for the unknown values.
        cases.push_back({dir / "blind", 13,
                         "Error 13 (Permission denied) reading " + (dir / "blind/") + ".",
                         "     1:         .           ?         ?         ?  [?????] .\n"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        const FsRun run = RunFs("'" + c.argument + "'");
        EXPECT_EQ(run.exitCode, c.exitCode);
        // The table leaves out the newline that ends each report; an empty entry means that
        // nothing at all may be written.
        EXPECT_EQ(run.err, c.err.empty() ? "" : c.err + "\n");
        EXPECT_NE(run.out.find(c.listed), std::string::npos) << run.out;
    }
    if (::geteuid() != 0) {
        // A second look at the same folder, because a case holds only one text to search for: a
        // file after the first refusal must still be listed by name.
        const FsRun blind = RunFs("'" + (dir / "blind") + "'");
        EXPECT_NE(blind.out.find("seen    .txt        ?"), std::string::npos) << blind.out;
    }
    // Given back at the end, since without these permissions an ordinary user cannot empty the
    // folders to remove them.
    std::filesystem::permissions(dir / "shut", std::filesystem::perms::owner_all);
    std::filesystem::permissions(dir / "blind", std::filesystem::perms::owner_all);
}

TEST(FsProgram, HelpVersionAndBadOptions) {
    struct Case {
        std::string arguments;
        int exitCode;
        std::string outStart;
        std::string err;
    };
    const Case cases[] = {
        {"--help", 0, "Usage: fs [PATH-AND-MASK]\n", ""},
        {"--version", 0, std::string("fs ") + QUILLBOX_VERSION + "\n" + QUILLBOX_VERSION_NOTICE,
         ""},
        {"--bogus", 1, "", "fs: unknown option --bogus\nTry 'fs --help' for more.\n"},
    };
    for (const auto& c : cases) {
        const FsRun run = RunFs(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments;
        // Only the beginning is compared, as the help goes on after its first line. For the bad
        // option the expected start is empty, which any output satisfies.
        EXPECT_TRUE(run.out.starts_with(c.outStart)) << c.arguments << ": " << run.out;
        EXPECT_EQ(run.err, c.err) << c.arguments;
    }
}

// A folder whose name looks like an option is listed after "--" or as "./-x"; a single
// "-" makes an option, and more than one operand is refused before any work.
TEST(FsProgram, FoldersNamedLikeOptions) {
    testsupport::TempDir dir;
    for (const std::string folder : {"--help", "-x"}) {
        std::filesystem::create_directory(dir / folder);
        // The "/" joins first, then the file name is added to the resulting path.
        testsupport::WriteFile(dir / folder + "/inside.txt", "");
    }
    // The folders must be named relative to the current directory: a full path would begin with
    // "/" and could not look like an option.
    const std::string cd = "cd '" + dir.Path() + "' && ";
    // After "--" even the name of a real option is an operand, and "./-x" does not begin with a
    // dash.
    for (const std::string arguments : {"-- --help", "./-x", "-- -x"}) {
        // A directory apart from the one under test, so that the output file does not turn up
        // among the folders.
        testsupport::TempDir outDir;
        const std::string command =
            cd + "'" + FS_PROGRAM + "' " + arguments + " >'" + (outDir / "out") + "' 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << arguments;
        // inside.txt shows that the folder was listed; the help text would also end with 0.
        EXPECT_NE(testsupport::ReadFile(outDir / "out").find("inside  .txt"), std::string::npos)
            << arguments << ": " << testsupport::ReadFile(outDir / "out");
    }
    struct Refusal {
        std::string arguments;
        std::string message;
    };
    // In the second case "--" makes both words operands, so --help is refused as one too many
    // instead of printing the help.
    for (const Refusal& refusal :
         {Refusal{"-x", "unknown option -x"},
          Refusal{"-- -x --help", "extra operand '--help' (quote a mask, as in "
                                  "'/usr/include/*.h', so that the shell does not expand it)"}}) {
        testsupport::TempDir outDir;
        // The streams go to separate files here, unlike above, because the next checks need an
        // empty output and an exact error text.
        const std::string command = cd + "'" + FS_PROGRAM + "' " + refusal.arguments + " >'" +
                                    (outDir / "out") + "' 2>'" + (outDir / "err") + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1) << refusal.arguments;
        EXPECT_EQ(testsupport::ReadFile(outDir / "out"), "");
        EXPECT_EQ(testsupport::ReadFile(outDir / "err"),
                  "fs: " + refusal.message + "\nTry 'fs --help' for more.\n");
    }
}

} // namespace
