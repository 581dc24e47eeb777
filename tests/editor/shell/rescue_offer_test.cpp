// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/rescue_offer.h"

#include "tests/editor/support/scripted_dialogs.h"
#include "tests/editor/support/stopped_run.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace quillbox {
namespace {

using testsupport::LeaveStoppedRun;
using testsupport::ReadFile;
using testsupport::WriteFile;

// 2027-01-03 03:12:00 UTC: the time the tests' entries were kept.
constexpr std::time_t kKept = 1798945920;
// kKept as the list shows it, to the minute. It matches only while local time is UTC, which
// UtcZone sees to.
constexpr const char* kKeptShown = " (kept 2027-01-03 03:12): ";

// The tests read times in UTC.
class UtcZone : public ::testing::Environment {
public:
    // setenv replaces a TZ that is already set, and tzset makes the C library's local time
    // functions take it up.
    void SetUp() override {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
};
// Registered while the globals are initialised, so it is in place before the tests run. GoogleTest
// takes ownership of the object and deletes it, so nothing here does.
const auto* const utcZone = ::testing::AddGlobalTestEnvironment(new UtcZone);

// Every file under folder last changed at when.
void SetKeptTime(const std::string& folder, std::time_t when) {
    namespace fs = std::filesystem;
    // File times run on a clock of their own, so the time_t goes to the system clock first and
    // from there to the file clock.
    const auto stamp =
        fs::file_time_type::clock::from_sys(std::chrono::system_clock::from_time_t(when));
    // Goes down into subfolders but stamps only regular files; the folders keep their own times.
    for (const auto& item : fs::recursive_directory_iterator(folder))
        if (item.is_regular_file()) fs::last_write_time(item.path(), stamp);
}

// Plays a start of the editor after a stopped run. LeaveStoppedRun fills the folder, Offer shows
// the scripted dialogs and records what is reopened, and Claimable tells what a later start would
// still find. Offer and Claimable each open a store of their own, so what passes between them
// passes through the folder, as between two real starts. Answers must be queued before Offer is
// called.
class RescueOfferTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return temp / name; }
    void Offer() {
        RescueStore store(folder);
        OfferRescues(store, dialogs,
                     [this](const std::string& name, const std::string& text, LineEnds lineEnds) {
                         // Name and text go into one list and the line ends into another; the same
                         // index in both means the same reopened document.
                         reopened.push_back({name, text});
                         reopenedLineEnds.push_back(lineEnds);
                     });
    }
    // Leaves one entry of each kind: a save cut short, whose file holds only "half" while the
    // store has the old text, and an untitled text that has no file at all.
    void LeaveBoth() {
        WriteFile(Path("cut.txt"), "half");
        LeaveStoppedRun(folder, {{RescueKind::Save, Path("cut.txt"), "whole old text", "new"},
                                 {RescueKind::Unsaved, "", "typed, never saved", ""}});
        // Comes last, because it can stamp only files that already exist.
        SetKeptTime(folder, kKept);
    }
    // Counts what is left by claiming it with a new store, the way the next start would.
    std::size_t Claimable() {
        RescueStore store(folder);
        return store.ClaimStoppedEntries().entries.size();
    }

    testsupport::TempDir temp;
    // Initialised from temp, so it has to stay declared after it.
    const std::string folder = temp / "rescue";
    testing::ScriptedDialogs dialogs;
    std::vector<std::pair<std::string, std::string>> reopened;
    std::vector<LineEnds> reopenedLineEnds;
};

TEST_F(RescueOfferTest, OneListNamesEveryEntryWithACheckBoxEachAllChecked) {
    LeaveBoth();
    // Cancel lets the list be shown and recorded without anything being recovered or dropped.
    dialogs.AnswerChecklist(MsgResult::Cancel, {true, true});
    Offer();
    EXPECT_TRUE(dialogs.Boxes().empty());
    ASSERT_EQ(dialogs.Checklists().size(), 1u);
    EXPECT_EQ(dialogs.Checklists()[0],
              (testing::ShownChecklist{
                  "Recover Files",
                  "Quillbox stopped before these files were safely saved. Yes recovers the "
                  "checked ones; Cancel leaves everything for the next start.",
                  {Path("cut.txt") + kKeptShown + "puts back the text it held before the save",
                   std::string("Untitled \"typed, never saved\"") + kKeptShown +
                       "reopens its unsaved text as a modified document"},
                  {true, true},
                  mbYes | mbCancel}));
}

