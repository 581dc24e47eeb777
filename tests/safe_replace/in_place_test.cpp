// SPDX-License-Identifier: GPL-3.0-or-later
// The rewrite in place: a file with several names, another owner or a folder that may not
// be written keeps its identity; its old content is kept and marked before it is cut, and
// goes back when the rewrite fails.
#include "safe_replace/interrupted_rewrite.h"
#include "safe_replace/replace.h"
#include "safe_replace/temporary_names.h"
#include "tests/support/kill_loop.h"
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

// Copies and markers in a folder of their own; a marker holds "document copy size".
class FolderCopies : public KeptCopies {
public:
    explicit FolderCopies(std::string dir) : dir_(std::move(dir)) {}
    // Copies and markers share one counter, so the first save in a fresh store makes copy1 and
    // marker2, the names the tests look for.
    std::string NewCopyPath(const std::string&) override {
        return dir_ + "/copy" + std::to_string(++count_);
    }
    std::string Mark(const std::string& document, const std::string& copy,
                     ContentStamp stamp) override {
        // A refusal is an empty path with the reason in errno. The copy exists by then, which lets
        // a test see whether it is removed again.
        if (refuseMarks) {
            errno = ENOSPC;
            return {};
        }
        const std::string marker = dir_ + "/marker" + std::to_string(++count_);
        WriteFile(marker, document + " " + copy + " " + std::to_string(stamp.size));
        lastStamp = stamp;
        return marker;
    }
    bool refuseMarks = false;
    ContentStamp lastStamp{};

private:
    std::string dir_;
    int count_ = 0;
};

std::string Bak(const std::string& target) {
    return target.substr(0, target.rfind('.')) + ".BAK";
}

class InPlaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(Path("a.txt"), "old text");
        // The second name is what sends these replaces in place: a rename over a.txt would leave
        // b.txt with the old content.
        ASSERT_EQ(::link(Path("a.txt").c_str(), Path("b.txt").c_str()), 0);
        inode = Inode(Path("a.txt"));
    }
    std::string Path(const std::string& name) const { return dir / name; }
    // Gives 0 when the file cannot be examined, as st starts out zeroed.
    static ino_t Inode(const std::string& path) {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_ino;
    }
    ReplaceResult Replace(std::string_view bytes) {
        return ReplaceContents(Path("a.txt"), bytes, options);
    }

    // One folder holds the file and the other the copies and markers, so each can be listed alone.
    // copies is built from store's path and has to come after it.
    testsupport::TempDir dir;
    testsupport::TempDir store;
    FolderCopies copies{store.Path()};
    ScriptedFiles files;
    Options options{{}, InPlace::Allowed, &copies, true, &files};
    ino_t inode = 0;
};

TEST_F(InPlaceTest, AHardLinkedFileIsRewrittenAfterItsOldContentIsKeptAndMarked) {
    std::vector<std::string> storeAtRewrite;
    std::string copyAtRewrite;
    // The hook runs while the replace is under way, which is the only time copy and marker can be
    // seen: both are gone when it returns.
    files.atPoint = [&](Point point) {
        if (point != Point::Rewriting) return;
        storeAtRewrite = NamesIn(store.Path());
        copyAtRewrite = ReadFile(store / "copy1");
    };
    EXPECT_FALSE(Replace("the new, longer text").failure);
    EXPECT_EQ(storeAtRewrite, (std::vector<std::string>{"copy1", "marker2"}));
    EXPECT_EQ(copyAtRewrite, "old text");
    // The stamp describes the text about to be written, 20 bytes here, not the 8 of the old one.
    EXPECT_EQ(copies.lastStamp.size, 20u);
    EXPECT_EQ(copies.lastStamp.hash, ContentHash("the new, longer text"));
    // Read by the other name: only a rewrite of the shared inode shows up here.
    EXPECT_EQ(ReadFile(Path("b.txt")), "the new, longer text");
    EXPECT_EQ(Inode(Path("a.txt")), inode);
    EXPECT_TRUE(NamesIn(store.Path()).empty()) << "marker and copy go once the file is whole";
    EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"a.txt", "b.txt"}));

    EXPECT_FALSE(Replace("short").failure); // what was longer is cut off
    EXPECT_EQ(ReadFile(Path("b.txt")), "short");
}

