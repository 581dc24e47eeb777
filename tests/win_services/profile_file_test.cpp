// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/case_name.h"
#include "tests/support/child_with_alarm.h"
#include "tests/support/temp_dir.h"
#include "win_services/profile_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using winsvc::ProfileFile;
using winsvc::ProfileWriteError;

namespace {

// Tests reading, changing and saving a settings file through ProfileFile, using real files in a
// temporary directory. The fixture writes and reads raw bytes, so line ends are compared exactly,
// and it lists the directory to show whether a save left anything behind. Two tables cover lookups
// and edits; single tests cover links, permissions, failed saves, the size limit and pipes.
// Changes made with WriteString stay in memory until Save, which reports failure by
// ProfileWriteError or, for a file that was refused for its size, by returning false.
class ProfileFileTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = temp_.Path(); }

    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    // Binary mode keeps CR and LF as given. The stream is a temporary that closes at the end of
    // its statement, so the bytes are in the file before the path is returned.
    std::string WriteFile(const std::string& name, const std::string& bytes) const {
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
        return PathOf(name);
    }

    // A file that can't be opened gives an empty string, not an error.
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::vector<std::string> DirEntries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        // A directory is listed in no fixed order, so the names are sorted to compare with a fixed
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }

    testsupport::TempDir temp_; // removed with the fixture
    fs::path dir_;
};

struct ReadCase {
    const char* what;
    const char* file;
    const char* section;
    const char* key;
    // The most characters a read may return; npos means no cut.
    std::size_t maxLength;
    const char* expected;
};

// Section and key names match without regard to case or to blanks around them, but a value keeps
// its blanks and quotes. Only the first of two sections with the same name is searched: with a=1
// in [S] and k=2 in a later [s], looking for k gives the default. The length limit cuts the
// default as well, so "(default)" with a limit of 3 gives "(de".
const ReadCase kReadCases[] = {
    {"plain key", "[S]\r\nk=v\r\n", "S", "k", std::string::npos, "v"},
    {"section name case", "[Settings]\r\nk=v\r\n", "sETTINGS", "k", std::string::npos, "v"},
    {"key name case", "[S]\r\nTabs=8\r\n", "S", "TABS", std::string::npos, "8"},
    {"blanks inside brackets", "[  Gaugit\t]\r\nk=v\r\n", "Gaugit", "k", std::string::npos, "v"},
    {"blanks around key name", "[S]\r\n  k \t=v\r\n", "S", "k", std::string::npos, "v"},
    {"value kept as written", "[S]\r\nk= \"a b\" \r\n", "S", "k", std::string::npos, " \"a b\" "},
    {"value after the first equals sign", "[S]\r\nk=a=b\r\n", "S", "k", std::string::npos, "a=b"},
    {"empty value", "[S]\r\nk=\r\n", "S", "k", std::string::npos, ""},
    {"LF file", "[S]\nx=1\nk=v\n", "S", "k", std::string::npos, "v"},
    {"CR file", "[S]\rx=1\rk=v\r", "S", "k", std::string::npos, "v"},
    {"no final line end", "[S]\r\nk=v", "S", "k", std::string::npos, "v"},
    {"duplicate key: first wins", "[S]\r\nk=1\r\nk=2\r\n", "S", "k", std::string::npos, "1"},
    {"duplicate section: first wins", "[S]\r\na=1\r\n[s]\r\nk=2\r\n", "S", "k", std::string::npos,
     "(default)"},
    {"key of another section", "[A]\r\nk=1\r\n[B]\r\n", "B", "k", std::string::npos, "(default)"},
    {"line without equals sign is no key", "[S]\r\nk\r\n", "S", "k", std::string::npos,
     "(default)"},
    {"comment is no key", "[S]\r\n;k=1\r\n", "S", ";k", std::string::npos, "(default)"},
    {"lines before any section", "k=1\r\n[S]\r\n", "S", "k", std::string::npos, "(default)"},
    {"missing section", "[S]\r\nk=v\r\n", "T", "k", std::string::npos, "(default)"},
    {"garbage", "\x01\x02 junk ]]][[\r\n", "S", "k", std::string::npos, "(default)"},
    {"value cut to the buffer", "[S]\r\nk=abcdef\r\n", "S", "k", 4, "abcd"},
    {"default cut too", "", "S", "k", 3, "(de"},
};

// What a read asks for and gets, for GoogleTest's messages: S/k max 4 -> "abcd".
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.section << '/' << c.key;
    // Without a cut the limit is npos, a huge number that would only clutter the message.
    if (c.maxLength != std::string::npos) *os << " max " << c.maxLength;
    *os << " -> " << ::testing::PrintToString(std::string(c.expected));
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from ProfileFileTest.
class ProfileReadTest : public ProfileFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ProfileReadTest, ReadsTheKeyOrTheDefault) {
    const ReadCase& c = GetParam();
    // The file must be written before the ProfileFile is made from its path, since the test reads
    // straight afterwards.
    ProfileFile file(WriteFile("T.INI", c.file));
    EXPECT_EQ(file.ReadString(c.section, c.key, "(default)", c.maxLength), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileReadTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return testsupport::CaseName(info.param.what); });

