// SPDX-License-Identifier: GPL-3.0-or-later
// The rename path of the safe replace: links, refusals, permissions, flushes, backups,
// streamed content and the temporary files' names.
#include "safe_replace/replace.h"
#include "safe_replace/temporary_names.h"
#include "tests/support/scripted_files.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace safereplace {
namespace {

using testsupport::ReadFile;
using testsupport::ScriptedFiles;
using testsupport::WriteFile;
using Call = ScriptedFiles::Call;

using testsupport::NamesIn;

// Uses lstat, so a symbolic link is described itself and not what it points to. The struct starts
// zeroed, so for a path that does not exist the mode stays 0 and each S_IS... test on it is false.
struct stat Stat(const std::string& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st;
}

// Cuts at the last dot of the whole path: "/t/notes.txt" gives "/t/notes.BAK". Without a dot,
// rfind returns npos, substr keeps the whole text and ".BAK" is appended. A dot in a folder's name
// would be taken if the file name had none.
std::string Bak(const std::string& target) {
    return target.substr(0, target.rfind('.')) + ".BAK";
}

// GoogleTest builds a new fixture for each test, so a change to the options, an armed failure or a
// logged call does not carry over to the next test.
class ReplaceTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return dir / name; }
    // Reads the options at the time of the call, so a test can change them between two replaces.
    ReplaceResult Replace(const std::string& path, std::string_view bytes) {
        return ReplaceContents(path, bytes, options);
    }

    testsupport::TempDir dir;
    ScriptedFiles files;
    // The options hold the address of the member above, which is how a test fails, logs or watches
    // the calls a replace makes.
    Options options{{}, InPlace::Never, nullptr, true, &files};
};

TEST_F(ReplaceTest, ReplacesTheContentAndLeavesNothingElse) {
    WriteFile(Path("a.txt"), "old");
    // The length is given because the text holds a zero byte: without it the string would end
    // after "new". The count of 5 covers n, e, w, the zero byte and 0xff.
    EXPECT_FALSE(Replace(Path("a.txt"), std::string("new\0\xff", 5)).failure);
    EXPECT_EQ(ReadFile(Path("a.txt")), std::string("new\0\xff", 5));
    EXPECT_FALSE(Replace(Path("fresh.txt"), "made").failure);
    EXPECT_EQ(ReadFile(Path("fresh.txt")), "made");
    EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"a.txt", "fresh.txt"}));
}

TEST_F(ReplaceTest, LinksAreFollowedToTheirTargetWhichMayNotExistYet) {
    std::filesystem::create_directory(Path("real"));
    WriteFile(Path("real/doc.txt"), "old");
    // The first link is relative, so its target counts from the folder the link is in and not from
    // the working directory; the second is absolute. Following "two" needs both kinds resolved in
    // turn.
    ASSERT_EQ(::symlink("real/doc.txt", Path("one").c_str()), 0);
    ASSERT_EQ(::symlink(Path("one").c_str(), Path("two").c_str()), 0);
    EXPECT_FALSE(Replace(Path("two"), "new").failure);
    // A rename onto the given name would have turned the link into a regular file; both links must
    // survive and only their final target change.
    EXPECT_TRUE(S_ISLNK(Stat(Path("two")).st_mode));
    EXPECT_TRUE(S_ISLNK(Stat(Path("one")).st_mode));
    EXPECT_EQ(ReadFile(Path("real/doc.txt")), "new");

    // The folder "real" exists but the file does not, so the replace has to create it where the
    // link points, not beside the link.
    ASSERT_EQ(::symlink("real/later.txt", Path("dangling").c_str()), 0);
    EXPECT_FALSE(Replace(Path("dangling"), "made").failure);
    EXPECT_EQ(ReadFile(Path("real/later.txt")), "made");

    ASSERT_EQ(::symlink("loop-b", Path("loop-a").c_str()), 0);
    ASSERT_EQ(::symlink("loop-a", Path("loop-b").c_str()), 0);
    const auto loop = Replace(Path("loop-a"), "x").failure;
    ASSERT_TRUE(loop);
    EXPECT_EQ(loop->step, Step::Resolving);
    EXPECT_EQ(loop->error, ELOOP);
    EXPECT_EQ(loop->path, Path("loop-a"));
}

