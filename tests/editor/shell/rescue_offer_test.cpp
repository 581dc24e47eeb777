// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/rescue_offer.h"

#include "tests/editor/support/scripted_dialogs.h"
#include "tests/editor/support/stopped_run.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace quillbox {
namespace {

using testsupport::LeaveStoppedRun;
using testsupport::ReadFile;
using testsupport::WriteFile;

class RescueOfferTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return temp / name; }
    void Offer() {
        RescueStore store(folder);
        OfferRescues(store, dialogs,
                     [this](const std::string& name, const std::string& text, LineEnds lineEnds) {
                         reopened.push_back({name, text});
                         reopenedLineEnds.push_back(lineEnds);
                     });
    }
    void LeaveBoth() {
        WriteFile(Path("cut.txt"), "half");
        LeaveStoppedRun(folder, {{RescueKind::Save, Path("cut.txt"), "whole old text", "new"},
                                 {RescueKind::Unsaved, "", "typed, never saved", ""}});
    }
    std::size_t Claimable() {
        RescueStore store(folder);
        return store.ClaimStoppedEntries().entries.size();
    }

    testsupport::TempDir temp;
    const std::string folder = temp / "rescue";
    testing::ScriptedDialogs dialogs;
    std::vector<std::pair<std::string, std::string>> reopened;
    std::vector<LineEnds> reopenedLineEnds;
};

TEST_F(RescueOfferTest, OneBoxListsEveryEntryWithWhatYesDoes) {
    LeaveBoth();
    dialogs.AnswerBox(MsgResult::Cancel);
    Offer();
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    const testing::ShownBox& box = dialogs.Boxes()[0];
    EXPECT_EQ(box.text, "Quillbox stopped before these files were safely saved:\r\n\r\n" +
                            Path("cut.txt") +
                            ": Yes puts back the text it held before the save\r\n"
                            "Untitled: Yes reopens its unsaved text as a modified document\r\n\r\n"
                            "Yes does what each line says. No keeps the files as they are and "
                            "drops the kept texts. Cancel leaves everything for the next start.");
    EXPECT_EQ(box.buttons, mbYesNoCancel);
    EXPECT_EQ(box.caption, "Recover Files");
}

TEST_F(RescueOfferTest, YesPutsBackTheOldTextAndReopensTheUnsavedOne) {
    LeaveBoth();
    dialogs.AnswerBox(MsgResult::Yes);
    Offer();
    EXPECT_EQ(ReadFile(Path("cut.txt")), "whole old text");
    ASSERT_EQ(reopened.size(), 1u);
    EXPECT_EQ(reopened[0].first, "");
    EXPECT_EQ(reopened[0].second, "typed, never saved");
    EXPECT_EQ(Claimable(), 0u);
}

TEST_F(RescueOfferTest, AReopenedTextKeepsItsLineEnds) {
    LeaveStoppedRun(folder, {{RescueKind::Unsaved, Path("lf.txt"), "a\r\n", "", LineEnds::Lf},
                             {RescueKind::Unsaved, Path("crlf.txt"), "b\r\n", ""}});
    dialogs.AnswerBox(MsgResult::Yes);
    Offer();
    ASSERT_EQ(reopened.size(), 2u);
    EXPECT_EQ(reopened[0].first, Path("lf.txt"));
    EXPECT_EQ(reopenedLineEnds, (std::vector<LineEnds>{LineEnds::Lf, LineEnds::CrLf}));
}

TEST_F(RescueOfferTest, NoKeepsTheFilesAndDropsTheCopies) {
    LeaveBoth();
    dialogs.AnswerBox(MsgResult::No);
    Offer();
    EXPECT_EQ(ReadFile(Path("cut.txt")), "half");
    EXPECT_TRUE(reopened.empty());
    EXPECT_EQ(Claimable(), 0u);
}

TEST_F(RescueOfferTest, CancelLeavesEverythingForTheNextStart) {
    LeaveBoth();
    dialogs.AnswerBox(MsgResult::Cancel);
    Offer();
    EXPECT_EQ(ReadFile(Path("cut.txt")), "half");
    EXPECT_EQ(Claimable(), 2u);
}

TEST_F(RescueOfferTest, NothingLeftShowsNoBox) {
    Offer();
    EXPECT_TRUE(dialogs.Boxes().empty());
}

TEST_F(RescueOfferTest, AFileThatCannotTakeItsTextBackIsReportedAndItsEntryStays) {
    WriteFile(Path("plain"), "a file, not a folder");
    LeaveStoppedRun(folder, {{RescueKind::Save, Path("plain/doc.txt"), "old", "new"}});
    dialogs.AnswerBox(MsgResult::Yes);
    Offer();
    ASSERT_EQ(dialogs.Boxes().size(), 2u);
    EXPECT_EQ(dialogs.Boxes()[1].text.rfind("Unable to write to " + Path("plain/doc.txt"), 0), 0u)
        << dialogs.Boxes()[1].text;
    EXPECT_EQ(Claimable(), 1u);
}

// The planted attack: another user's entry in a store anyone may write names the user's
// file and a text of theirs. It is named in one box and never offered; the file stays.
TEST_F(RescueOfferTest, WhatOthersMayHavePlantedIsNamedInOneBoxAndNeverOffered) {
    WriteFile(Path("victim.txt"), "the user's own text");
    LeaveStoppedRun(folder, {{RescueKind::Save, Path("victim.txt"), "planted text", "new"}});
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    dialogs.AnswerBox(MsgResult::OK);
    Offer();
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    EXPECT_EQ(dialogs.Boxes()[0].text,
              "These are not your own, so Quillbox leaves them alone:\r\n\r\n" + folder +
                  ": others may write to it");
    EXPECT_EQ(dialogs.Boxes()[0].caption, "Recover Files");
    EXPECT_EQ(ReadFile(Path("victim.txt")), "the user's own text");
}

// Yes writes nothing into a file that is not the user's own: it says so, and the kept text
// stays for the next start.
TEST_F(RescueOfferTest, AFileOfAnotherUserTakesNoTextBack) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the file to another user";
    WriteFile(Path("theirs.txt"), "half");
    LeaveStoppedRun(folder, {{RescueKind::Save, Path("theirs.txt"), "whole", "new"}});
    ASSERT_EQ(::chown(Path("theirs.txt").c_str(), 65534, 65534), 0);
    dialogs.AnswerBox(MsgResult::Yes);
    Offer();
    ASSERT_EQ(dialogs.Boxes().size(), 2u);
    EXPECT_EQ(dialogs.Boxes()[1].text,
              "These are not your own, so Quillbox leaves them alone:\r\n\r\n" +
                  Path("theirs.txt") + ": owned by another user");
    EXPECT_EQ(ReadFile(Path("theirs.txt")), "half");
    EXPECT_EQ(Claimable(), 1u);
}

// A run killed after its save and before the copy went offers nothing: the file already
// holds that text.
TEST_F(RescueOfferTest, ATextTheFileAlreadyHoldsShowsNoBox) {
    WriteFile(Path("saved.txt"), "typed and saved\r\n");
    LeaveStoppedRun(folder, {{RescueKind::Unsaved, Path("saved.txt"), "typed and saved\r\n", ""}});
    Offer();
    EXPECT_TRUE(dialogs.Boxes().empty());
    EXPECT_TRUE(reopened.empty());
    EXPECT_EQ(Claimable(), 0u);
}

} // namespace
} // namespace quillbox
