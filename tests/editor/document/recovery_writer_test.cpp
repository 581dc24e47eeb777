// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/recovery_writer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace quillbox {
namespace {

// Records what the writer asks, and can hold a write back as a slow disk would.
class SlowCopies : public UnsavedCopies {
public:
    // Runs on the writer's own thread. The call is logged before it can be held, so the log shows
    // the order in which writes start, while `kept` gets the text only once the hold is over.
    KeepOutcome Keep(int slot, const std::string& document, std::string_view text,
                     LineEnds lineEnds) override {
        std::unique_lock lock(mutex);
        log.push_back("keep " + std::to_string(slot) + " " + document + ":" + std::string(text) +
                      (lineEnds == LineEnds::Lf ? " (LF)" : ""));
        writing = true;
        changed.notify_all();
        // Waiting gives up the mutex, so the test thread can queue more work and call Release
        // meanwhile. With no hold set it passes straight through.
        changed.wait(lock, [this] { return !held; });
        writing = false;
        kept[slot] = std::string(text);
        return {!failing, failing ? "/store: No space left on device" : ""};
    }
    void Drop(int slot) override {
        const std::lock_guard lock(mutex);
        log.push_back("drop " + std::to_string(slot));
        kept.erase(slot);
    }
    // Set this before the Keep that is to be held: a write that is past its wait is not stopped by
    // it.
    void Hold() {
        const std::lock_guard lock(mutex);
        held = true;
    }
    // Needs a hold in force. Without one, `writing` can turn true and false again before this
    // thread wakes, and the wait might not end.
    void WaitUntilWriting() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return writing; });
    }
    void Release() {
        {
            // The inner scope frees the mutex before the notification, so the woken write need not
            // block on it again.
            const std::lock_guard lock(mutex);
            held = false;
        }
        changed.notify_all();
    }

    // Guards the members below, which the test and the writer's thread share. The tests read `log`
    // and `kept` without it only when the writer is idle or gone.
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false, writing = false, failing = false;
    std::vector<std::string> log;
    std::map<int, std::string> kept;
};

TEST(RecoveryWriter, ADropAfterASaveIsNeverOvertakenByAnOlderText) {
    SlowCopies copies;
    RecoveryWriter writer(copies);
    const int slot = writer.NewSlot();
    copies.Hold();
    writer.Keep(slot, "/d", "old");
    copies.WaitUntilWriting(); // the slow write of "old" is under way
    writer.Keep(slot, "/d", "newer");
    writer.Drop(slot); // the save: it takes the place of "newer"
    // Has to come before WaitUntilIdle, which would otherwise wait for a write that nothing lets
    // go.
    copies.Release();
    writer.WaitUntilIdle();
    EXPECT_EQ(copies.log, (std::vector<std::string>{"keep 1 /d:old", "drop 1"}));
    EXPECT_TRUE(copies.kept.empty());
}

TEST(RecoveryWriter, OnlyTheLatestTextOfASlotIsWritten) {
    SlowCopies copies;
    RecoveryWriter writer(copies);
    const int a = writer.NewSlot(), b = writer.NewSlot();
    EXPECT_NE(a, b);
    copies.Hold();
    writer.Keep(a, "/a", "1");
    // Makes sure "1" has started. If it were still waiting, "12" could replace it and the first
    // log line would be missing.
    copies.WaitUntilWriting();
    writer.Keep(a, "/a", "12");
    writer.Keep(b, "", "x");
    writer.Keep(a, "/a", "123");
    copies.Release();
    writer.WaitUntilIdle();
    // While "1" is held, "123" replaces "12" in slot a. The text of slot b waits separately and is
    // not displaced, and slot a is written first although its last request came after b's.
    EXPECT_EQ(copies.log, (std::vector<std::string>{"keep 1 /a:1", "keep 1 /a:123", "keep 2 :x"}));
}