TEST_F(ReplaceTest, WhatIsNoWritableRegularFileIsRefusedAndStays) {
    std::filesystem::create_directory(Path("folder"));
    ::mkfifo(Path("pipe").c_str(), 0600);
    WriteFile(Path("locked.txt"), "keep");
    // Each kind of target has its own error, but all are refused in the same step, with the path
    // as the caller gave it.
    struct Case {
        const char* what;
        std::string path;
        int error;
        bool refuseAccess;
    } cases[] = {
        {"a directory", Path("folder"), EISDIR, false},
        {"a pipe", Path("pipe"), EINVAL, false},
        {"a device", "/dev/null", EINVAL, false},
        {"a file the caller may not write", Path("locked.txt"), EACCES, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The refusal is injected because permission bits would not stop a test run as root. The
        // file itself stays an ordinary writable one.
        if (c.refuseAccess) files.FailNth(Call::Access, 1, EACCES);
        const auto failure = Replace(c.path, "text").failure;
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->step, Step::Refusing);
        EXPECT_EQ(failure->error, c.error);
        EXPECT_EQ(failure->path, c.path);
    }
    // A rename would have put a regular file in place of the pipe or the device, so their types
    // are checked as well as the names in the folder.
    EXPECT_TRUE(S_ISFIFO(Stat(Path("pipe")).st_mode));
    EXPECT_TRUE(S_ISCHR(Stat("/dev/null").st_mode));
    EXPECT_EQ(ReadFile(Path("locked.txt")), "keep");
    EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"folder", "locked.txt", "pipe"}));
}

TEST_F(ReplaceTest, PermissionsAndOwnerAreKept) {
    WriteFile(Path("a.txt"), "old");
    ::chmod(Path("a.txt").c_str(), 0640);
    // Only a privileged process may give a file to another owner, so the ownership half runs as
    // root only; the mode is checked for every user.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(Path("a.txt").c_str(), 65534, 65534), 0);
    }
    EXPECT_FALSE(Replace(Path("a.txt"), "new").failure);
    const struct stat st = Stat(Path("a.txt"));
    // st_mode also carries the file type; the mask leaves the permission bits with setuid, setgid
    // and sticky.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65534u);
    }
    // The umask belongs to the whole process, so it is put back straight after the replace, before
    // any expectation on the result.
    const mode_t mask = ::umask(027);
    EXPECT_FALSE(Replace(Path("new.txt"), "x").failure);
    ::umask(mask);
    // A new file gets the mode an ordinary creation would give: 0666 with the bits of 027 taken
    // away is 0640.
    EXPECT_EQ(Stat(Path("new.txt")).st_mode & 07777, 0640u);
}

TEST_F(ReplaceTest, TheDataIsFlushedBeforeTheRenameUnlessTheFileIsNew) {
    WriteFile(Path("old.txt"), "old");
    Replace(Path("old.txt"), "new");
    // Asserted, not expected, because the next two lines index the log. More entries may follow
    // the rename.
    ASSERT_GE(files.log.size(), 2u);
    EXPECT_EQ(files.log[0], "fsync");
    // rfind with start 0 can match only at the beginning, so this asks whether the entry starts
    // with "rename ".
    EXPECT_EQ(files.log[1].rfind("rename ", 0), 0u);

    files.log.clear();
    options.flushNewFile = false;
    Replace(Path("made.txt"), "new");
    EXPECT_EQ(files.log.size(), 1u) << "only the rename";
    files.log.clear();
    Replace(Path("old.txt"), "again"); // an old file is always flushed
    EXPECT_EQ(files.log.front(), "fsync");
}

TEST_F(ReplaceTest, EachFailingStepIsReportedAndTheFileStays) {
    struct Case {
        const char* what;
        Call call;
        Step step;
        int error;
    } cases[] = {
        {"the temporary file", Call::Create, Step::Creating, EACCES},
        {"a full disk", Call::Write, Step::Writing, ENOSPC},
        {"the flush", Call::Fsync, Step::Flushing, EIO},
        {"the rename", Call::Rename, Step::Renaming, EXDEV},
    };
    // One call fails per case and the steps before it run for real. In the rename case a complete
    // temporary file already exists when the failure comes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(Path("a.txt"), "precious");
        files.FailNth(c.call, 1, c.error);
        const auto failure = Replace(Path("a.txt"), "replacement").failure;
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->step, c.step);
        EXPECT_EQ(failure->error, c.error);
        // The failure names the file being saved, not the temporary one the failing call worked
        // on.
        EXPECT_EQ(failure->path, Path("a.txt"));
        EXPECT_EQ(ReadFile(Path("a.txt")), "precious");
        // A temporary file created before a failed write, flush or rename must have been removed
        // again.
        EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"a.txt"});
    }
}

