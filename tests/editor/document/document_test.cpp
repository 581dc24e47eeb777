// SPDX-License-Identifier: GPL-3.0-or-later
// A document's life without a window: a recording view, a scripted frame and scripted
// dialogs.
#include "editor/document/document.h"
#include "editor/document/rescue_store.h"

#include "editor/core/session.h"
#include "editor/document/document_file.h"
#include "tests/editor/support/scripted_dialogs.h"
#include "tests/editor/support/scripted_frame.h"
#include "tests/support/temp_dir.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace quillbox {
namespace {

// Runs a Document through opening, saving, closing, recovery and changes made by other programs,
// with no window on screen. The document pulls its text from this view and pushes loaded text,
// caption and modified mark back into it, while the scripted dialogs supply answers and the
// scripted frame supplies window numbers and further picks. Tests change the view's fields
// directly to act as the user typing, then check the view, the boxes shown and the files on disk.
// Answers have to be queued before the call that asks for them.
class RecordingView : public DocumentView {
public:
    void Reveal() override { ++reveals; }
    // Clears the modified mark, so a document that opens a text as unsaved must set the mark after
    // this call, not before it.
    void ShowLoaded(const std::string& t, const std::string& c, int n) override {
        text = t;
        caption = c;
        shownNumber = n;
        modified = false;
    }
    // Unlike ShowLoaded it leaves caption and window number alone, since a reload stays in the
    // same window under the same name.
    void ShowReloaded(const std::string& t) override {
        text = t;
        modified = false;
        ++reloads;
    }
    std::string Text() const override { return text; }
    bool Modified() const override { return modified; }
    void SetModified(bool m) override { modified = m; }
    std::string Caption() const override { return caption; }
    void SetCaption(const std::string& c) override { caption = c; }
    // Ignores the proposed name and the other argument. saveName is not used up: once set, it
    // answers later asks as well.
    std::optional<std::string> AskSaveName(const std::string&, int) override {
        ++saveAsks;
        return saveName;
    }
    void Close() override { ++closes; }
    void Discard() override { ++discards; }

    std::string text, caption = "Untitled";
    int shownNumber = 0, saveAsks = 0, closes = 0, discards = 0, reveals = 0, reloads = 0;
    bool modified = false;
    // Empty means that the user cancels the save dialog, which is how each test starts.
    std::optional<std::string> saveName;
};

class DocumentTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return temp / name; }

    testsupport::TempDir temp;
    Session session;
    testing::ScriptedDialogs dialogs;
    testing::ScriptedFrame frame;
    RecordingView view;
    RescueStore rescue{temp / "rescue"};
    // Built from references to the members above, so it has to stay declared after them; that also
    // makes it the first to be destroyed.
    Document document{view, session, dialogs, frame, rescue};
};

TEST_F(DocumentTest, AnOpenThatFailsAsksAgainUntilAPickLoads) {
    testsupport::WriteFile(Path("good.txt"), "one\ntwo");
    // The frame's editor count becomes the number of the newly opened window, here 3.
    frame.editors = 3;
    frame.picks = {Path("missing.txt"), Path("good.txt")};
    // Set only to show that a successful open switches it off again.
    session.DangerMode = true;
    EXPECT_EQ(document.Open(Path("gone.txt"), OpenMode::AskAgain), OpenOutcome::Opened);
    // One reprompt for gone.txt and one for missing.txt, the first pick; the second pick loads.
    // Each failure is reported in a box of its own before the next pick.
    EXPECT_EQ(frame.reprompts, 2);
    ASSERT_EQ(dialogs.Boxes().size(), 2u);
    EXPECT_EQ(dialogs.Boxes()[1].text, "Can't open " + Path("missing.txt"));
    EXPECT_EQ(view.text, "one\r\ntwo");
    EXPECT_EQ(view.caption, "good.txt");
    EXPECT_EQ(view.shownNumber, 3);
    EXPECT_EQ(view.reveals, 1); // once loaded, never while a failure is reported
    EXPECT_EQ(document.WindowNumber(), 3);
    EXPECT_EQ(document.FileName(), Path("good.txt"));
    EXPECT_FALSE(session.DangerMode);
}