TEST_F(RescueOfferTest, YesPutsBackTheOldTextAndReopensTheUnsavedOne) {
    LeaveBoth();
    dialogs.AnswerChecklist(MsgResult::Yes, {true, true});
    Offer();
    EXPECT_TRUE(dialogs.Boxes().empty()); // nothing unchecked: no second question
    EXPECT_EQ(ReadFile(Path("cut.txt")), "whole old text");
    ASSERT_EQ(reopened.size(), 1u);
    EXPECT_EQ(reopened[0].first, "");
    EXPECT_EQ(reopened[0].second, "typed, never saved");
    // Recovered entries are used up: the next start has nothing to offer.
    EXPECT_EQ(Claimable(), 0u);
}

TEST_F(RescueOfferTest, AReopenedTextKeepsItsLineEnds) {
    // Both kept texts contain CR LF, so the LF of lf.txt can come only from the line ends stored
    // with its entry. The second entry names none and is expected back as CrLf.
    LeaveStoppedRun(folder, {{RescueKind::Unsaved, Path("lf.txt"), "a\r\n", "", LineEnds::Lf},
                             {RescueKind::Unsaved, Path("crlf.txt"), "b\r\n", ""}});
    dialogs.AnswerChecklist(MsgResult::Yes, {true, true});
    Offer();
    ASSERT_EQ(reopened.size(), 2u);
    EXPECT_EQ(reopened[0].first, Path("lf.txt"));
    EXPECT_EQ(reopenedLineEnds, (std::vector<LineEnds>{LineEnds::Lf, LineEnds::CrLf}));
}

// What used to be No: every box unchecked, Yes, and Yes to the second question.
TEST_F(RescueOfferTest, DroppingEverythingKeepsTheFilesAndDropsTheCopies) {
    LeaveBoth();
    dialogs.AnswerChecklist(MsgResult::Yes, {false, false});
    dialogs.AnswerBox(MsgResult::Yes);
    Offer();
    EXPECT_EQ(dialogs.Boxes(), (std::vector<testing::ShownBox>{
                                   {"Drop the 2 unchecked texts? They cannot be recovered.",
                                    MsgKind::Warning, mbYes | mbNo, "Recover Files", true}}));
    // Dropping a save's entry discards the old text and does not touch the file, which stays cut
    // short.
    EXPECT_EQ(ReadFile(Path("cut.txt")), "half");
    EXPECT_TRUE(reopened.empty());
    EXPECT_EQ(Claimable(), 0u);
}

TEST_F(RescueOfferTest, CancelLeavesEverythingForTheNextStart) {
    LeaveBoth();
    // One box is unchecked, yet Cancel does not lead to the question about dropping, since nothing
    // is dropped.
    dialogs.AnswerChecklist(MsgResult::Cancel, {false, true});
    Offer();
    EXPECT_TRUE(dialogs.Boxes().empty());
    EXPECT_EQ(ReadFile(Path("cut.txt")), "half");
    EXPECT_TRUE(reopened.empty());
    EXPECT_EQ(Claimable(), 2u);
}

// Which entries are recovered, dropped and kept, from the answers to the list and to the
// second question. The entries: cut.txt (a save cut short), an untitled text, notes.txt.
struct AnswerCase {
    // Names the case in failure messages and, passed through CaseName, in the test's own name.
    const char* what;
    // In the order of the entries: cut.txt, the untitled text, notes.txt. An empty list means that
    // no answer is queued.
    std::vector<ChecklistAnswer> lists; // the answers to the list, shown again after a No
    std::vector<MsgResult> questions;   // the answers to "Drop ...?"
    // The wording changes with the number unchecked: "the unchecked text" for one, "the 2
    // unchecked texts" for two.
    std::vector<std::string> questionTexts;
    std::vector<bool> secondListOpensWith; // empty: the list is shown once
    bool putBack;                          // cut.txt has its old text again
    std::vector<std::string> reopened;     // the texts reopened
    // Either 0 or 3 in the table: once the answers are final, an entry is recovered or dropped,
    // while Cancel or closing the box keeps the three together.
    std::size_t left;                      // the entries kept for the next start
};
// GoogleTest finds this by argument type and prints the description in place of the struct's
// bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.what;
}

