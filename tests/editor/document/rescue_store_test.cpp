// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/rescue_store.h"
#include "tests/editor/support/stopped_run.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include <filesystem>

namespace quillbox {
namespace {

using testsupport::LeaveStoppedRun;
using testsupport::ReadFile;
using testsupport::WriteFile;
namespace fs = std::filesystem;

// Counts what lies directly in the folder. A folder that does not exist counts as 0, so a test for
// "nothing left" holds whether or not the store folder itself remains.
std::size_t CountIn(const std::string& folder) {
    std::error_code ec;
    if (!fs::exists(folder, ec)) return 0;
    return std::size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}));
}

// A marker holds one field to a line, so line breaks in a name have to be escaped, and the percent
// sign too: a name that really contains "%25" or "%0A" must come back with those characters, not
// decoded.
TEST(RescueMarker, KeepsEveryByteOfItsNames) {
    const RescueEntry cases[] = {
        {RescueKind::Save, {}, "/home/ann/notes.txt", "/s/copy-1", {12, 0xfedcba9876543210}},
        {RescueKind::Save, {}, "/odd/new\nline%25\r.txt", "/s/co%0Apy", {0, 0}},
        {RescueKind::Unsaved, {}, "", "/s/copy-2", {5, 1}}, // a window that had no file yet
    };
    for (const RescueEntry& c : cases) {
        RescueEntry back;
        ASSERT_TRUE(ParseMarker(MarkerText(c), back)) << MarkerText(c);
        EXPECT_EQ(back.kind, c.kind);
        EXPECT_EQ(back.document, c.document);
        EXPECT_EQ(back.copy, c.copy);
        EXPECT_EQ(back.newContent.size, c.newContent.size);
        EXPECT_EQ(back.newContent.hash, c.newContent.hash);
        EXPECT_EQ(back.lineEnds, c.lineEnds);
    }
}

TEST(RescueMarker, RecordsTheLineEndsAndReadsAnOldMarkerAsCrLf) {
    const RescueEntry lf{RescueKind::Unsaved, {}, "/d", "/c", {0, 0}, LineEnds::Lf};
    RescueEntry back;
    ASSERT_TRUE(ParseMarker(MarkerText(lf), back));
    EXPECT_EQ(back.lineEnds, LineEnds::Lf);

    // A marker written before line ends were recorded has no such line.
    const std::string old = "quillbox rescue 1\nkind=unsaved\ndocument=/d\ncopy=/c\nsize=0\n"
                            "hash=0\n";
    RescueEntry read;
    // Starts from the other value, so the CrLf expected below must have been set by ParseMarker
    // and not just left from the default.
    read.lineEnds = LineEnds::Lf;
    ASSERT_TRUE(ParseMarker(old, read));
    EXPECT_EQ(read.lineEnds, LineEnds::CrLf);
    // Only Lf adds a line to the marker; for CrLf the text stays byte for byte what the old format
    // had.
    EXPECT_EQ(MarkerText(RescueEntry{RescueKind::Unsaved, {}, "/d", "/c", {0, 0}}), old)
        << "a CR LF text's marker is as before";
}

// Each case but the empty one spoils a good marker in one place, so a refusal can be put down to
// that place. The large size does not fit in 64 bits, and "%41" is refused though it is
// well-formed hex: not every percent escape is accepted.
TEST(RescueMarker, WhatIsNoWholeMarkerIsRefused) {
    const std::string good = MarkerText({RescueKind::Save, {}, "/d", "/c", {1, 2}});
    // Edits a copy of `good`. If `from` is not found, std::string::replace throws, so a changed
    // marker format cannot turn a case into a test of the unspoiled text.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"cut short", good.substr(0, good.size() - 1)},
        {"another heading", replaced("quillbox rescue 1", "quillbox rescue 2")},
        {"no copy", replaced("copy=/c\n", "")},
        {"a size that is no number", replaced("size=1", "size=1x")},
        {"a size too large", replaced("size=1", "size=99999999999999999999")},
        {"a bad escape", replaced("/d", "/d%41")},
        {"an unknown kind", replaced("kind=save", "kind=other")},
        {"a save of no file", replaced("document=/d", "document=")},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        RescueEntry entry;
        EXPECT_FALSE(ParseMarker(c.text, entry)) << c.what;
    }
}

class RescueStoreTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return temp / name; }
    testsupport::TempDir temp;
    // The parent "state" does not exist at first either, so the store has to make both levels. The
    // initialiser uses `temp`, which must therefore stay declared above.
    const std::string folder = temp / "state/quillbox";
};

TEST_F(RescueStoreTest, TheStoreIsMadeOnlyWhenNeededAndIsTheUsersAlone) {
    RescueStore store(folder);
    // Constructing a store touches nothing on disk; the first request for a copy path makes the
    // folders.
    EXPECT_FALSE(fs::exists(folder));
    const std::string copy = store.NewCopyPath("/d");
    ASSERT_FALSE(copy.empty());
    // Checks both levels: the store folder and this run's own folder inside it, where the copy
    // goes.
    for (const std::string& made : {folder, fs::path(copy).parent_path().string()}) {
        struct stat st {};
        ASSERT_EQ(::stat(made.c_str(), &st), 0) << made;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
    }
}

TEST_F(RescueStoreTest, OnlyTheEntriesOfStoppedRunsAreClaimed) {
    WriteFile(Path("doc.txt"), "cut");
    // The document's "cut" is neither the copy's text "before" nor the new text "after", so the
    // save broke off midway and the entry needs a decision.
    LeaveStoppedRun(folder, {{RescueKind::Save, Path("doc.txt"), "before", "after"}});
    RescueStore running(folder); // a run that goes on: its lock is held
    // Makes the running store's entry complete, with copy and marker, so that nothing but its lock
    // keeps it from being claimed below.
    const std::string runningCopy = running.NewCopyPath(Path("other.txt"));
    WriteFile(runningCopy, "x");
    running.Mark(Path("other.txt"), runningCopy, {9, 9});

    RescueStore starting(folder);
    const std::vector<RescueEntry> claimed = starting.ClaimStoppedEntries().entries;
    ASSERT_EQ(claimed.size(), 1u);
    EXPECT_EQ(claimed[0].kind, RescueKind::Save);
    EXPECT_EQ(claimed[0].document, Path("doc.txt"));
    EXPECT_EQ(ReadFile(claimed[0].copy), "before");
    // `starting` is still alive and holds its claim. All these stores live in one process, so the
    // lock has to work between two stores of the same process as well.
    RescueStore another(folder); // a second start at the same time finds it taken
    EXPECT_TRUE(another.ClaimStoppedEntries().entries.empty());
}

TEST_F(RescueStoreTest, ASaveThatFinishedIsRemovedSilentlyWithItsCopy) {
    // The document holds exactly the new text, so the save got through and there is nothing to ask
    // the user.
    WriteFile(Path("doc.txt"), "after");
    LeaveStoppedRun(folder, {{RescueKind::Save, Path("doc.txt"), "before", "after"}});
    RescueStore store(folder);
    EXPECT_TRUE(store.ClaimStoppedEntries().entries.empty());
    store.ReleaseClaims();
    // The store itself is still alive here but has asked for no copy path, so it adds no entry of
    // its own to the count.
    EXPECT_EQ(CountIn(folder), 0u) << "the stopped run's entry is gone";
}

TEST_F(RescueStoreTest, EntriesLeftUndecidedStayForTheNextStart) {
    WriteFile(Path("doc.txt"), "cut");
    LeaveStoppedRun(folder, {{RescueKind::Save, Path("doc.txt"), "before", "after"}});
    {
        // Claiming alone decides nothing: when this store ends, its claim is given up with the
        // marker and copy still in place, and the next store can claim them.
        RescueStore first(folder);
        EXPECT_EQ(first.ClaimStoppedEntries().entries.size(), 1u);
    } // ends without a decision
    RescueStore next(folder);
    const auto again = next.ClaimStoppedEntries().entries;
    ASSERT_EQ(again.size(), 1u);
    next.Remove(again[0]);
    // Remove settles the one entry claimed, and releasing the claims then leaves no folder of the
    // stopped run behind.
    next.ReleaseClaims();
    EXPECT_EQ(CountIn(folder), 0u);
}