// With ReportOnly the frame is not asked for another file. The window was never revealed and is
// thrown away with Discard, not closed with Close.
TEST_F(DocumentTest, AReportOnlyFailureDiscardsTheWindow) {
    EXPECT_EQ(document.Open(Path("gone.txt"), OpenMode::ReportOnly), OpenOutcome::Failed);
    EXPECT_EQ(view.discards, 1);
    EXPECT_EQ(view.reveals, 0);
    EXPECT_EQ(frame.reprompts, 0);
    EXPECT_EQ(view.closes, 0);
}

// The window of a given-up open never had a number: its close renumbers nothing; a
// numbered window's close does.
TEST_F(DocumentTest, AGivenUpOpenClosesWithoutRenumbering) {
    // No picks are scripted, so the first reprompt yields nothing and the open gives up.
    EXPECT_EQ(document.Open(Path("gone.txt"), OpenMode::AskAgain), OpenOutcome::GaveUp);
    EXPECT_EQ(view.closes, 1);
    EXPECT_EQ(view.reveals, 0);
    document.Closed();
    EXPECT_TRUE(frame.renumbered.empty());
    document.SetWindowNumber(2);
    document.Closed();
    EXPECT_EQ(frame.renumbered, std::vector<int>{2});
}

TEST_F(DocumentTest, TheCloseQueryAsksOnlyForAModifiedText) {
    const std::string path = Path("doc.txt");
    testsupport::WriteFile(path, "old");
    ASSERT_EQ(document.Open(path, OpenMode::AskAgain), OpenOutcome::Opened);
    EXPECT_TRUE(document.CloseQuery());
    EXPECT_TRUE(dialogs.Boxes().empty());

    struct Case {
        MsgResult answer;
        bool mayClose;
        std::string fileAfter;
    } cases[] = {
        {MsgResult::No, true, "old"},
        {MsgResult::Cancel, false, "old"},
        {MsgResult::Yes, true, "new"},
    };
    // The order of the cases matters: No and Cancel must leave "old" on disk, and the Yes that
    // writes "new" comes last. Text and mark are set anew each round so that no case depends on
    // the one before.
    for (const Case& c : cases) {
        view.text = "new";
        view.modified = true;
        dialogs.Clear();
        dialogs.AnswerBox(c.answer);
        EXPECT_EQ(document.CloseQuery(), c.mayClose);
        EXPECT_EQ(dialogs.Boxes(), (std::vector<testing::ShownBox>{
                                       {"Save Changes to 'doc.txt'?", MsgKind::Confirmation,
                                        mbYesNoCancel, "Closing Modified File", true}}));
        EXPECT_EQ(testsupport::ReadFile(path), c.fileAfter);
    }
    EXPECT_FALSE(view.modified); // the Yes saved it
}

// "Yes" agrees to close only once the text is saved: a cancelled save dialog or a failed
// save keeps the window and its text.
TEST_F(DocumentTest, YesClosesOnlyAfterTheSaveSucceeds) {
    view.text = "typed";
    view.modified = true;
    dialogs.AnswerBox(MsgResult::Yes);
    EXPECT_FALSE(document.CloseQuery()); // untitled: the save dialog is cancelled
    EXPECT_EQ(view.saveAsks, 1);
    EXPECT_TRUE(view.modified);

    const std::filesystem::path gone = Path("gone");
    std::filesystem::create_directory(gone);
    testsupport::WriteFile((gone / "doc.txt").string(), "old");
    ASSERT_EQ(document.Open((gone / "doc.txt").string(), OpenMode::AskAgain), OpenOutcome::Opened);
    // Removing the whole folder, not just the file, makes the save fail even after the user agrees
    // to write the file again. The error leaves CloseQuery as an exception, and the modified mark
    // stays because nothing was saved.
    std::filesystem::remove_all(gone); // the save cannot write
    view.text = "typed";
    view.modified = true;
    dialogs.Clear();
    dialogs.AnswerBox(MsgResult::Yes);
    dialogs.AnswerBox(MsgResult::Yes);              // and yes, save the deleted file again
    EXPECT_THROW(document.CloseQuery(), SaveError); // reported by the caller, window kept
    EXPECT_TRUE(view.modified);
}

