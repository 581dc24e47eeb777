// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/rescue_offer.h"

#include "tests/editor/support/scripted_dialogs.h"
#include "tests/editor/support/stopped_run.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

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
        OfferRescues(store, dialogs, [this](const std::string& name, const std::string& text) {
            reopened.push_back({name, text});
        });
    }
    void LeaveBoth() {
        WriteFile(Path("cut.txt"), "half");
        LeaveStoppedRun(folder, {{RescueKind::Save, Path("cut.txt"), "whole old text", "new"},
                                 {RescueKind::Unsaved, "", "typed, never saved", ""}});
    }
    std::size_t Claimable() {
        RescueStore store(folder);
        return store.ClaimStoppedEntries().size();
    }

    testsupport::TempDir temp;
    const std::string folder = temp / "rescue";
    testing::ScriptedDialogs dialogs;
    std::vector<std::pair<std::string, std::string>> reopened;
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

} // namespace
} // namespace quillbox