TEST_F(InPlaceTest, WithABackupTheBackupIsTheKeptCopyAndStays) {
    options.backupName = Bak;
    WriteFile(Path("a.BAK"), "ancient");
    std::string backupAtRewrite;
    files.atPoint = [&](Point point) {
        // The backup already holds the old text at the rewrite, in place of the earlier "ancient",
        // so it can serve as the copy to go back to.
        if (point == Point::Rewriting) backupAtRewrite = ReadFile(Path("a.BAK"));
    };
    const ReplaceResult result = Replace("new");
    EXPECT_FALSE(result.failure);
    EXPECT_FALSE(result.backupMissing);
    EXPECT_EQ(backupAtRewrite, "old text");
    EXPECT_EQ(ReadFile(Path("a.BAK")), "old text");
    EXPECT_EQ(ReadFile(Path("b.txt")), "new");
    EXPECT_TRUE(NamesIn(store.Path()).empty());
}

TEST_F(InPlaceTest, AFullDiskKeepsTheOldBackupUntilTheNewOneIsOnDisk) {
    options.backupName = Bak;
    WriteFile(Path("a.BAK"), "ancient");
    // With every write refused, the new backup cannot be filled. The earlier one must therefore
    // still be in place under its name, and no half-made file may be left beside it.
    files.FailEvery(Call::Write, ENOSPC);
    const auto failure = Replace("new").failure;
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, Step::KeepingCopy);
    EXPECT_EQ(failure->error, ENOSPC);
    EXPECT_EQ(ReadFile(Path("a.BAK")), "ancient");
    EXPECT_EQ(ReadFile(Path("a.txt")), "old text");
    EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"a.BAK", "a.txt", "b.txt"}));
    EXPECT_TRUE(NamesIn(store.Path()).empty());
}

TEST_F(InPlaceTest, AFailedRewritePutsTheOldContentBack) {
    // The count follows the order of the writes, so a further write before the rewrite would move
    // the failure. Only the second fails, which leaves the putting back free to succeed.
    files.FailNth(Call::Write, 2, ENOSPC); // the copy is written, the rewrite is not
    const auto failure = Replace("a much longer new text than before").failure;
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, Step::Rewriting);
    EXPECT_EQ(failure->error, ENOSPC);
    // An empty keptCopy tells the caller that nothing is left to recover.
    EXPECT_TRUE(failure->keptCopy.empty());
    EXPECT_EQ(ReadFile(Path("b.txt")), "old text");
    EXPECT_TRUE(NamesIn(store.Path()).empty());
}

TEST_F(InPlaceTest, WhenThePutBackFailsTooTheCopyAndMarkerStayAndAreNamed) {
    files.FailNth(Call::Write, 2, ENOSPC);
    std::vector<Point> points;
    files.atPoint = [&](Point point) {
        points.push_back(point);
        // The first three points belong to the copy, the mark and the rewrite. A Rewriting point
        // after them comes from the putting back, and from there every write fails. A new point
        // before the rewrite would upset this count.
        if (point == Point::Rewriting && points.size() > 3) files.FailEvery(Call::Write, EIO);
    };
    const auto failure = Replace("new text").failure;
    ASSERT_TRUE(failure);
    // The step is still the rewrite; keptCopy adds where the old text now lies, since the file
    // itself can no longer be relied on.
    EXPECT_EQ(failure->step, Step::Rewriting);
    EXPECT_EQ(failure->keptCopy, store / "copy1");
    EXPECT_EQ(ReadFile(store / "copy1"), "old text");
    EXPECT_EQ(NamesIn(store.Path()), (std::vector<std::string>{"copy1", "marker2"}));
}