TEST_F(DocumentTest, SavingANewOrReadOnlyFileAsksForAName) {
    view.text = "text";
    view.modified = true;
    document.Save(); // no name yet, and the save dialog is cancelled
    EXPECT_EQ(view.saveAsks, 1);
    EXPECT_TRUE(view.modified);

    const std::string locked = Path("locked.txt");
    testsupport::WriteFile(locked, "old");
    ::chmod(locked.c_str(), 0444);
    ASSERT_EQ(document.Open(locked, OpenMode::AskAgain), OpenOutcome::Opened);
    view.text = "changed";
    view.saveName = Path("copy.txt");
    // The read-only file is reported first and then treated like an unnamed one: the save dialog
    // comes up and the document moves to the name given there, leaving locked.txt as it was.
    document.Save();
    EXPECT_EQ(view.saveAsks, 2);
    EXPECT_EQ(dialogs.Boxes(),
              (std::vector<testing::ShownBox>{
                  {"locked.txt is read only.", MsgKind::Warning, mbOK, "Unable to Save", true}}));
    EXPECT_EQ(testsupport::ReadFile(Path("copy.txt")), "changed");
    EXPECT_EQ(testsupport::ReadFile(locked), "old");
    EXPECT_EQ(document.FileName(), Path("copy.txt"));
    EXPECT_EQ(view.caption, "copy.txt");
    EXPECT_FALSE(view.modified);
}

TEST_F(DocumentTest, ASaveThatCouldMakeNoBackupSaysSoOnceSaved) {
    testsupport::WriteFile(Path("notes.txt"), "old");
    // A folder with something in it holds the backup's name, and a file cannot be renamed over it.
    // The save itself must still succeed, and the warning comes on top of it, not in place of it.
    std::filesystem::create_directories(Path("notes.BAK/in the way"));
    document.Open(Path("notes.txt"), OpenMode::ReportOnly);
    view.text = "new";
    view.modified = true;
    session.AutoBackup = true;
    document.Save();
    EXPECT_EQ(testsupport::ReadFile(Path("notes.txt")), "new");
    EXPECT_FALSE(view.modified);
    EXPECT_EQ(dialogs.Boxes(),
              (std::vector<testing::ShownBox>{
                  {"notes.txt was saved, but no backup copy could be made beside it.",
                   MsgKind::Warning, mbOK, "Auto Backup", true}}));
}

TEST_F(DocumentTest, ARecoveredTextOpensModifiedUnderItsName) {
    // The number shown is taken from the frame here too, as in an ordinary open.
    frame.editors = 2;
    document.OpenRecovered(Path("lost.txt"), "typed");
    EXPECT_EQ(view.text, "typed");
    EXPECT_TRUE(view.modified);
    EXPECT_EQ(view.caption, "lost.txt (recovered)");
    EXPECT_EQ(view.shownNumber, 2);
    EXPECT_EQ(document.FileName(), Path("lost.txt"));
    // The recovered path is a real file name, so this writes straight to lost.txt and takes the
    // "(recovered)" mark off the caption.
    document.Save();
    EXPECT_EQ(testsupport::ReadFile(Path("lost.txt")), "typed");
    EXPECT_EQ(view.caption, "lost.txt") << "a saved text is no longer marked";
    // An empty path stands for a text that never had a file.
    document.OpenRecovered("", "never saved");
    EXPECT_EQ(view.caption, "Untitled (recovered)");
}

// path opened with "old"; the document then holds "mine", unsaved, the file "theirs".
void OpenThenTypeWhileAnotherProgramWrites(Document& document, RecordingView& view,
                                           const std::string& path) {
    testsupport::WriteFile(path, "old");
    // A failed ASSERT only leaves this helper, which is why callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(document.Open(path, OpenMode::AskAgain), OpenOutcome::Opened);
    testsupport::WriteFile(path, "theirs");
    view.text = "mine";
    view.modified = true;
}