TEST_F(RescueStoreTest, ARunThatEndsRemovesItsEntryUnlessAMarkerStays) {
    {
        RescueStore store(folder);
        // The copy is written but never marked, so no document depends on it and it goes with the
        // run's folder.
        WriteFile(store.NewCopyPath("/d"), "x");
    }
    EXPECT_EQ(CountIn(folder), 0u);
    {
        RescueStore store(folder);
        const std::string copy = store.NewCopyPath("/d");
        WriteFile(copy, "x");
        // With a marker the copy may be the only whole text of the document, so a normal end must
        // leave both for a later start.
        store.Mark("/d", copy, {1, 1});
    }
    EXPECT_EQ(CountIn(folder), 1u) << "a copy that could not be put back stays";
}

TEST_F(RescueStoreTest, RemovingAnEntryNeverTouchesACopyOutsideTheStore) {
    WriteFile(Path("doc.BAK"), "backup");
    WriteFile(Path("doc.txt"), "cut");
    // The child ends by _exit, which runs no destructors, so its entry stays as after a crash,
    // while the end of the process frees its lock.
    const pid_t child = ::fork();
    if (child == 0) {
        auto* store = new RescueStore(folder);
        // The marker names a copy beside the document instead of in the store. The recorded size 5
        // differs from the 3 bytes of "cut", so the entry is not taken for a finished save.
        store->Mark(Path("doc.txt"), Path("doc.BAK"), {5, 5});
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    RescueStore store(folder);
    const auto claimed = store.ClaimStoppedEntries().entries;
    ASSERT_EQ(claimed.size(), 1u);
    // Removing the entry settles the marker, but the backup it names is the user's file and has to
    // survive.
    store.Remove(claimed[0]);
    EXPECT_EQ(ReadFile(Path("doc.BAK")), "backup");
}

TEST_F(RescueStoreTest, UnsavedTextsAreOfferedToTheNextRunByteForByte) {
    // The length is given because the text contains a zero byte, at which a plain C string would
    // end: a, NUL, b, CR, LF and 0xff make 6 bytes.
    const std::string binary("a\0b\r\n\xff", 6);
    const pid_t child = ::fork();
    if (child == 0) {
        auto* store = new RescueStore(folder); // the run stops without cleaning up
        // A failed expectation in the child would not reach the parent's test result, so the
        // outcomes are joined here and handed over as the exit code.
        const bool kept = store->Keep(1, Path("a.txt"), "first") &&
                          store->Keep(1, Path("a.txt"), "second") && store->Keep(2, "", binary) &&
                          store->Keep(3, Path("c.txt"), "saved");
        store->Drop(3);
        ::_exit(kept ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Zero means that the child exited normally with code 0, so every Keep succeeded; a crash
    // would give another value.
    ASSERT_EQ(status, 0);

    RescueStore next(folder);
    const auto claimed = next.ClaimStoppedEntries().entries;
    // Slot 1 was kept twice but yields one entry with its latest text, slot 2 has no document
    // name, and slot 3 was dropped.
    ASSERT_EQ(claimed.size(), 2u) << "a dropped text is not offered";
    EXPECT_EQ(claimed[0].kind, RescueKind::Unsaved);
    EXPECT_EQ(claimed[0].document, Path("a.txt"));
    EXPECT_EQ(KeptText(claimed[0]), "second");
    EXPECT_EQ(claimed[1].document, "");
    EXPECT_EQ(KeptText(claimed[1]), binary);
    for (const RescueEntry& entry : claimed) {
        struct stat st {};
        ASSERT_EQ(::stat(entry.copy.c_str(), &st), 0);
        // The copy holds the user's text, so its own mode is private too, not just that of the
        // folders above it.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << entry.copy;
        next.Remove(entry);
    }
    next.ReleaseClaims();
    EXPECT_EQ(CountIn(folder), 0u);
}

TEST_F(RescueStoreTest, ARunThatDropsEveryUnsavedTextLeavesNothing) {
    {
        RescueStore store(folder);
        ASSERT_TRUE(store.Keep(1, Path("a.txt"), "typed"));
        // The same slot under a new name replaces the first copy, so the single Drop(1) below is
        // enough to clear both names.
        ASSERT_TRUE(store.Keep(1, Path("b.txt"), "renamed by Save As"));
        ASSERT_TRUE(store.Keep(2, "", "new"));
        // Opened while `store` still holds its lock and before the drops, when there are two texts
        // it could wrongly claim.
        RescueStore beside(folder); // a run at the same time takes none of them
        EXPECT_TRUE(beside.ClaimStoppedEntries().entries.empty());
        store.Drop(1);
        store.Drop(2);
        store.Drop(7); // never kept
    }
    EXPECT_EQ(CountIn(folder), 0u);
}

TEST_F(RescueStoreTest, AnUnsavedTextIsUnderTheDocumentsLatestName) {
    const pid_t child = ::fork();
    if (child == 0) {
        auto* store = new RescueStore(folder);
        store->Keep(1, Path("a.txt"), "typed");
        // The slot, not the name, identifies the text: the second Keep must leave no entry for
        // a.txt behind.
        store->Keep(1, Path("b.txt"), "typed more");
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    RescueStore next(folder);
    const auto claimed = next.ClaimStoppedEntries().entries;
    ASSERT_EQ(claimed.size(), 1u);
    EXPECT_EQ(claimed[0].document, Path("b.txt"));
    EXPECT_EQ(KeptText(claimed[0]), "typed more");
}

// The marker follows the line ends too: a text kept again with other line ends is offered
// with them, its copy still in CR LF.
TEST_F(RescueStoreTest, AnUnsavedTextIsOfferedWithItsLineEnds) {
    LeaveStoppedRun(folder, {{RescueKind::Unsaved, Path("lf.txt"), "a\r\nb\r\n", "", LineEnds::Lf},
                             {RescueKind::Unsaved, Path("crlf.txt"), "c\r\n", ""}});
    RescueStore next(folder);
    const auto claimed = next.ClaimStoppedEntries().entries;
    ASSERT_EQ(claimed.size(), 2u);
    EXPECT_EQ(claimed[0].document, Path("lf.txt"));
    EXPECT_EQ(claimed[0].lineEnds, LineEnds::Lf);
    EXPECT_EQ(KeptText(claimed[0]), "a\r\nb\r\n");
    EXPECT_EQ(claimed[1].lineEnds, LineEnds::CrLf);

    const pid_t child = ::fork();
    if (child == 0) {
        // Uses a second store folder, so the entries claimed above cannot mix with this run's.
        auto* store = new RescueStore(temp / "other");
        store->Keep(1, Path("x.txt"), "t", LineEnds::CrLf);
        // Only the line ends differ from the call before. Skipping the write because the text is
        // the same would leave CrLf in the marker.
        store->Keep(1, Path("x.txt"), "t", LineEnds::Lf);
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    RescueStore other(temp / "other");
    const auto again = other.ClaimStoppedEntries().entries;
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].lineEnds, LineEnds::Lf);
}

// Another user's id, for the cases only root can stage.
constexpr uid_t kNobody = 65534;

// A store folder that is a link is never used, nor is what it points to changed: a shared
// folder open to everyone stays so.
TEST_F(RescueStoreTest, AStoreThatIsALinkIsRefusedAndItsTargetLeftAsItIs) {
    const std::string shared = Path("shared");
    ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
    // mkdir's mode is cut by the umask, so chmod sets the exact bits, including the sticky bit of
    // a shared folder.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    // Made by hand, since the link has to be in place before the store first looks at its folder.
    ASSERT_EQ(::mkdir(Path("state").c_str(), 0700), 0);
    ASSERT_EQ(::symlink(shared.c_str(), folder.c_str()), 0);
    RescueStore store(folder);
    // Keep, NewCopyPath and ClaimStoppedEntries each have to refuse the link: Keep gives the
    // reason, NewCopyPath an empty path, and the claim lists the folder as left alone.
    const KeepOutcome kept = store.Keep(1, Path("a.txt"), "typed");
    EXPECT_FALSE(kept);
    EXPECT_EQ(kept.problem, folder + ": a symbolic link");
    EXPECT_EQ(store.NewCopyPath(Path("a.txt")), "");
    const StoppedEntries found = store.ClaimStoppedEntries();
    EXPECT_TRUE(found.entries.empty());
    EXPECT_EQ(found.leftAlone, std::vector<std::string>{folder + ": a symbolic link"});
    struct stat st {};
    ASSERT_EQ(::stat(shared.c_str(), &st), 0);
    // The mask 07777 takes in the sticky bit. A chmod through the link to make the store private
    // would have shown here as 0700.
    EXPECT_EQ(st.st_mode & 07777, 01777u);
    EXPECT_EQ(CountIn(shared), 0u);
}

TEST_F(RescueStoreTest, AStoreOfAnotherUserIsRefusedAndLeftAsItIs) {
    // The test then runs as root, which could read and change the folder anyway, so the refusal
    // has to come from the owner check and not from a denied access.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the folder to another user";
    ASSERT_EQ(::mkdir(Path("state").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
    RescueStore store(folder);
    const KeepOutcome kept = store.Keep(1, Path("a.txt"), "typed");
    EXPECT_FALSE(kept);
    EXPECT_EQ(kept.problem, folder + ": owned by another user");
    EXPECT_EQ(store.ClaimStoppedEntries().leftAlone,
              std::vector<std::string>{folder + ": owned by another user"});
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    // Still 0755: the mode is not tightened as it would be for the user's own folder.
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    EXPECT_EQ(CountIn(folder), 0u);
}

// The user's own store that others could write to is made the user's alone before it is
// used again.
TEST_F(RescueStoreTest, TheUsersOwnStoreOpenToOthersIsMadePrivateBeforeUse) {
    ASSERT_EQ(::mkdir(Path("state").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    RescueStore store(folder);
    // Keeping a text repairs the folder's mode and goes on. Claiming from such a folder is
    // different: the next test expects it to be named and left alone, as others could have planted
    // what is in it.
    EXPECT_TRUE(store.Keep(1, Path("a.txt"), "typed"));
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
}

// What another user could have planted in a store others may write is never offered: each
// case changes one part of a stopped run's entry, and that part is named and left alone.
TEST_F(RescueStoreTest, WhatIsNotTheUsersOwnIsNamedAndLeftAlone) {
    // The paths in one stopped run: its folder, the marker in it and the copy that the marker goes
    // with.
    struct Parts {
        std::string entry, marker, copy;
    };
    const struct Case {
        const char* what;
        bool needsRoot;
        // Changes the entry; the path it names and why.
        std::function<std::string(const Parts&)> plant;
        // The store reports a refused part as its path, a colon and this reason, and the text must
        // match exactly.
        const char* reason;
    } cases[] = {
        {"store open to others", false,
         [this](const Parts&) {
             // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and
             // these functions return a path.
             EXPECT_EQ(::chmod(folder.c_str(), 0777), 0);
             return folder;
         },
         "others may write to it"},
        {"entry of another user", true,
         [](const Parts& p) {
             EXPECT_EQ(::chown(p.entry.c_str(), kNobody, kNobody), 0);
             return p.entry;
         },
         "owned by another user"},
        {"entry open to others", false,
         [](const Parts& p) {
             EXPECT_EQ(::chmod(p.entry.c_str(), 0777), 0);
             return p.entry;
         },
         "others may write to it"},
        {"entry that is a link", false,
         [this](const Parts& p) {
             // The real folder moves away and a link takes its place, so everything is still
             // reachable under the old path and only the link gives it away. The marker and copy
             // cases do the same with a file.
             EXPECT_EQ(::rename(p.entry.c_str(), Path("elsewhere").c_str()), 0);
             EXPECT_EQ(::symlink(Path("elsewhere").c_str(), p.entry.c_str()), 0);
             return p.entry;
         },
         "a symbolic link"},
        {"marker of another user", true,
         [](const Parts& p) {
             EXPECT_EQ(::chown(p.marker.c_str(), kNobody, kNobody), 0);
             return p.marker;
         },
         "owned by another user"},
        {"marker that is a link", false,
         [this](const Parts& p) {
             EXPECT_EQ(::rename(p.marker.c_str(), Path("marker").c_str()), 0);
             EXPECT_EQ(::symlink(Path("marker").c_str(), p.marker.c_str()), 0);
             return p.marker;
         },
         "a symbolic link"},
        {"copy of another user", true,
         [](const Parts& p) {
             EXPECT_EQ(::chown(p.copy.c_str(), kNobody, kNobody), 0);
             return p.copy;
         },
         "owned by another user"},
        {"copy that is a link", false,
         [this](const Parts& p) {
             EXPECT_EQ(::rename(p.copy.c_str(), Path("copy").c_str()), 0);
             EXPECT_EQ(::symlink(Path("copy").c_str(), p.copy.c_str()), 0);
             return p.copy;
         },
         "a symbolic link"},
        {"copy that is a pipe", false,
         [](const Parts& p) {
             EXPECT_EQ(::unlink(p.copy.c_str()), 0);
             // Opening a pipe for reading normally blocks until someone writes to it, so a store
             // that read the copy before checking its type could hang at the start.
             EXPECT_EQ(::mkfifo(p.copy.c_str(), 0600), 0);
             return p.copy;
         },
         "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && ::geteuid() != 0) {
            // Prints and goes on to the next case; GTEST_SKIP would leave the test and lose the
            // cases that need no root.
            std::printf("skipped (needs root to give a file to another user): %s\n", c.what);
            continue;
        }
        // Every case starts from a fresh store, and the loop below clears what the link cases
        // moved aside, so that their renames do not meet old files.
        fs::remove_all(Path("state"));
        for (const char* name : {"elsewhere", "marker", "copy"})
            fs::remove_all(Path(name));
        WriteFile(Path("doc.txt"), "the user's own text");
        // The document matches neither the planted copy nor "new", so this entry would be offered
        // if nothing were changed. An empty claim below is thus due to the planted part.
        LeaveStoppedRun(folder, {{RescueKind::Save, Path("doc.txt"), "planted text", "new"}});
        Parts parts;
        // The store was just made anew with one stopped run, so the loop finds a single folder.
        for (const auto& e : fs::directory_iterator(folder))
            parts.entry = e.path().string();
        parts.marker = parts.entry + "/marker-2";
        parts.copy = parts.entry + "/copy-1";
        // The marker and copy names are fixed above; if the store named its files differently, the
        // case stops here instead of planting on a path that does not exist.
        ASSERT_TRUE(fs::exists(parts.marker) && fs::exists(parts.copy));
        const std::string planted = c.plant(parts);

        RescueStore store(folder);
        const StoppedEntries found = store.ClaimStoppedEntries();
        EXPECT_TRUE(found.entries.empty());
        EXPECT_EQ(found.leftAlone, std::vector<std::string>{planted + ": " + c.reason});
        store.ReleaseClaims();
        // symlink_status looks at the link itself, so the link cases check that the link is still
        // there and not merely its target.
        EXPECT_TRUE(fs::exists(fs::symlink_status(planted))) << "left where it was";
        EXPECT_EQ(ReadFile(Path("doc.txt")), "the user's own text");
    }
}

// A text the document already holds offers nothing: the run stopped after the save, before
// the copy went. The comparison is with the bytes a save would write (LF for a document
// read with LF, else CR LF).
TEST_F(RescueStoreTest, ACopyTheDocumentAlreadyHoldsIsDroppedSilently) {
    WriteFile(Path("saved.txt"), "line\r\n");
    WriteFile(Path("lf.txt"), "line\n");
    WriteFile(Path("untouched.txt"), "old\r\n");
    WriteFile(Path("saved-lf.txt"), "line\n");
    // Of the four, saved.txt holds the kept text as it is, and saved-lf.txt holds it once CR LF
    // becomes LF. In untouched.txt the save never began, as the document still equals its copy.
    // lf.txt has "line\n" but its entry says CR LF, so a save would write "line\r\n" and the text
    // is offered.
    LeaveStoppedRun(folder,
                    {{RescueKind::Unsaved, Path("saved.txt"), "line\r\n", ""},
                     {RescueKind::Unsaved, Path("lf.txt"), "line\r\n", ""},
                     {RescueKind::Unsaved, Path("saved-lf.txt"), "line\r\n", "", LineEnds::Lf},
                     {RescueKind::Save, Path("untouched.txt"), "old\r\n", "new"}});
    RescueStore store(folder);
    const StoppedEntries found = store.ClaimStoppedEntries();
    ASSERT_EQ(found.entries.size(), 1u) << "a save would still change the LF file";
    EXPECT_EQ(found.entries[0].document, Path("lf.txt"));
    EXPECT_TRUE(found.leftAlone.empty());
    store.Remove(found.entries[0]);
    store.ReleaseClaims();
    // The three settled entries went without being asked about and the fourth by Remove, so the
    // run's folder can go as well.
    EXPECT_EQ(CountIn(folder), 0u) << "the settled copies are gone";
}

} // namespace
} // namespace quillbox