TEST(RecoveryWriter, WritesNothingAgainForATextItKeepsAndDropsOnlyWhatItWrote) {
    SlowCopies copies;
    RecoveryWriter writer(copies);
    const int slot = writer.NewSlot();
    writer.Drop(slot); // never kept: nothing to remove
    writer.Keep(slot, "/d", "same");
    // Waiting for idle after each step lets the writer finish with one request before the next.
    // Otherwise a later one could replace it in the queue, and a missing log line would prove
    // nothing about skipped repeats.
    writer.WaitUntilIdle();
    writer.Keep(slot, "/d", "same");
    writer.WaitUntilIdle();
    writer.Keep(slot, "/e", "same"); // Save As gave it another name
    writer.WaitUntilIdle();
    writer.Keep(slot, "/e", "same", LineEnds::Lf); // the same text with other line ends
    writer.WaitUntilIdle();
    writer.Keep(slot, "/e", "same", LineEnds::Lf);
    writer.WaitUntilIdle();
    writer.Drop(slot);
    writer.WaitUntilIdle();
    // The first Drop removed the copy, so this one has nothing to remove and logs nothing, like
    // the Drop before the first Keep.
    writer.Drop(slot);
    writer.WaitUntilIdle();
    EXPECT_EQ(copies.log, (std::vector<std::string>{"keep 1 /d:same", "keep 1 /e:same",
                                                    "keep 1 /e:same (LF)", "drop 1"}));
}

TEST(RecoveryWriter, AFailedWriteIsTriedAgainAndStillDropped) {
    SlowCopies copies;
    RecoveryWriter writer(copies);
    const int slot = writer.NewSlot();
    copies.failing = true;
    writer.Keep(slot, "/d", "t");
    writer.WaitUntilIdle();
    copies.failing = false;
    // The same slot, name and text as before, which would be skipped after a successful write. It
    // is written again because a failed write does not count as kept.
    writer.Keep(slot, "/d", "t");
    writer.WaitUntilIdle();
    writer.Drop(slot);
    writer.WaitUntilIdle();
    EXPECT_EQ(copies.log, (std::vector<std::string>{"keep 1 /d:t", "keep 1 /d:t", "drop 1"}));
}

TEST(RecoveryWriter, StoppingWritesWhatWaits) {
    SlowCopies copies;
    {
        RecoveryWriter writer(copies);
        const int a = writer.NewSlot(), b = writer.NewSlot();
        copies.Hold();
        writer.Keep(a, "/a", "first");
        copies.WaitUntilWriting();
        writer.Drop(a);
        writer.Keep(b, "/b", "last");
        // The hold must end before the scope does, since the writer finishes its waiting work
        // while it is destroyed and would be stuck behind the held write.
        copies.Release();
    } // the writer stops here
    EXPECT_EQ(copies.log,
              (std::vector<std::string>{"keep 1 /a:first", "drop 1", "keep 2 /b:last"}));
}

// Unsaved work that goes unprotected is told once, however often the copies fail, and told
// again when a copy is kept once more.
TEST(RecoveryWriter, CopiesThatFailAreToldOnceAndAgainWhenTheyAreKeptOnceMore) {
    SlowCopies copies;
    // `told` is filled from the writer's callback, so it has its own mutex. Both are declared
    // before the writer, so they outlive it.
    std::mutex mutex;
    std::vector<std::pair<MsgKind, std::string>> told;
    RecoveryWriter writer(copies, [&](const MessageRequest& r) {
        const std::lock_guard lock(mutex);
        told.emplace_back(r.kind, r.text);
    });
    const int slot = writer.NewSlot();
    // Sets the outcome of the next write and sees it through, so that each text is really tried
    // and none is replaced while it waits.
    const auto keep = [&](const char* text, bool failing) {
        {
            const std::lock_guard lock(copies.mutex);
            copies.failing = failing;
        }
        writer.Keep(slot, "/d", text);
        writer.WaitUntilIdle();
    };
    // A first success says nothing. Then the failure of "12" warns, "123" fails silently, "1234"
    // brings the all-clear, "12345" is silent, and "123456" warns anew: six writes, three
    // messages.
    keep("1", false);
    keep("12", true);
    keep("123", true);
    keep("1234", false);
    keep("12345", false);
    keep("123456", true);
    const std::string failed = "Unsaved texts can no longer be kept for recovery (/store: No "
                               "space left on device). Save your work; Quillbox says so when it "
                               "keeps them again.";
    const std::vector<std::pair<MsgKind, std::string>> expected = {
        {MsgKind::Warning, failed},
        {MsgKind::Information, "Unsaved texts are kept for recovery again."},
        {MsgKind::Warning, failed},
    };
    const std::lock_guard lock(mutex);
    EXPECT_EQ(told, expected);
}

} // namespace
} // namespace quillbox