// The text is held in CR LF whatever the file had; a save writes an all-LF file's line
// ends back as LF, and everything else in CR LF.
TEST_F(DocumentTest, ASaveWritesTheLineEndsTheFileWasReadWith) {
    struct Case {
        const char* what;
        std::string raw, saved;
        LineEnds lineEnds;
    } cases[] = {
        {"all LF", "a\nb\n", "a\nb\nc", LineEnds::Lf},
        {"CR LF", "a\r\nb\r\n", "a\r\nb\r\nc", LineEnds::CrLf},
        {"mixed", "a\nb\r\n", "a\r\nb\r\nc", LineEnds::CrLf},
        {"lone CR", "a\rb\r", "a\r\nb\r\nc", LineEnds::CrLf},
        {"no line end", "ab", "abc", LineEnds::CrLf},
    };
    for (const auto& c : cases) {
        // A new document for each case, so no line ends or file state carry over from the last
        // one; the view is shared and is filled again by Open.
        Document doc{view, session, dialogs, frame, rescue};
        const std::string path = Path("doc.txt");
        testsupport::WriteFile(path, c.raw);
        ASSERT_EQ(doc.Open(path, OpenMode::AskAgain), OpenOutcome::Opened) << c.what;
        EXPECT_EQ(doc.FileLineEnds(), c.lineEnds) << c.what;
        EXPECT_EQ(view.text, NormaliseLineEnds(c.raw)) << c.what;
        // For "a\nb\n" the view now holds "a\r\nb\r\nc", and the save has to bring it back to
        // "a\nb\nc".
        view.text += "c";
        // The view's modified mark is still false here, since only the text was changed: Save
        // writes the text whether or not it is marked.
        ASSERT_TRUE(doc.Save());
        EXPECT_EQ(testsupport::ReadFile(path), c.saved) << c.what;
    }
}

TEST_F(DocumentTest, ASaveAsKeepsTheLineEndsAndANewDocumentHasCrLf) {
    // Before any file is opened the line ends are CrLf, the same default that a file without line
    // ends gets.
    EXPECT_EQ(document.FileLineEnds(), LineEnds::CrLf);
    view.text = "new\r\n";
    view.saveName = Path("new.txt");
    ASSERT_TRUE(document.Save());
    EXPECT_EQ(testsupport::ReadFile(Path("new.txt")), "new\r\n");

    testsupport::WriteFile(Path("lf.txt"), "one\ntwo\n");
    ASSERT_EQ(document.Open(Path("lf.txt"), OpenMode::AskAgain), OpenOutcome::Opened);
    view.saveName = Path("copy.txt");
    // The line ends belong to the document and not to the file name, so the copy is written with
    // LF like the file it came from.
    ASSERT_TRUE(document.SaveAs());
    EXPECT_EQ(testsupport::ReadFile(Path("copy.txt")), "one\ntwo\n");
    EXPECT_EQ(document.FileLineEnds(), LineEnds::Lf);
}

TEST_F(DocumentTest, ARecoveredTextKeepsItsLineEnds) {
    // The text is handed over in CR LF, as the editor holds it, with the file's own line ends
    // given separately; only the save turns "typed\r\n" into "typed\n".
    document.OpenRecovered(Path("lost.txt"), "typed\r\n", LineEnds::Lf);
    EXPECT_EQ(view.text, "typed\r\n");
    EXPECT_EQ(document.FileLineEnds(), LineEnds::Lf);
    document.Save();
    EXPECT_EQ(testsupport::ReadFile(Path("lost.txt")), "typed\n");
}