TEST_F(InPlaceTest, AFileThatCannotBeOpenedForTheRewriteIsLeftAsItWasWithNothingKept) {
    files.FailNth(Call::Open, 3, EACCES); // the file read, the copy made, then the rewrite
    const auto failure = Replace("new").failure;
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, Step::Rewriting);
    EXPECT_EQ(failure->error, EACCES);
    // The file was never touched, so there is no copy to name even though one had been made.
    EXPECT_TRUE(failure->keptCopy.empty());
    EXPECT_EQ(ReadFile(Path("a.txt")), "old text");
    EXPECT_TRUE(NamesIn(store.Path()).empty()) << "nothing to offer back";
}

TEST_F(InPlaceTest, AMarkThatCannotBeWrittenStopsTheSaveBeforeTheFileIsTouched) {
    copies.refuseMarks = true;
    const auto failure = Replace("new").failure;
    ASSERT_TRUE(failure);
    // A failed mark counts as a failure to keep the copy, and the copy already made goes again.
    EXPECT_EQ(failure->step, Step::KeepingCopy);
    EXPECT_EQ(ReadFile(Path("a.txt")), "old text");
    EXPECT_TRUE(NamesIn(store.Path()).empty());
}

TEST_F(InPlaceTest, AWritableFileInAFolderThatMayNotBeWrittenKeepsItsPlace) {
    ::unlink(Path("b.txt").c_str()); // one name only: the folder alone decides
    // No file can be made beside a.txt now, so neither a renamed replacement nor a backup is
    // possible; the store lies in another folder and still takes the copy.
    files.RefuseFolder(dir.Path(), EACCES);
    options.backupName = Bak;
    const ReplaceResult result = Replace("new");
    EXPECT_FALSE(result.failure);
    EXPECT_TRUE(result.backupMissing) << "no backup beside the file";
    EXPECT_EQ(ReadFile(Path("a.txt")), "new");
    EXPECT_EQ(Inode(Path("a.txt")), inode);
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"a.txt"});
}

TEST_F(InPlaceTest, SettingsAreNeverRewrittenInPlace) {
    options.inPlace = InPlace::Never;
    EXPECT_FALSE(Replace("new").failure);
    // A new inode under a.txt and the old text under b.txt show that the two names were parted by
    // a rename.
    EXPECT_NE(Inode(Path("a.txt")), inode);
    EXPECT_EQ(ReadFile(Path("b.txt")), "old text");

    // Neither way is open now: the folder takes no new file and a rewrite is forbidden.
    files.RefuseFolder(dir.Path(), EACCES);
    const auto failure = Replace("newer").failure;
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, Step::Creating);
    EXPECT_EQ(failure->error, EACCES);
}

// A process killed between a backup's link and its rename leaves a second name of the
// file; once it is removed the file has one name again and is replaced by a rename.
TEST_F(InPlaceTest, AStaleTemporaryLinkIsRemovedBeforeTheWayOfSavingIsChosen) {
    ::unlink(Path("b.txt").c_str());
    // A child that has ended and been waited for supplies a process id with no process behind it;
    // the stale name carries that id, so its maker counts as gone.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string stale = Path(".a.txt.~" + std::to_string(gone) + "-abcdef.tmp");
    ASSERT_EQ(::link(Path("a.txt").c_str(), stale.c_str()), 0);
    for (bool streamed : {false, true}) {
        if (streamed) {
            // The first round removed the link and put a new inode under a.txt, so both are taken
            // afresh.
            ASSERT_EQ(::link(Path("a.txt").c_str(), stale.c_str()), 0);
        }
        inode = Inode(Path("a.txt"));
        if (streamed) {
            Replacement replacement(Path("a.txt"), options);
            ASSERT_EQ(::write(replacement.Descriptor(), "joined", 6), 6);
            EXPECT_FALSE(replacement.Commit().failure);
        } else {
            EXPECT_FALSE(Replace("new").failure);
        }
        EXPECT_NE(Inode(Path("a.txt")), inode) << "renamed over, not rewritten in place";
        EXPECT_EQ(ReadFile(Path("a.txt")), streamed ? "joined" : "new");
        EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"a.txt"});
        EXPECT_TRUE(NamesIn(store.Path()).empty());
    }
}