TEST_F(ReplaceTest, TheBackupIsALinkMadeBeforeTheRenameSoTheNameIsNeverMissing) {
    options.backupName = Bak;
    WriteFile(Path("notes.txt"), "first");
    // link() fails when the new name exists, so an older backup has to be displaced and not merely
    // linked over.
    WriteFile(Path("notes.BAK"), "ancient");
    std::vector<std::string> seen; // the file's content at each point of the replace
    files.atPoint = [&](Point) { seen.push_back(ReadFile(Path("notes.txt"))); };
    // The inode is taken before the replace: a hard link keeps it, while a copy would have
    // another.
    const ino_t old = Stat(Path("notes.txt")).st_ino;
    const ReplaceResult result = Replace(Path("notes.txt"), "second");
    EXPECT_FALSE(result.failure);
    EXPECT_FALSE(result.backupMissing);
    // Two points are reached, and at both the name still opens the old content. A backup made by
    // renaming the old file away would leave a moment with no file there.
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "first"}));
    EXPECT_EQ(ReadFile(Path("notes.txt")), "second");
    EXPECT_EQ(ReadFile(Path("notes.BAK")), "first");
    EXPECT_EQ(Stat(Path("notes.BAK")).st_ino, old) << "the old file itself, not a copy";
    EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"notes.BAK", "notes.txt"}));
}

TEST_F(ReplaceTest, WhereLinksFailTheBackupIsACopy) {
    options.backupName = Bak;
    WriteFile(Path("notes.txt"), "first");
    // EPERM is what link() reports on a file system without hard links. Falling back to a copy
    // counts as a full backup, so backupMissing stays false.
    files.FailEvery(Call::Link, EPERM);
    const ReplaceResult result = Replace(Path("notes.txt"), "second");
    EXPECT_FALSE(result.failure);
    EXPECT_FALSE(result.backupMissing);
    EXPECT_EQ(ReadFile(Path("notes.BAK")), "first");
    EXPECT_EQ(ReadFile(Path("notes.txt")), "second");
}

TEST_F(ReplaceTest, ABackupThatCannotBeMadeIsReportedAndTheSaveGoesOn) {
    options.backupName = Bak;
    WriteFile(Path("notes.txt"), "first");
    WriteFile(Path("notes.BAK"), "ancient");
    files.FailEvery(Call::Link, EPERM);
    files.FailNth(Call::Write, 2, ENOSPC); // the new text is written; the copy is not
    const ReplaceResult result = Replace(Path("notes.txt"), "second");
    EXPECT_FALSE(result.failure);
    EXPECT_TRUE(result.backupMissing);
    EXPECT_EQ(ReadFile(Path("notes.txt")), "second");
    // The failed copy must not have touched the earlier backup, and the next check shows that no
    // partial copy is left either.
    EXPECT_EQ(ReadFile(Path("notes.BAK")), "ancient");
    EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"notes.BAK", "notes.txt"}));
}

TEST_F(ReplaceTest, AStreamedReplaceTakesEffectOnlyOnCommit) {
    WriteFile(Path("main.txt"), "old");
    {
        // This one goes out of scope without Commit, which must discard the half-written text and
        // its temporary file.
        Replacement replacement(Path("main.txt"), options);
        ASSERT_FALSE(replacement.StartFailure());
        ASSERT_EQ(::write(replacement.Descriptor(), "half", 4), 4);
    }
    EXPECT_EQ(ReadFile(Path("main.txt")), "old");
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"main.txt"});

    Replacement replacement(Path("main.txt"), options);
    ASSERT_EQ(::write(replacement.Descriptor(), "whole", 5), 5);
    EXPECT_FALSE(replacement.Commit().failure);
    EXPECT_EQ(ReadFile(Path("main.txt")), "whole");
    // The committed replacement is still alive here, so the clean folder is the work of Commit and
    // not of the destructor.
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"main.txt"});

    ::mkfifo(Path("pipe").c_str(), 0600);
    Replacement refused(Path("pipe"), options);
    ASSERT_TRUE(refused.StartFailure());
    EXPECT_EQ(refused.StartFailure()->step, Step::Refusing);
    EXPECT_EQ(refused.Descriptor(), -1);
}

