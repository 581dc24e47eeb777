// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/document_file.h"
#include "editor/document/rescue_store.h"
#include "tests/support/child_with_alarm.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace quillbox {
namespace {

// Checks how a document's bytes travel between disk and editor: loading turns line ends into CR LF
// and remembers which kind the file had, and saving replaces the file while keeping its
// permissions, links and, if wanted, a backup. The string functions are tested with tables. The
// tests on this fixture work on real files in a temporary folder and compare contents, modes,
// inodes and the folder listing afterwards. FailingWriter stands in for the file layer to make a
// chosen write run out of space.
class DocumentFileTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return temp / name; }
    static void Write(const std::string& path, const std::string& bytes) {
        testsupport::WriteFile(path, bytes);
    }
    static std::string Read(const std::string& path) { return testsupport::ReadFile(path); }
    // Uses lstat, so a symbolic link counts as existing even when its target does not.
    static bool Exists(const std::string& path) {
        struct stat st;
        return ::lstat(path.c_str(), &st) == 0;
    }
    // Lists the test folder so that a test can show that a save left no temporary file behind.
    // readdir gives no fixed order, hence the sort, which lets the result be compared with a
    // literal list.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        DIR* d = ::opendir(dir.c_str());
        while (dirent* e = ::readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.push_back(e->d_name);
        ::closedir(d);
        std::sort(names.begin(), names.end());
        return names;
    }
    // Follows symbolic links, unlike Exists. The struct starts zeroed, so a path that stat cannot
    // reach gives mode 0 and inode 0.
    static struct stat Stat(const std::string& path) {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st;
    }

    // Saves through the default file layer; tests that need a write to fail call SaveDocument
    // directly with a FailingWriter.
    void Save(const std::string& path, std::string_view text, bool autoBackup) {
        SaveDocument(path, text, autoBackup, store);
    }

    testsupport::TempDir temp;
    // Refers into temp, so it must stay declared after it.
    const std::string& dir = temp.Path();
    // Kept apart from temp so that whatever the store writes does not show up in Names().
    testsupport::TempDir storeFolder;
    RescueStore store{storeFolder / "quillbox"};
};

// A CR LF pair is one break, but LF CR is two: "\n\r" gives two CR LF. In "\r\r\n" the first CR
// stands alone and the rest is a pair, so it also gives two. The explicit lengths keep the NUL
// inside the string, where a plain literal would end at it.
TEST(NormaliseLineEnds, EveryLoneBreakBecomesCrLfAndEveryOtherByteStays) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"a\nb", "a\r\nb"},
        {"a\rb", "a\r\nb"},
        {"a\r\nb", "a\r\nb"},
        {"\n\r", "\r\n\r\n"},
        {"\r\r\n", "\r\n\r\n"},
        {"x\n\n", "x\r\n\r\n"},
        {std::string("a\0b\n", 4), std::string("a\0b\r\n", 5)},
        {"\xEC\n", "\xEC\r\n"},
        {"\xEC\r\nz", "\xEC\r\nz"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormaliseLineEnds(c.in), c.out) << c.in;
}

// One CR anywhere is enough for CrLf, and so is a text without any line end, which leaves CrLf as
// the default for new and empty files.
TEST(DetectLineEnds, LfOnlyWhenEveryLineEndIsALoneLf) {
    struct Case {
        std::string bytes;
        LineEnds expected;
    } cases[] = {
        {"a\nb\n", LineEnds::Lf},        {"\n", LineEnds::Lf},         {"a\nb", LineEnds::Lf},
        {"a\r\nb\r\n", LineEnds::CrLf},  {"a\nb\r\n", LineEnds::CrLf}, // mixed
        {"a\rb\r", LineEnds::CrLf},                                    // lone CR
        {"a\nb\rc", LineEnds::CrLf},                                   // LF and lone CR
        {"no line end", LineEnds::CrLf}, {"", LineEnds::CrLf},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectLineEnds(c.bytes), c.expected) << c.bytes;
}