TEST_F(InPlaceTest, AStreamedReplaceOfAHardLinkedFileIsRewrittenInPlace) {
    options.keptCopies = nullptr; // the copy goes beside the file
    Replacement replacement(Path("a.txt"), options);
    ASSERT_FALSE(replacement.StartFailure());
    ASSERT_EQ(::write(replacement.Descriptor(), "joined", 6), 6);
    EXPECT_FALSE(replacement.Commit().failure);
    EXPECT_EQ(ReadFile(Path("b.txt")), "joined");
    EXPECT_EQ(Inode(Path("a.txt")), inode);
    EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"a.txt", "b.txt"}));
}

// A pipe put in the file's place after it was examined: every open by name is made
// without waiting and refuses what is no regular file.
TEST_F(InPlaceTest, APipeSwappedInForTheFileIsRefusedWithoutWaiting) {
    class SwappingFiles : public ScriptedFiles {
    public:
        explicit SwappingFiles(std::string target) : target_(std::move(target)) {}
        int Open(const std::string& path, int flags, mode_t mode) override {
            // Swaps at the first open of the target only. The pipe is made under another name and
            // renamed over, so the path is never missing in between.
            if (path == target_ && !swapped_) {
                swapped_ = true;
                const std::string pipe = target_ + ".pipe";
                if (::mkfifo(pipe.c_str(), 0600) != 0 || ::rename(pipe.c_str(), path.c_str()) != 0)
                    ::_exit(3);
            }
            return ScriptedFiles::Open(path, flags, mode);
        }

    private:
        std::string target_;
        bool swapped_ = false;
    };
    for (bool streamed : {false, true}) {
        // The pipe of the last round has been unlinked, so this makes a regular file again.
        WriteFile(Path("a.txt"), "old text");
        ::unlink(Path("b.txt").c_str());
        ASSERT_EQ(::link(Path("a.txt").c_str(), Path("b.txt").c_str()), 0); // in place
        // The child sets an alarm of five seconds. An open that waits on the pipe has no writer to
        // end the wait, so the signal kills the child and the parent sees no normal exit instead
        // of hanging.
        const pid_t child = ::fork();
        if (child == 0) {
            ::alarm(5);
            SwappingFiles swapping(Path("a.txt"));
            options.files = &swapping;
            std::optional<Failure> failure;
            if (streamed) {
                Replacement replacement(Path("a.txt"), options);
                // Nothing is written or asked first: a refusal at the start has to come out of
                // Commit as well.
                failure = replacement.Commit().failure;
            } else {
                failure = Replace("new").failure;
            }
            ::_exit(failure && failure->error == EINVAL ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "an open waited on the pipe";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "refused as no regular file";
        ::unlink(Path("a.txt").c_str());
    }
}

// The join's rewrite: no store of its own, so the old content and its marker lie beside
// the file while it is cut.
class BesideTest : public InPlaceTest {
protected:
    BesideTest() { options.keptCopies = nullptr; }
    // A replace killed while it rewrites the file, half of the new text written.
    void KilledInTheRewrite(const std::string& text) {
        const bool killed = testsupport::SaveUntilKilled(
            [&](int) {
                testsupport::KillingFiles killing({Point::Rewriting, 1});
                // The fixture's options keep their own files, so a later replace is not killed.
                Options join = options;
                join.files = &killing;
                ReplaceContents(Path("a.txt"), text, join);
                ::_exit(1);
            },
            std::chrono::seconds(5));
        ASSERT_TRUE(killed);
    }
    std::vector<std::string> Left(std::string_view suffix) const {
        std::vector<std::string> found;
        // TemporaryOwner gives a value above 0 for a temporary name of a.txt with this suffix.
        for (const std::string& name : NamesIn(dir.Path()))
            if (TemporaryOwner(name, "a.txt", suffix) > 0) found.push_back(name);
        return found;
    }
};

TEST_F(BesideTest, TheOldContentAndItsMarkerLieBesideTheFileWhileItIsCut) {
    std::vector<std::string> copies, markers;
    files.atPoint = [&](Point point) {
        if (point != Point::Rewriting) return;
        copies = Left(kKeptCopySuffix);
        markers = Left(kMarkerSuffix);
    };
    EXPECT_FALSE(Replace("joined text").failure);
    ASSERT_EQ(copies.size(), 1u);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST_F(BesideTest, AKilledRewriteGetsItsOldContentBackAndTheNextReplaceGoesOn) {
    KilledInTheRewrite("a new text, longer than the old one");
    // Makes sure the kill did cut the file; a file still whole would prove nothing.
    ASSERT_NE(ReadFile(Path("a.txt")), "old text");
    ASSERT_EQ(Left(kKeptCopySuffix).size(), 1u);
    Settled settled = SettleInterruptedRewrites(Path("a.txt"));
    EXPECT_FALSE(settled.failure);
    EXPECT_EQ(settled.found, Interrupted::PutBack);
    EXPECT_EQ(ReadFile(Path("a.txt")), "old text");
    EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(SettleInterruptedRewrites(Path("a.txt")).found, Interrupted::None);

    // A replace settles a killed one first, so it never keeps the cut file as the old one.
    KilledInTheRewrite("a new text, longer than the old one");
    EXPECT_FALSE(Replace("newer").failure);
    EXPECT_EQ(ReadFile(Path("b.txt")), "newer");
    EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST_F(BesideTest, AnOldContentThatCannotGoBackIsNamedAndKept) {
    KilledInTheRewrite("a new text, longer than the old one");
    // The path is taken before writes begin to fail, as it has to match the one the failures name;
    // at(0) throws when no copy is there.
    const std::string copy = dir / Left(kKeptCopySuffix).at(0);
    files.FailEvery(Call::Write, EIO);
    const Settled settled = SettleInterruptedRewrites(Path("a.txt"), files);
    ASSERT_TRUE(settled.failure);
    EXPECT_EQ(settled.failure->keptCopy, copy);
    EXPECT_EQ(ReadFile(copy), "old text");
    // The options use the same files, so here too the old text cannot go back. The replace stops,
    // and the marker stays for a later attempt.
    const auto failure = Replace("newer").failure;
    ASSERT_TRUE(failure) << "a replace does not take the cut file for the old one";
    EXPECT_EQ(failure->keptCopy, copy);
    EXPECT_EQ(Left(kMarkerSuffix).size(), 1u);
}

TEST_F(BesideTest, AMarkerThatIsNotTheUsersOwnIsLeftAlone) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a marker another owner needs root";
    KilledInTheRewrite("a new text, longer than the old one");
    // The cut text is the yardstick: it has to be unchanged after the call.
    const std::string cut = ReadFile(Path("a.txt"));
    const std::string marker = dir / Left(kMarkerSuffix).at(0);
    ASSERT_EQ(::chown(marker.c_str(), 65534, 65534), 0);
    // The marker still has the right name and content; its owner alone makes it count as none.
    EXPECT_EQ(SettleInterruptedRewrites(Path("a.txt")).found, Interrupted::None);
    EXPECT_EQ(ReadFile(Path("a.txt")), cut);
    EXPECT_EQ(Left(kMarkerSuffix).size(), 1u);
}

} // namespace
} // namespace safereplace