// For example, {true, false, true} with Yes and then Yes puts cut.txt back, drops "untitled",
// reopens "notes" and leaves 0. With {false, true, false}, Yes and then No, the list comes back
// with the same boxes checked, and Cancel there leaves 3 entries and cut.txt at "half".
const AnswerCase kAnswerCases[] = {
    {"all checked, Yes: everything comes back",
     {{MsgResult::Yes, {true, true, true}}},
     {},
     {},
     {},
     true,
     {"untitled", "notes"},
     0},
    {"one unchecked, dropped after the question",
     {{MsgResult::Yes, {true, false, true}}},
     {MsgResult::Yes},
     {"Drop the unchecked text? It cannot be recovered."},
     {},
     true,
     {"notes"},
     0},
    {"No to the question goes back to the list as it was left; Cancel then keeps all",
     {{MsgResult::Yes, {false, true, false}}, {MsgResult::Cancel, {false, true, false}}},
     {MsgResult::No},
     {"Drop the 2 unchecked texts? They cannot be recovered."},
     {false, true, false},
     false,
     {},
     3},
    {"No to the question, then everything checked: nothing is dropped",
     {{MsgResult::Yes, {false, true, true}}, {MsgResult::Yes, {true, true, true}}},
     {MsgResult::No},
     {"Drop the unchecked text? It cannot be recovered."},
     {false, true, true},
     true,
     {"untitled", "notes"},
     0},
    {"Cancel with boxes unchecked keeps everything, unasked",
     {{MsgResult::Cancel, {false, false, true}}},
     {},
     {},
     {},
     false,
     {},
     3},
    {"the box closed keeps everything", {}, {}, {}, {}, false, {}, 3},
};

// RescueOfferTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RescueAnswers : public RescueOfferTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(RescueAnswers, RecoverTheCheckedAndDropTheUncheckedOnceAgreed) {
    const AnswerCase& c = GetParam();
    WriteFile(Path("cut.txt"), "half");
    WriteFile(Path("notes.txt"), "saved notes");
    // The order here fixes the order of the lines in the list, and so the meaning of the checked
    // flags in the table.
    LeaveStoppedRun(folder, {{RescueKind::Save, Path("cut.txt"), "whole old text", "new"},
                             {RescueKind::Unsaved, "", "untitled", ""},
                             {RescueKind::Unsaved, Path("notes.txt"), "notes", ""}});
    // The answers are queued up front because one call to Offer goes through the list, the
    // question and the list again.
    for (const ChecklistAnswer& list : c.lists)
        dialogs.AnswerChecklist(list.button, list.checked);
    for (const MsgResult answer : c.questions)
        dialogs.AnswerBox(answer);
    Offer();
    ASSERT_EQ(dialogs.Checklists().size(), c.secondListOpensWith.empty() ? 1u : 2u);
    ASSERT_EQ(dialogs.Checklists()[0].lines.size(), 3u);
    // rfind with position 0 looks only at the start, so this asks whether the line begins with the
    // file's path.
    EXPECT_EQ(dialogs.Checklists()[0].lines[0].rfind(Path("cut.txt"), 0), 0u);
    EXPECT_EQ(dialogs.Checklists()[0].lines[1].rfind("Untitled \"untitled\"", 0), 0u);
    EXPECT_EQ(dialogs.Checklists()[0].lines[2].rfind(Path("notes.txt"), 0), 0u);
    if (!c.secondListOpensWith.empty()) {
        // After a No the list has to open with the boxes as the user left them, not checked again.
        EXPECT_EQ(dialogs.Checklists()[1].checked, c.secondListOpensWith);
    }
    std::vector<std::string> questions;
    for (const testing::ShownBox& box : dialogs.Boxes())
        questions.push_back(box.text);
    EXPECT_EQ(questions, c.questionTexts);
    EXPECT_EQ(ReadFile(Path("cut.txt")), c.putBack ? "whole old text" : "half");
    std::vector<std::string> texts;
    for (const auto& [name, text] : reopened)
        texts.push_back(text);
    EXPECT_EQ(texts, c.reopened);
    EXPECT_EQ(Claimable(), c.left);
    // An answer left over would mean that a list or question the case counts on was never shown.
    EXPECT_EQ(dialogs.PendingAnswers(), 0u);
}