struct WriteCase {
    const char* what;
    const char* before;
    // Applied in order to one ProfileFile, with a single Save at the end.
    std::vector<std::array<const char*, 3>> writes; // section, key, value
    const char* after;
};

// An edit changes as little as it can, though each line end is saved as CR LF. In the last row a=1
// and b=2 go into [S], c=3 opens [T] at the end, and the second write to a replaces 1 by 4 where
// it stands, so a stays ahead of b. A value is cut at its first line break.
const WriteCase kWriteCases[] = {
    {"new file", "", {{"S", "k", "v"}}, "[S]\r\nk=v\r\n"},
    {"replaced where it stands, spelling kept",
     "[S]\r\n  Key =old\r\nz=1\r\n",
     {{"s", "KEY", "new"}},
     "[S]\r\n  Key =new\r\nz=1\r\n"},
    {"new key at the end of its section, before the blank line",
     "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n",
     {{"a", "k", "v"}},
     "[A]\r\nx=1\r\nk=v\r\n\r\n[B]\r\ny=2\r\n"},
    {"new section at the end", "[A]\r\nx=1\r\n", {{"B", "k", "v"}}, "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
    {"empty value gives key and equals sign", "[S]\r\nk=1\r\n", {{"S", "k", ""}}, "[S]\r\nk=\r\n"},
    {"first duplicate changed",
     "[S]\r\nk=1\r\nk=2\r\n[S]\r\nk=3\r\n",
     {{"S", "k", "9"}},
     "[S]\r\nk=9\r\nk=2\r\n[S]\r\nk=3\r\n"},
    {"unknown lines and comments survive, LF becomes CR LF",
     "; top\nstray\n[S]\n;note\nother=x\nnoequals\n",
     {{"S", "k", "v"}},
     "; top\r\nstray\r\n[S]\r\n;note\r\nother=x\r\nnoequals\r\nk=v\r\n"},
    {"line breaks in a value cannot start a new key",
     "[S]\r\n",
     {{"S", "k", "a\r\nInjected=1"}},
     "[S]\r\nk=a\r\n"},
    {"several writes",
     "[S]\r\n",
     {{"S", "a", "1"}, {"S", "b", "2"}, {"T", "c", "3"}, {"S", "a", "4"}},
     "[S]\r\na=4\r\nb=2\r\n[T]\r\nc=3\r\n"},
};

// The writes of a case in their order: S/a="1", T/c="3".
void PrintTo(const WriteCase& c, std::ostream* os) {
    // Empty for the first write, so the list doesn't start with a comma.
    const char* separator = "";
    for (const auto& w : c.writes) {
        *os << separator << w[0] << '/' << w[1] << '='
            << ::testing::PrintToString(std::string(w[2]));
        separator = ", ";
    }
}

class ProfileWriteTest : public ProfileFileTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ProfileWriteTest, WritesAndKeepsTheRest) {
    const WriteCase& c = GetParam();
    // Even the "new file" row starts from an existing file, one of zero bytes; a missing file is
    // covered by WriteThenReadBack.
    std::string path = WriteFile("T.INI", c.before);
    ProfileFile file(path);
    for (const auto& w : c.writes)
        file.WriteString(w[0], w[1], w[2]);
    file.Save();
    EXPECT_EQ(ReadFile(path), c.after) << c.what;
    // The exact list also fails if the save put its result under another name.
    EXPECT_EQ(DirEntries(), std::vector<std::string>{"T.INI"}) << "no temporary file left";
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileWriteTest, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return testsupport::CaseName(info.param.what); });

TEST_F(ProfileFileTest, WriteThenReadBack) {
    ProfileFile file(PathOf("NEW.INI"));
    // A missing file is no error: it reads as having no keys.
    EXPECT_EQ(file.ReadString("S", "k", "d"), "d");
    file.WriteString("S", "k", "  spaced  ");
    // The new value is seen before any Save, and under another spelling of the key.
    EXPECT_EQ(file.ReadString("S", "K", "d"), "  spaced  ");
    file.Save();
    // A fresh object has to take the value from the disk, which shows that the blanks survive the
    // file too.
    EXPECT_EQ(ProfileFile(PathOf("NEW.INI")).ReadString("s", "k", "d"), "  spaced  ");
}