TEST_F(DocumentTest, AFileThatIsNoTextOpensOnlyAfterYes) {
    const std::string path = Path("prog.bin");
    testsupport::WriteFile(path, std::string("MZ\0\x01", 4));
    // Both modes must act alike here: declining is the user's own choice and not a failure, so
    // even AskAgain discards the window without asking for another file.
    for (const OpenMode mode : {OpenMode::AskAgain, OpenMode::ReportOnly}) {
        dialogs.AnswerBox(MsgResult::No);
        // Reset because the view keeps counting over both rounds.
        view.discards = view.reveals = 0;
        EXPECT_EQ(document.Open(path, mode), OpenOutcome::Declined);
        EXPECT_EQ(view.discards, 1);
        EXPECT_EQ(view.reveals, 0);
        EXPECT_EQ(frame.reprompts, 0) << "No asks for no other file";
    }
    ASSERT_EQ(dialogs.Boxes().size(), 2u);
    EXPECT_EQ(dialogs.Boxes()[0],
              (testing::ShownBox{
                  "prog.bin does not look like text: saving it will change its bytes. Open it?",
                  MsgKind::Confirmation, mbYes | mbNo, "Open File", true}));

    dialogs.AnswerBox(MsgResult::Yes);
    EXPECT_EQ(document.Open(path, OpenMode::AskAgain), OpenOutcome::Opened);
    // All four bytes arrive unchanged, the NUL included; agreeing to open does not strip anything.
    EXPECT_EQ(view.text, std::string("MZ\0\x01", 4));
    EXPECT_EQ(view.reveals, 1);

    testsupport::WriteFile(Path("plain.txt"), "text");
    EXPECT_EQ(document.Open(Path("plain.txt"), OpenMode::AskAgain), OpenOutcome::Opened);
    EXPECT_EQ(dialogs.Boxes().size(), 3u) << "a text file opens without a question";
}

// Builds the box expected for the questions about a file that changed or vanished on disk; they
// differ only in their text.
testing::ShownBox YesNo(const std::string& text) {
    return {text, MsgKind::Confirmation, mbYes | mbNo, "Confirm", true};
}

TEST_F(DocumentTest, SavingOverAFileChangedElsewhereAsksAndNoCancels) {
    const std::string path = Path("doc.txt");
    ASSERT_NO_FATAL_FAILURE(OpenThenTypeWhileAnotherProgramWrites(document, view, path));
    dialogs.AnswerBox(MsgResult::No);
    // Declining the overwrite makes Save return false and keeps the modified mark, so the text
    // still counts as unsaved and the next save asks again.
    EXPECT_FALSE(document.Save());
    EXPECT_EQ(testsupport::ReadFile(path), "theirs");
    EXPECT_TRUE(view.modified);
    dialogs.AnswerBox(MsgResult::Yes);
    EXPECT_TRUE(document.Save());
    EXPECT_EQ(testsupport::ReadFile(path), "mine");
    EXPECT_FALSE(view.modified);
    const std::string question =
        "doc.txt was changed by another program since it was opened. Save over it?";
    EXPECT_EQ(dialogs.Boxes().front(), YesNo(question));
    // Saved over: the file is the document's again.
    const std::size_t asked = dialogs.Boxes().size();
    // The save has recorded the file's new state; if it kept the one from opening, the document's
    // own write would look like another program's change.
    EXPECT_TRUE(document.Save());
    EXPECT_EQ(dialogs.Boxes().size(), asked);
}

TEST_F(DocumentTest, ACloseWhoseSaveOverIsRefusedKeepsTheWindow) {
    const std::string path = Path("doc.txt");
    ASSERT_NO_FATAL_FAILURE(OpenThenTypeWhileAnotherProgramWrites(document, view, path));
    dialogs.AnswerBox(MsgResult::Yes); // save the changes
    dialogs.AnswerBox(MsgResult::No);  // but not over theirs
    // The refused overwrite counts as a save that did not happen, so the close is called off, just
    // as when the save dialog is cancelled.
    EXPECT_FALSE(document.CloseQuery());
    EXPECT_EQ(testsupport::ReadFile(path), "theirs");
    EXPECT_TRUE(view.modified);
}