// Another user's link in a sticky folder that anyone may write is a trap the kernel's
// protected-symlinks rule would not follow; the replace refuses it whatever that setting.
TEST_F(ReplaceTest, AnotherUsersLinkInASharedStickyFolderIsNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "links of another owner need root";
    constexpr uid_t kOther = 65534;
    // The caller is root, uid 0. A link is refused only when the folder is sticky, others may
    // write to it, and the link's owner is neither the caller nor the folder's owner. Each later
    // row changes one of these: 01755, for instance, is sticky but closed to others, so the link
    // is followed.
    struct Case {
        const char* what;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    } cases[] = {
        {"another user's link in a shared sticky folder", 01777, 0, kOther, false},
        {"the user's own link there", 01777, 0, 0, true},
        {"the folder owner's link there", 01777, kOther, kOther, true},
        {"another user's link in a folder without the sticky bit", 0777, 0, kOther, true},
        {"another user's link in a sticky folder only its owner writes", 01755, 0, kOther, true},
    };
    const std::string victim = Path("victim.txt");
    const std::string shared = Path("shared");
    const std::string link = shared + "/x";
    for (const Case& c : cases) {
        WriteFile(victim, "the victim's text");
        std::filesystem::create_directory(shared);
        // Set separately because the mode of a newly created directory is cut by the umask.
        ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
        ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
        // lchown changes the link itself; chown would follow it and change the owner of the victim
        // file.
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
        const std::string chained = Path("mine");
        // A check of the first link alone would accept this one, so the rule has to hold at every
        // hop. The failure then names the inner link, not the path given.
        ASSERT_EQ(::symlink(link.c_str(), chained.c_str()), 0); // the user's own link to it

        for (const std::string& named : {link, chained}) {
            const auto failure = Replace(named, "planted").failure;
            // Opened to check the streamed way in by the same rule; it is not committed, so it
            // leaves the victim's text alone.
            Replacement streamed(named, options);
            if (c.followed) {
                EXPECT_FALSE(failure) << c.what;
                EXPECT_FALSE(streamed.StartFailure()) << c.what;
                EXPECT_EQ(ReadFile(victim), "planted") << c.what;
            } else {
                ASSERT_TRUE(failure) << c.what;
                EXPECT_EQ(failure->step, Step::Resolving);
                EXPECT_EQ(failure->error, EACCES);
                EXPECT_EQ(failure->path, link) << "the failure names the link";
                ASSERT_TRUE(streamed.StartFailure()) << c.what;
                EXPECT_EQ(streamed.StartFailure()->path, link);
                EXPECT_EQ(ReadFile(victim), "the victim's text") << c.what;
            }
            EXPECT_TRUE(S_ISLNK(Stat(link).st_mode)) << c.what;
        }
        // The next case creates the same names again. remove_all deletes the link without
        // following it, so the victim file stays.
        std::filesystem::remove_all(shared);
        ::unlink(chained.c_str());
    }
}

TEST(TemporaryOwner, ReadsTheProcessFromNamesOfThePatternOnly) {
    // An owner of 0 means the name is not a temporary of "a.txt". The refused names mostly differ
    // from the first row in a single part, so each part of the pattern is tested by itself.
    struct Case {
        const char* name;
        pid_t owner;
    } cases[] = {
        {".a.txt.~123-abc123.tmp", 123},
        {".a.txt.~1-zzzzzz.tmp", 1},
        {".a.txt.~123-abc12.tmp", 0},   // a short random part
        {".a.txt.~-abc123.tmp", 0},     // no process
        {".a.txt.~12x-abc123.tmp", 0},  // not a number
        {".b.txt.~123-abc123.tmp", 0},  // another file's
        {".a.txt.~123-abc123.tmpx", 0}, // another suffix
        {"a.txt.~123-abc123.tmp", 0},   // not hidden
        {".a.txt.XXXXXX", 0},           // the old pattern is the user's now
    };
    for (const Case& c : cases)
        EXPECT_EQ(TemporaryOwner(c.name, "a.txt"), c.owner) << c.name;
}

TEST_F(ReplaceTest, AReplaceRemovesItsFilesOwnStaleTemporariesOnly) {
    // Gives a process number that no longer runs. The child has to be waited for, since an
    // unreaped one still holds its number and would look alive.
    const pid_t gone = ::fork();
    // _exit skips the exit handlers and buffered output the child inherited from the test program.
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string stale = "." + std::string("a.txt.~") + std::to_string(gone) + "-abcdef.tmp";
    // This process is running, so its temporary may be in use and must stay.
    const std::string live = ".a.txt.~" + std::to_string(::getpid()) + "-abcdef.tmp";
    // The owner is gone, but the temporary belongs to another file, so replacing a.txt must leave
    // it.
    const std::string other = ".b.txt.~" + std::to_string(gone) + "-abcdef.tmp";
    for (const std::string& name : {stale, live, other})
        WriteFile(Path(name), "left");
    WriteFile(Path("a.txt"), "old");
    EXPECT_FALSE(Replace(Path("a.txt"), "new").failure);
    EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{live, other, "a.txt"}));
}

TEST_F(ReplaceTest, TemporaryFilesAreHiddenAndNameTheirProcess) {
    std::string seen;
    files.atPoint = [&](Point point) {
        // At this point the temporary file exists and the rename has not yet taken its name away.
        if (point != Point::TemporaryWritten) return;
        for (const std::string& name : NamesIn(dir.Path()))
            if (name != "QUILLBOX.SET") seen = name;
    };
    Replace(Path("QUILLBOX.SET"), "[Settings]\r\n");
    // Reading the name back with TemporaryOwner ties the names a replace creates to the pattern
    // its clean-up recognises; a mismatch would give 0 here.
    EXPECT_EQ(TemporaryOwner(seen, "QUILLBOX.SET"), ::getpid()) << seen;
}

} // namespace
} // namespace safereplace