TEST_F(ProfileFileTest, SaveFollowsASymbolicLinkAndKeepsPermissions) {
    std::string target = WriteFile("REAL.INI", "[S]\r\nk=1\r\n");
    ::chmod(target.c_str(), 0640);
    // The link's target is relative, so it is resolved from the directory that holds the link.
    fs::create_symlink("REAL.INI", PathOf("LINK.INI"));
    ProfileFile file(PathOf("LINK.INI"));
    file.WriteString("S", "k", "2");
    file.Save();
    // Renaming a new file over the link itself would leave a plain file here and REAL.INI
    // unchanged.
    EXPECT_TRUE(fs::is_symlink(PathOf("LINK.INI")));
    EXPECT_EQ(ReadFile(target), "[S]\r\nk=2\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permissions with the set-id and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(ProfileFileTest, NewFileGetsTheModeTheUmaskAllows) {
    // The mask belongs to the whole process, so the old one is put back before the checks, where a
    // failing ASSERT would leave the test early.
    const mode_t old = ::umask(027);
    ProfileFile file(PathOf("NEW.INI"));
    file.WriteString("S", "k", "v");
    file.Save();
    ::umask(old);
    struct stat st {};
    ASSERT_EQ(::stat(PathOf("NEW.INI").c_str(), &st), 0);
    // 0666 without the bits of 027 is 0640.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(ProfileFileTest, WriteIntoAPathThatIsNoDirectoryFails) {
    WriteFile("plainfile", "x");
    std::string path = PathOf("plainfile") + "/SET.INI";
    // Neither making the object nor writing to it fails on such a path; the error comes from Save.
    ProfileFile file(path);
    file.WriteString("S", "k", "v");
    // Caught by hand because the message is compared too, which EXPECT_THROW can't do.
    try {
        file.Save();
        FAIL() << "Save succeeded";
    } catch (const ProfileWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + path);
    }
}

TEST_F(ProfileFileTest, FailedReplaceLeavesNoTemporaryFile) {
    fs::create_directory(PathOf("ADIR")); // renaming a file over a directory fails
    ProfileFile file(PathOf("ADIR"));
    file.WriteString("S", "k", "v");
    EXPECT_THROW(file.Save(), ProfileWriteError);
    // The directory is still there and nothing lies beside it.
    EXPECT_EQ(DirEntries(), std::vector<std::string>{"ADIR"});
}

TEST_F(ProfileFileTest, ANodeThatIsNoRegularFileIsNeverReplaced) {
    // A settings path naming a pipe (or a device such as /dev/null) must not be swapped
    // for a plain file by the rename.
    const std::string pipe = PathOf("pipe");
    ProfileFile file(pipe); // read while nothing is there: a pipe would wait for a writer
    file.WriteString("S", "k", "v");
    // Made only after the object exists, so Save meets a pipe that wasn't there when the path was
    // read.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_THROW(file.Save(), ProfileWriteError);
    struct stat st {};
    // lstat looks at the node itself and would not follow a link put in its place.
    ASSERT_EQ(::lstat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(DirEntries(), std::vector<std::string>{"pipe"});
}

// A file past the limit is not read and never written over; one at the limit is read.
TEST_F(ProfileFileTest, AFilePastTheSizeLimitIsRefusedAndLeftAsItIs) {
    using winsvc::kProfileSizeLimit;
    const std::string start = "[S]\r\nk=from the file\r\n";
    // The last size that is accepted and the first that is refused.
    for (std::uint64_t size : {kProfileSizeLimit, kProfileSizeLimit + 1}) {
        const bool refused = size > kProfileSizeLimit;
        // The padding is one long comment line of semicolons, which brings the file to exactly the
        // wanted size without adding a key.
        const std::string bytes = start + std::string(size - start.size(), ';');
        const std::string path = WriteFile("QUILLBOX.SET", bytes);
        winsvc::ProfileRead read(path);
        EXPECT_EQ(read.refusal.has_value(), refused) << size;
        EXPECT_EQ(read.profile.ReadString("S", "k", "default"),
                  refused ? "default" : "from the file");
        // Changing a refused profile is allowed in memory; the checks below show that it never
        // reaches the file.
        read.profile.WriteString("S", "k", "new");
        // At the limit only the reading is checked, and the changed profile is dropped unsaved.
        if (!refused) continue;
        EXPECT_EQ(*read.refusal,
                  path +
                      " is larger than 1 MiB: its settings are not read, and it is left as it is");
        // A refused file makes Save return false, where other failures in these tests throw.
        EXPECT_FALSE(read.profile.Save());
        // Made without looking at any refusal and with nothing changed, so the file is protected
        // even from callers that don't use ProfileRead.
        EXPECT_FALSE(ProfileFile(path).Save()) << "a reader that never asks";
        EXPECT_EQ(ReadFile(path), bytes);
        EXPECT_EQ(DirEntries(), std::vector<std::string>{"QUILLBOX.SET"});
    }
}

TEST_F(ProfileFileTest, APipeNamedLikeTheFileReadsAsEmptyWithoutWaiting) {
    const std::string pipe = PathOf("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opening a pipe for reading normally blocks until someone opens it for writing. The read runs
    // in a child process so that a wait ends with the child's alarm and doesn't hang the whole
    // test run.
    const testsupport::ChildEnd end = testsupport::RunInChildWithAlarm(
        [&] { return ProfileFile(pipe).ReadString("S", "k", "default") == "default"; });
    // Checked first, so that a wait is told apart from a read that returned the wrong value.
    ASSERT_NE(end, testsupport::ChildEnd::Waited) << "the read waited for a writer";
    EXPECT_EQ(end, testsupport::ChildEnd::Passed);
}

} // namespace