// The conversion is a single pass: "a\r\r\nb" loses only the CR of its pair, and the CR LF that
// then appears in the result is not converted again.
TEST(FileBytes, LfTurnsEveryCrLfIntoLfAndKeepsEveryOtherByte) {
    struct Case {
        std::string text;
        LineEnds lineEnds;
        std::string bytes;
    } cases[] = {
        {"a\r\nb\r\n", LineEnds::Lf, "a\nb\n"},
        {"\r\n\r\n", LineEnds::Lf, "\n\n"},
        {"a\rb\r", LineEnds::Lf, "a\rb\r"}, // a lone CR is no CR LF
        {"a\r\r\nb", LineEnds::Lf, "a\r\nb"},
        {std::string("\0\r\n\xEC", 4), LineEnds::Lf, std::string("\0\n\xEC", 3)},
        {"a\r\nb\r\n", LineEnds::CrLf, "a\r\nb\r\n"},
        {"", LineEnds::Lf, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileBytes(c.text, c.lineEnds), c.bytes) << c.text;
}

// What an all-LF file loads as is written back as the very bytes it was read from; other
// files are written back in CR LF.
TEST(DecodeDocument, WrittenBackWithTheLineEndsItWasReadWith) {
    struct Case {
        std::string raw, written;
    } cases[] = {
        {"one\ntwo\n", "one\ntwo\n"},       {"one\n\n\ntwo", "one\n\n\ntwo"},
        {"one\r\ntwo\n", "one\r\ntwo\r\n"}, {"one\rtwo", "one\r\ntwo"},
        {"one line", "one line"},
    };
    // Decoding and encoding are chained here, so the line ends found in the raw bytes steer the
    // writing. "one\r\ntwo\n" is mixed, is therefore taken as CrLf, and gains a CR at its end.
    for (const auto& c : cases) {
        const LoadResult r = DecodeDocument(c.raw);
        ASSERT_EQ(r.status, LoadStatus::Loaded);
        EXPECT_EQ(FileBytes(r.text, r.lineEnds), c.written) << c.raw;
    }
}

TEST(LooksLikeText, NoNulAndAtMost32OtherControlBytesInTheFirst32K) {
    // Exactly 32 control bytes, the most a text may have; one more of any such kind tips the
    // verdict.
    const std::string controls32 = std::string(16, '\x01') + std::string(16, '\x1B');
    // The page is 32768 bytes long. Dropping one byte and adding a NUL puts the NUL at index
    // 32767, the last one examined; adding it to the full page puts it at 32768, which is no
    // longer looked at.
    const std::string page(32 * 1024, 'x');
    struct Case {
        const char* what;
        std::string bytes;
        bool text;
    } cases[] = {
        {"plain text", "Hello,\r\nworld\n", true},
        {"empty", "", true},
        {"bytes above 127", "caf\xE9 \x80\xFF", true},
        {"tab, CR, LF, FF and Ctrl-Z",
         std::string(200, '\t') + std::string(200, '\f') + std::string(200, '\x1A') + "\r\n\r",
         true},
        {"one NUL", std::string("ab\0cd", 5), false},
        {"a NUL at the end of the first 32 KB", page.substr(1) + std::string(1, '\0'), false},
        {"a NUL past the first 32 KB", page + std::string(1, '\0'), true},
        {"32 control bytes", controls32, true},
        {"33 control bytes", controls32 + "\x02", false},
        {"DEL counts as a control byte", controls32 + "\x7F", false},
        {"33 control bytes past the first 32 KB", page + controls32 + "\x02", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LooksLikeText(c.bytes), c.text) << c.what;
}

TEST(DecodeDocument, SaysWhetherTheBytesLookLikeText) {
    EXPECT_TRUE(DecodeDocument("text\n").looksLikeText);
    // The literal is split because a hex escape takes in all the hex digits that follow, and the E
    // would be read as part of it. The length of 8 brings in the final NUL.
    EXPECT_FALSE(DecodeDocument(std::string("\x7F"
                                            "ELF\x02\x01\x01\0",
                                            8))
                     .looksLikeText);
}

TEST_F(DocumentFileTest, LoadKeepsEveryByteAndNormalisesLineEnds) {
    // 25 bytes in, 28 out: the two lone LFs and the lone CR grow by one byte, while the existing
    // CR LF, the NUL and the byte 0xEC stay as they are.
    std::string raw("one\ntwo\rthree\r\n\0four\xEC\nend", 25);
    Write(Path("mixed.txt"), raw);
    LoadResult r = LoadDocument(Path("mixed.txt"));
    ASSERT_EQ(r.status, LoadStatus::Loaded);
    EXPECT_EQ(r.text, std::string("one\r\ntwo\r\nthree\r\n\0four\xEC\r\nend", 28));
}

// The limit of 32758 bytes applies after the line ends are normalised. 32757 bytes and one LF make
// a 32758-byte file that would be held as 32759, so it is refused; 20000 bare LFs would be held as
// 40000 bytes. A refused load hands back no text, not a cut one.
TEST_F(DocumentFileTest, LoadLimitCountsTheTextAsTheEditorHoldsIt) {
    struct Case {
        const char* what;
        std::string bytes;
        LoadStatus expected;
    } cases[] = {
        {"32,758 bytes", std::string(32758, 'x'), LoadStatus::Loaded},
        {"32,759 bytes", std::string(32759, 'x'), LoadStatus::TooLarge},
        {"CR LF file of 32,758", std::string(32756, 'x') + "\r\n", LoadStatus::Loaded},
        {"LF file growing to 32,758", std::string(32756, 'x') + "\n", LoadStatus::Loaded},
        {"LF file growing to 32,759", std::string(32757, 'x') + "\n", LoadStatus::TooLarge},
        {"LF lines growing past the limit", std::string(20000, '\n'), LoadStatus::TooLarge},
        {"empty", "", LoadStatus::Loaded},
    };
    for (const auto& c : cases) {
        Write(Path("f.txt"), c.bytes);
        LoadResult r = LoadDocument(Path("f.txt"));
        EXPECT_EQ(r.status, c.expected) << c.what;
        if (c.expected == LoadStatus::Loaded)
            EXPECT_LE(r.text.size(), kMaxDocumentSize);
        else
            EXPECT_TRUE(r.text.empty()) << c.what;
    }
}

// A file that isn't there, a folder, and a file in a folder that isn't there all end in the same
// status, so a caller cannot tell them apart by it.
TEST_F(DocumentFileTest, LoadRefusesWhatCannotBeRead) {
    EXPECT_EQ(LoadDocument(Path("missing.txt")).status, LoadStatus::CannotOpen);
    EXPECT_EQ(LoadDocument(dir).status, LoadStatus::CannotOpen);
    EXPECT_EQ(LoadDocument(Path("missing/x.txt")).status, LoadStatus::CannotOpen);
}

// A pipe, a socket or a device is refused as a folder is, and nothing waits on it: a
// pipe nobody writes to would hold the open forever. Each load runs in a child that an
// alarm ends.
TEST_F(DocumentFileTest, ANodeThatIsNoRegularFileIsRefusedWithoutWaiting) {
    const struct Case {
        const char* what;
        std::string path;
    } cases[] = {
        {"pipe", Path("pipe.txt")},
        {"socket", Path("socket.txt")},
        {"device", "/dev/null"},
    };
    ASSERT_EQ(::mkfifo(Path("pipe.txt").c_str(), 0600), 0);
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // copy adds no terminating NUL; leaving the last byte of the zeroed address alone provides it.
    Path("socket.txt").copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    for (const Case& c : cases)
        EXPECT_EQ(testsupport::RunInChildWithAlarm(
                      [&] { return LoadDocument(c.path).status == LoadStatus::CannotOpen; }),
                  testsupport::ChildEnd::Passed)
            << c.what;
    ::close(listening);
}

// The text for a file that is too large breaks its line with CR LF.
TEST(LoadFailureText, NamesTheFile) {
    EXPECT_EQ(LoadFailureText(LoadStatus::CannotOpen, "/a/b c.txt"), "Can't open /a/b c.txt");
    EXPECT_EQ(LoadFailureText(LoadStatus::TooLarge, "/a/big.txt"), "/a/big.txt\r\nexceeds 32KB");
}

TEST(BackupName, ReplacesTheExtensionOfTheNameOnly) {
    struct Case {
        const char* name;
        const char* backup;
    } cases[] = {
        {"/work/notes.txt", "/work/notes.BAK"},           {"/work/readme", "/work/readme.BAK"},
        {"/work.d/readme", "/work.d/readme.BAK"},         {"/work/a.b.c", "/work/a.b.BAK"},
        {"/home/ann/.profile", "/home/ann/.profile.BAK"}, {"Notes.TXT", "Notes.BAK"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BackupName(c.name), c.backup) << c.name;
}

TEST_F(DocumentFileTest, ReadOnlyIsTheOwnerWriteBit) {
    Write(Path("ro.txt"), "x");
    ::chmod(Path("ro.txt").c_str(), 0444);
    Write(Path("rw.txt"), "x");
    ::chmod(Path("rw.txt").c_str(), 0644);
    EXPECT_TRUE(IsReadOnly(Path("ro.txt")));
    EXPECT_FALSE(IsReadOnly(Path("rw.txt")));
    // A file that does not exist is not read only, so a first save under a new name is not held up
    // by this check.
    EXPECT_FALSE(IsReadOnly(Path("missing.txt")));
}

TEST_F(DocumentFileTest, SaveWritesTheTextExactlyAndKeepsPermissions) {
    // The 18 bytes include a NUL and a 0xFF, to show that a save neither stops at a NUL nor
    // changes bytes that are not ASCII.
    std::string text("line 1\r\nline\0 2\r\n\xFF", 18);
    Save(Path("new.txt"), text, false);
    EXPECT_EQ(Read(Path("new.txt")), text);

    Write(Path("old.txt"), "old");
    ::chmod(Path("old.txt").c_str(), 0640);
    Save(Path("old.txt"), "replaced", false);
    EXPECT_EQ(Read(Path("old.txt")), "replaced");
    // The mask drops the file type bits from st_mode and leaves the permissions. 0640 has to be
    // carried over on purpose, since a newly created file would get its own mode.
    EXPECT_EQ(Stat(Path("old.txt")).st_mode & 07777, 0640u);
    EXPECT_EQ(Names(), (std::vector<std::string>{"new.txt", "old.txt"})); // no temp left
}

TEST_F(DocumentFileTest, SaveWithAutoBackupKeepsThePreviousCopy) {
    Write(Path("notes.txt"), "first");
    // A backup from an earlier save is overwritten: one previous copy is kept, not a series of
    // them.
    Write(Path("notes.BAK"), "ancient");
    Save(Path("notes.txt"), "second", true);
    EXPECT_EQ(Read(Path("notes.txt")), "second");
    EXPECT_EQ(Read(Path("notes.BAK")), "first");

    Write(Path("readme"), "r1");
    Save(Path("readme"), "r2", true);
    EXPECT_EQ(Read(Path("readme.BAK")), "r1");

    Save(Path("fresh.txt"), "f", true); // nothing to back up
    EXPECT_FALSE(Exists(Path("fresh.BAK")));
}

TEST_F(DocumentFileTest, SaveWithoutAutoBackupMakesNoBackup) {
    Write(Path("notes.txt"), "first");
    Save(Path("notes.txt"), "second", false);
    EXPECT_FALSE(Exists(Path("notes.BAK")));
}

TEST_F(DocumentFileTest, SaveIntoAPathThatCannotExistFailsAndNamesIt) {
    Write(Path("plain"), "a file, not a directory");
    // plain is a regular file, so the system refuses the path with ENOTDIR, and its wording has to
    // reach the message along with the path.
    const std::string bad = Path("plain/doc.txt");
    try {
        Save(bad, "text", true);
        FAIL() << "no error";
    } catch (const SaveError& e) {
        EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Not a directory"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Read(Path("plain")), "a file, not a directory");
}

// Renaming a new file over the pipe would silently destroy it, and opening it for writing could
// wait for a reader. The save must refuse instead, leaving the pipe in place and no temporary file
// beside it.
TEST_F(DocumentFileTest, ANodeThatIsNoRegularFileIsNeverReplaced) {
    const std::string pipe = Path("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    try {
        Save(pipe, "text", false);
        FAIL() << "no error";
    } catch (const SaveError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + pipe + ": not a regular file");
    }
    struct stat st {};
    ASSERT_EQ(::lstat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(Names(), std::vector<std::string>{"pipe"});
}

// Fails one write, the given call (1-based), with ENOSPC.
class FailingWriter : public safereplace::FileLayer {
public:
    explicit FailingWriter(int failAt) : failAt_(failAt) {}
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        // The count goes up before the comparison, which makes failAt 1-based. Only that one call
        // fails; later ones go through, so writes made to recover from the failure still work.
        if (++calls_ == failAt_) {
            // Half the bytes reach the file before the disk is full.
            FileLayer::Write(fd, data, size / 2);
            // Set after the partial write, which may change errno itself.
            errno = ENOSPC;
            return -1;
        }
        return FileLayer::Write(fd, data, size);
    }

private:
    int failAt_;
    int calls_ = 0;
};

TEST_F(DocumentFileTest, AFailedWriteLeavesFileAndBackupAsTheyWere) {
    Write(Path("notes.txt"), "precious");
    Write(Path("notes.BAK"), "older");
    // The very first write fails, so the old backup may not be touched before the new text is
    // completely on disk.
    FailingWriter writer(1);
    EXPECT_THROW(SaveDocument(Path("notes.txt"), "new text", true, store, writer), SaveError);
    EXPECT_EQ(Read(Path("notes.txt")), "precious");
    EXPECT_EQ(Read(Path("notes.BAK")), "older");
    EXPECT_EQ(Names(), (std::vector<std::string>{"notes.BAK", "notes.txt"}));
}

TEST_F(DocumentFileTest, ASymbolicLinkIsFollowedAndStays) {
    ASSERT_EQ(::mkdir(Path("real").c_str(), 0755), 0);
    Write(Path("real/doc.txt"), "old");
    // The target is relative to the folder of the link, not to the working directory.
    ASSERT_EQ(::symlink("real/doc.txt", Path("link.txt").c_str()), 0);
    Save(Path("link.txt"), "new", true);
    struct stat st;
    ASSERT_EQ(::lstat(Path("link.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(Read(Path("real/doc.txt")), "new");
    // The backup goes beside the real file, named after it, and none appears beside the link.
    EXPECT_EQ(Read(Path("real/doc.BAK")), "old");
    EXPECT_FALSE(Exists(Path("link.BAK")));
}

TEST_F(DocumentFileTest, AFileWithSeveralNamesIsRewrittenInPlace) {
    // On the second round b.txt is left over from the first and must go, because link fails on a
    // name that exists. A left-over a.BAK would blur the backup check in the same way.
    for (bool autoBackup : {false, true}) {
        Write(Path("a.txt"), "shared");
        ::unlink(Path("b.txt").c_str());
        ::unlink(Path("a.BAK").c_str());
        ASSERT_EQ(::link(Path("a.txt").c_str(), Path("b.txt").c_str()), 0);
        ino_t inode = Stat(Path("a.txt")).st_ino;
        Save(Path("a.txt"), "rewritten", autoBackup);
        // The same inode shows that the file was written in place. Replacing it by a rename would
        // give a.txt a new inode and leave b.txt with the old text.
        EXPECT_EQ(Stat(Path("a.txt")).st_ino, inode);
        EXPECT_EQ(Read(Path("b.txt")), "rewritten");
        if (autoBackup)
            EXPECT_EQ(Read(Path("a.BAK")), "shared");
        else
            EXPECT_EQ(Names(), (std::vector<std::string>{"a.txt", "b.txt"}));
    }
}

TEST_F(DocumentFileTest, AFailedRewriteInPlaceRestoresTheOldContent) {
    Write(Path("a.txt"), "shared content");
    ASSERT_EQ(::link(Path("a.txt").c_str(), Path("b.txt").c_str()), 0);
    FailingWriter writer(2); // the copy succeeds, the rewrite runs out of space
    // If the 22 bytes go out in one call, 11 of them reach the shared file before the error, so
    // its old content is already damaged and has to be put back from the copy.
    EXPECT_THROW(SaveDocument(Path("a.txt"), "a much longer new text", false, store, writer),
                 SaveError);
    EXPECT_EQ(Read(Path("b.txt")), "shared content");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.txt", "b.txt"}));
}

} // namespace
} // namespace quillbox