// The descriptions contain spaces, colons and commas, which GoogleTest does not accept in test
// names, so CaseName has to turn them into valid ones.
INSTANTIATE_TEST_SUITE_P(Table, RescueAnswers, ::testing::ValuesIn(kAnswerCases),
                         [](const auto& info) { return testsupport::CaseName(info.param.what); });

// How an entry is named in the list.
struct LineCase {
    const char* what;
    RescueKind kind;
    const char* document;
    // The text kept for the entry. Its first line names an untitled document; when the entry has a
    // file, the expected line does not show it.
    std::string kept;
    std::string line;
};
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.what;
}

// Defined above the table because globals in one file are initialised in order, and the table's
// strings are built from this one.
const std::string kUnsaved = "reopens its unsaved text as a modified document";
// The parentheses around kKeptShown + kUnsaved are needed: without them a literal would be added
// to a char pointer, which does not compile. The two cases of x mark the limit: 40 characters stay
// whole, and 41 are cut to 40 with nothing added to show the cut.
const LineCase kLineCases[] = {
    {"a save names its file", RescueKind::Save, "/d/cut.txt", "old",
     std::string("/d/cut.txt") + kKeptShown + "puts back the text it held before the save"},
    {"an unsaved text of a file names the file", RescueKind::Unsaved, "/d/notes.txt",
     "first\r\nsecond", "/d/notes.txt" + (kKeptShown + kUnsaved)},
    {"an untitled text shows its first line", RescueKind::Unsaved, "", "Dear Sir,\r\nbody",
     "Untitled \"Dear Sir,\"" + (kKeptShown + kUnsaved)},
    {"a first line ended by LF alone", RescueKind::Unsaved, "", "one\ntwo",
     "Untitled \"one\"" + (kKeptShown + kUnsaved)},
    {"forty characters stay whole", RescueKind::Unsaved, "", std::string(40, 'x') + "\r\n",
     "Untitled \"" + std::string(40, 'x') + "\"" + kKeptShown + kUnsaved},
    {"a longer line is cut to forty", RescueKind::Unsaved, "", std::string(41, 'x'),
     "Untitled \"" + std::string(40, 'x') + "\"" + kKeptShown + kUnsaved},
    {"characters, not bytes, are counted", RescueKind::Unsaved, "",
     [] {
         // This é takes two bytes in UTF-8, so the text is 45 characters in 90 bytes.
         std::string s;
         for (int i = 0; i < 45; ++i)
             s += "\xC3\xA9";
         return s;
     }(),
     [] {
         // Expects 40 characters, which are 80 bytes. A cut at 40 bytes would leave only 20 of
         // them.
         std::string s = "Untitled \"";
         for (int i = 0; i < 40; ++i)
             s += "\xC3\xA9";
         return s + "\"" + kKeptShown + kUnsaved;
     }()},
    {"a Windows-1252 text is shown in its letters", RescueKind::Unsaved, "", "caf\xE9\r\n",
     "Untitled \"caf\xC3\xA9\"" + (kKeptShown + kUnsaved)},
    {"an empty first line leaves the plain name", RescueKind::Unsaved, "", "\r\nsecond",
     "Untitled" + (kKeptShown + kUnsaved)},
    {"an empty text too", RescueKind::Unsaved, "", "", "Untitled" + (kKeptShown + kUnsaved)},
};

class RescueLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(RescueLines, NameWhatTellsTheEntriesApart) {
    const LineCase& c = GetParam();
    // Only the kind and the document are filled in; the text and the time are passed to RescueLine
    // separately, so no store is needed.
    RescueEntry entry;
    entry.kind = c.kind;
    entry.document = c.document;
    EXPECT_EQ(RescueLine(entry, c.kept, kKept), c.line);
}

INSTANTIATE_TEST_SUITE_P(Table, RescueLines, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return testsupport::CaseName(info.param.what); });

// Each entry's line gives the time of its last copy.
TEST_F(RescueOfferTest, TheLineGivesWhenTheTextWasKept) {
    LeaveStoppedRun(folder, {{RescueKind::Unsaved, "", "typed", ""}});
    // One hour after kKept, so the line must say 04:12 where the other tests have 03:12. A fixed
    // or current time would not match.
    SetKeptTime(folder, kKept + 3600);
    Offer();
    ASSERT_EQ(dialogs.Checklists().size(), 1u);
    EXPECT_EQ(dialogs.Checklists()[0].lines,
              std::vector<std::string>{"Untitled \"typed\" (kept 2027-01-03 04:12): " + kUnsaved});
}

