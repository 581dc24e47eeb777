// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/program.h"
#include "dos_services/text_file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using dossvc::FileError;
using dossvc::ReplacementTextFile;
using dossvc::TextWriter;
namespace fs = std::filesystem;

// Runs the text writers and readers on real files in a fresh temporary directory, mostly judging
// the result by the bytes the test helpers read back. A failed open or write has to arrive as a
// FileError holding the errno, a word for the action and the path. The replacement writer is
// followed through its lifetime: destroyed without Commit it leaves the target as it was, with
// Commit the new text takes its place. The last test mounts a small tmpfs to get a real full disk
// and is skipped where mounting is refused.
TEST(TextWriter, EndsEveryLineWithCrLfAndCreateEmpties) {
    testsupport::TempDir dir;
    std::string path = dir / "out.txt";
    testsupport::WriteFile(path, "old contents that must go");
    TextWriter out(path, TextWriter::Mode::Create);
    out.WriteLine("a");
    out.WriteLine("");
    out.WriteLine(std::string(3 << 20, 'x')); // larger than the buffer
    out.Close();
    EXPECT_EQ(testsupport::ReadFile(path), "a\r\n\r\n" + std::string(3 << 20, 'x') + "\r\n");

    TextWriter more(path, TextWriter::Mode::Append);
    more.WriteLine("z");
    more.Close();
    EXPECT_EQ(testsupport::ReadFile(path).substr((3 << 20) + 7), "z\r\n");
}

TEST(TextFileErrors, CarryErrnoActionAndPath) {
    testsupport::TempDir dir;
    std::string file = dir / "plain";
    testsupport::WriteFile(file, "x");
    // Opening a path below a regular file fails with ENOTDIR even for root, which a test built on
    // file permissions could not promise.
    std::string inside = file + "/page.PT1"; // its directory is a regular file

    struct Case {
        const char* label;
        // Each operation only constructs its object, so the error must come from the constructor
        // and not from a later write or Close.
        std::function<void()> operation;
        int error;
        const char* action;
        std::string path;
    };
    std::vector<Case> cases = {
        {"create", [&] { TextWriter w(inside, TextWriter::Mode::Create); }, ENOTDIR, "creating",
         inside},
        {"append", [&] { TextWriter w(inside, TextWriter::Mode::Append); }, ENOTDIR, "creating",
         inside},
        {"text read", [&] { dossvc::TextReader r(dir / "missing"); }, ENOENT, "opening",
         dir / "missing"},
        {"raw read", [&] { dossvc::RawReader r(inside); }, ENOTDIR, "opening", inside},
        {"replacement", [&] { ReplacementTextFile r(inside); }, ENOTDIR, "creating", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        try {
            c.operation();
            ADD_FAILURE() << "no error";
        } catch (const FileError& e) {
            EXPECT_EQ(e.ErrorNumber(), c.error);
            EXPECT_EQ(e.Action(), c.action);
            // An empty path in the table means it is not compared: the replacement writes to
            // another file beside the target, so the target's path is not expected here.
            if (!c.path.empty()) {
                EXPECT_EQ(e.Path(), c.path);
            }
        }
    }
}

TEST(FileErrorReport, NamesNumberTextActionAndFile) {
    // The numbers are Linux errno values: 28 is ENOSPC and 2 is ENOENT.
    EXPECT_EQ(dossvc::FileErrorReport(28, "writing", "/home/ann/BOOK.PT2"),
              "Error 28 (No space left on device) writing /home/ann/BOOK.PT2");
    EXPECT_EQ(dossvc::FileErrorReport(2, "opening", "/x"),
              "Error 2 (No such file or directory) opening /x");
}

TEST(ReplacementTextFile, ReplacesOnlyOnCommitAndKeepsPermissions) {
    testsupport::TempDir dir;
    std::string target = dir / "MAIN.TXT";
    testsupport::WriteFile(target, "original\r\n");
    ::chmod(target.c_str(), 0640);
    {
        // The inner block makes the destructor run before the checks below it.
        ReplacementTextFile out(target);
        out.WriteLine("half");
        // The new text goes to a file beside the target.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator{}), 2);
        // destroyed without Commit: as after a failure
    }
    EXPECT_EQ(testsupport::ReadFile(target), "original\r\n");
    // Back to one entry: the destructor also removed the unfinished file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator{}), 1);

    {
        ReplacementTextFile out(target);
        out.WriteLine("new");
        out.Commit();
    }
    EXPECT_EQ(testsupport::ReadFile(target), "new\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The mask drops the file type bits. Under the common umask 022 a newly created file would
    // usually get 0644, so 0640 shows the old file's permissions were carried over.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator{}), 1);
}

TEST(ReplacementTextFile, KeepsASymbolicLinkPointingAtTheFile) {
    testsupport::TempDir dir;
    std::string real = dir / "real.txt";
    std::string link = dir / "link.txt";
    testsupport::WriteFile(real, "old\r\n");
    fs::create_symlink(real, link);
    ReplacementTextFile out(link);
    out.WriteLine("new");
    out.Commit();
    // Renaming the new file over the link itself would leave a regular file here and the old text
    // in real.txt.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(testsupport::ReadFile(real), "new\r\n");
}

// A tiny tmpfs: a write past its size fails with ENOSPC.
class SmallFileSystem : public ::testing::Test {
protected:
    // GTEST_SKIP returns from SetUp and the test body is not run, but TearDown still is; mounted_
    // then stays false and nothing is unmounted.
    void SetUp() override {
        if (::mount("tmpfs", dir_.Path().c_str(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here";
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_) ::umount(dir_.Path().c_str());
    }
    // Destroyed after TearDown, so the directory still exists when the tmpfs is unmounted from it.
    testsupport::TempDir dir_;
    bool mounted_ = false;
};

TEST_F(SmallFileSystem, FullDiskIsReportedAsWritingError) {
    std::string path = dir_ / "BIG.PT1";
    try {
        TextWriter out(path, TextWriter::Mode::Create);
        // 200 lines of 1002 bytes make 200400 bytes, well past the 65536 of the tmpfs. With
        // buffering the error may come from a WriteLine or only from Close, so both stand inside
        // the try.
        for (int i = 0; i < 200; ++i)
            out.WriteLine(std::string(1000, 'x'));
        out.Close();
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.ErrorNumber(), ENOSPC);
        EXPECT_STREQ(e.what(), ("Error 28 (No space left on device) writing " + path).c_str());
    }
}

} // namespace