TEST_F(DocumentTest, SavingAFileDeletedElsewhereAsksToSaveItAgain) {
    const std::string path = Path("doc.txt");
    testsupport::WriteFile(path, "old");
    ASSERT_EQ(document.Open(path, OpenMode::AskAgain), OpenOutcome::Opened);
    std::filesystem::remove(path);
    view.text = "mine";
    view.modified = true;
    dialogs.AnswerBox(MsgResult::No);
    // The No must not bring the file back, and it is not remembered: the second Save asks the same
    // question again.
    EXPECT_FALSE(document.Save());
    EXPECT_FALSE(std::filesystem::exists(path));
    dialogs.AnswerBox(MsgResult::Yes);
    EXPECT_TRUE(document.Save());
    EXPECT_EQ(testsupport::ReadFile(path), "mine");
    // The round brackets call the constructor that makes two equal boxes, one for each Save.
    EXPECT_EQ(dialogs.Boxes(),
              (std::vector<testing::ShownBox>(2, YesNo("doc.txt was deleted. Save it again?"))));
}

// Asked once per change; Yes replaces the text, the unsaved one going to a new window.
TEST_F(DocumentTest, AnActivationOffersToReloadAChangedFile) {
    const std::string path = Path("doc.txt");
    testsupport::WriteFile(path, "old");
    ASSERT_EQ(document.Open(path, OpenMode::AskAgain), OpenOutcome::Opened);
    // The file is as it was when opened, so coming back to the window asks nothing.
    document.CheckFileOnActivation();
    EXPECT_TRUE(dialogs.Boxes().empty());

    testsupport::WriteFile(path, "theirs\n1");
    view.text = "typed";
    view.modified = true;
    dialogs.AnswerBox(MsgResult::No);
    document.CheckFileOnActivation();
    // Only one answer is queued for the two checks. The declined change is remembered, and the
    // second check stays silent until the file changes once more.
    document.CheckFileOnActivation(); // declined: not asked again
    const auto reload = YesNo("doc.txt was changed by another program. Reload it?");
    EXPECT_EQ(dialogs.Boxes(), std::vector<testing::ShownBox>{reload});
    EXPECT_EQ(view.text, "typed");

    // This version has the same length as the declined one, so a comparison of sizes alone would
    // miss the change.
    testsupport::WriteFile(path, "theirs\n2");
    dialogs.AnswerBox(MsgResult::Yes);
    document.CheckFileOnActivation();
    EXPECT_EQ(dialogs.Boxes().size(), 2u);
    // The unsaved text is handed to the frame before it is replaced, so a reload does not lose it.
    EXPECT_EQ(frame.heldTexts, std::vector<std::string>{"typed"});
    EXPECT_EQ(view.text, "theirs\r\n2");
    EXPECT_EQ(view.reloads, 1);
    // "old" had no line end and counted as CrLf; the new content is all LF, and the next save must
    // follow it.
    EXPECT_EQ(document.FileLineEnds(), LineEnds::Lf) << "a reload reads the line ends anew";
    EXPECT_FALSE(view.modified);
    // The reload also records the new state of the file, so the same change is not offered twice.
    document.CheckFileOnActivation();
    EXPECT_EQ(dialogs.Boxes().size(), 2u);

    // An unmodified text is replaced with nothing to keep.
    testsupport::WriteFile(path, "theirs\n3");
    dialogs.AnswerBox(MsgResult::Yes);
    document.CheckFileOnActivation();
    // Still one held text, because the view was unmodified after the last reload.
    EXPECT_EQ(frame.heldTexts.size(), 1u);
    EXPECT_EQ(view.text, "theirs\r\n3");

    // The change back to CR LF shows that the line ends are detected on each reload, not carried
    // over from the last one.
    testsupport::WriteFile(path, "theirs\r\n4");
    dialogs.AnswerBox(MsgResult::Yes);
    document.CheckFileOnActivation();
    EXPECT_EQ(document.FileLineEnds(), LineEnds::CrLf);
}

TEST_F(DocumentTest, AnUnsavedTextOpensAsANewUntitledOne) {
    frame.editors = 4;
    // Unlike OpenRecovered with an empty path, this puts no "(recovered)" in the caption. With no
    // file name, a later save has to ask for one.
    document.OpenUnsaved("kept");
    EXPECT_EQ(view.text, "kept");
    EXPECT_TRUE(view.modified);
    EXPECT_EQ(view.caption, "Untitled");
    EXPECT_EQ(view.shownNumber, 4);
    EXPECT_EQ(document.FileName(), "");
}

} // namespace
} // namespace quillbox