TEST_F(RescueOfferTest, NothingLeftShowsNoBox) {
    // No stopped run was left in the folder, so there is neither a list nor a message.
    Offer();
    EXPECT_TRUE(dialogs.Boxes().empty());
    EXPECT_TRUE(dialogs.Checklists().empty());
}

TEST_F(RescueOfferTest, AFileThatCannotTakeItsTextBackIsReportedAndItsEntryStays) {
    // A regular file stands where the path needs a folder, so plain/doc.txt cannot be written,
    // whoever runs the test.
    WriteFile(Path("plain"), "a file, not a folder");
    LeaveStoppedRun(folder, {{RescueKind::Save, Path("plain/doc.txt"), "old", "new"}});
    dialogs.AnswerChecklist(MsgResult::Yes, {true});
    Offer();
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    // Only the beginning of the message is compared; what follows the path is left open, and is
    // printed if the check fails.
    EXPECT_EQ(dialogs.Boxes()[0].text.rfind("Unable to write to " + Path("plain/doc.txt"), 0), 0u)
        << dialogs.Boxes()[0].text;
    // The entry is kept after the failed write, so the old text can be offered again at the next
    // start.
    EXPECT_EQ(Claimable(), 1u);
}

// The planted attack: another user's entry in a store anyone may write names the user's
// file and a text of theirs. It is named in one box and never offered; the file stays.
TEST_F(RescueOfferTest, WhatOthersMayHavePlantedIsNamedInOneBoxAndNeverOffered) {
    WriteFile(Path("victim.txt"), "the user's own text");
    LeaveStoppedRun(folder, {{RescueKind::Save, Path("victim.txt"), "planted text", "new"}});
    // Done after LeaveStoppedRun, which needs the folder first. chmod sets the mode exactly,
    // whatever the umask, so others really may write here.
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    dialogs.AnswerBox(MsgResult::OK);
    Offer();
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    // The message names the folder and the reason, not the entry inside it or the file that entry
    // points to.
    EXPECT_EQ(dialogs.Boxes()[0].text,
              "These are not your own, so Quillbox leaves them alone:\r\n\r\n" + folder +
                  ": others may write to it");
    EXPECT_EQ(dialogs.Boxes()[0].caption, "Recover Files");
    EXPECT_TRUE(dialogs.Checklists().empty());
    EXPECT_EQ(ReadFile(Path("victim.txt")), "the user's own text");
}

// Yes writes nothing into a file that is not the user's own: it says so, and the kept text
// stays for the next start.
TEST_F(RescueOfferTest, AFileOfAnotherUserTakesNoTextBack) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the file to another user";
    WriteFile(Path("theirs.txt"), "half");
    LeaveStoppedRun(folder, {{RescueKind::Save, Path("theirs.txt"), "whole", "new"}});
    // The owner changes only after the file and its entry have been written, so the entry itself
    // is still the user's own and is offered in the list.
    ASSERT_EQ(::chown(Path("theirs.txt").c_str(), 65534, 65534), 0);
    dialogs.AnswerChecklist(MsgResult::Yes, {true});
    Offer();
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    EXPECT_EQ(dialogs.Boxes()[0].text,
              "These are not your own, so Quillbox leaves them alone:\r\n\r\n" +
                  Path("theirs.txt") + ": owned by another user");
    EXPECT_EQ(ReadFile(Path("theirs.txt")), "half");
    // The refusal uses up nothing: the entry can still be claimed.
    EXPECT_EQ(Claimable(), 1u);
}

// A run killed after its save and before the copy went offers nothing: the file already
// holds that text.
TEST_F(RescueOfferTest, ATextTheFileAlreadyHoldsShowsNoBox) {
    WriteFile(Path("saved.txt"), "typed and saved\r\n");
    // The kept text equals the file byte for byte, line end included, so recovering it would
    // change nothing.
    LeaveStoppedRun(folder, {{RescueKind::Unsaved, Path("saved.txt"), "typed and saved\r\n", ""}});
    Offer();
    EXPECT_TRUE(dialogs.Boxes().empty());
    EXPECT_TRUE(dialogs.Checklists().empty());
    EXPECT_TRUE(reopened.empty());
    // The entry does not linger either: a later start finds nothing to claim.
    EXPECT_EQ(Claimable(), 0u);
}

} // namespace
} // namespace quillbox
