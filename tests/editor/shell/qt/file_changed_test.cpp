// SPDX-License-Identifier: GPL-3.0-or-later
// An editor whose file another program changed or deleted, in a real frame: the reload
// offered at its activation, with unsaved changes kept in a new untitled window, and the
// questions before a save.
#include "editor/shell/qt/frame_window.h"

#include "editor/document/qt/editor_window.h"
#include "editor/document/qt/qsci_text_control.h"
#include "tests/editor/support/quiet_input.h"
#include "tests/editor/support/scripted_dialogs.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quillbox {
namespace {

// A real frame opens doc.txt from a temporary folder, the tests rewrite or delete that file behind
// the editor's back, and then call OnActivated or Save directly. The questions go to
// ScriptedDialogs, which gives the answers queued beforehand and records the boxes shown, so an
// answer has to be queued before the call that asks. Tests check three places: the boxes, the text
// in the editor and the bytes on disk. The text in memory has CR LF line ends while the file keeps
// its LF, so "old\n" on disk is "old\r\n" in the control.
class FileChangedTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameWindow::Options o;
        // Settings and rescue files go to the temporary folder, away from the user's own.
        o.settingsPath = temp / "QUILLBOX.SET";
        o.rescueFolder = temp / "rescue";
        frame = std::make_unique<FrameWindow>(o, input, &dialogs);
        testsupport::WriteFile(path, "old\n");
        frame->OpenNamedFile(path);
        editor = frame->ActiveEditor();
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use
        // editor unchecked.
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor->FileName(), path);
    }

    // The first editor without a file name, or nullptr if there is none.
    EditorWindow* Untitled() const {
        for (EditorWindow* e : frame->Editors())
            if (e->FileName().empty()) return e;
        return nullptr;
    }

    // Members are destroyed in reverse order: the frame goes before the dialogs and the input it
    // was given, and before the folder its files are in. Keep frame below them.
    testsupport::TempDir temp;
    const std::string path = temp / "doc.txt";
    testing::QuietInput input;
    testing::ScriptedDialogs dialogs;
    std::unique_ptr<FrameWindow> frame;
    EditorWindow* editor = nullptr;
};

const char* const kReloadQuestion = "doc.txt was changed by another program. Reload it?";

TEST_F(FileChangedTest, AReloadKeepsUnsavedChangesInANewUntitledWindow) {
    // Goes in at the caret, at the start of the text, and marks it modified.
    editor->textControl->ReplaceSelection("mine ");
    const std::string typed = editor->textControl->GetTextBuffer();
    testsupport::WriteFile(path, "theirs\n");
    dialogs.AnswerBox(MsgResult::Yes);
    editor->OnActivated();

    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    EXPECT_EQ(dialogs.Boxes()[0].text, kReloadQuestion);
    EXPECT_EQ(dialogs.Boxes()[0].buttons, mbYes | mbNo);
    EXPECT_EQ(editor->textControl->GetTextBuffer(), "theirs\r\n");
    EXPECT_FALSE(editor->textControl->Modified());
    EXPECT_FALSE(editor->textControl->CanUndo()) << "the undo history is the file's";
    EXPECT_EQ(editor->Caption(), "doc.txt");

    ASSERT_EQ(frame->EditorCount(), 2);
    // The unsaved text moved here, still marked modified, so closing the window can't pass it off
    // as saved.
    EditorWindow* kept = Untitled();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->textControl->GetTextBuffer(), typed);
    EXPECT_TRUE(kept->textControl->Modified());
    EXPECT_EQ(kept->Caption(), "Untitled");

    editor->OnActivated(); // reloaded: nothing more to ask
    EXPECT_EQ(dialogs.Boxes().size(), 1u);
}

TEST_F(FileChangedTest, AReloadWithoutUnsavedChangesOpensNoWindow) {
    testsupport::WriteFile(path, "theirs\n");
    dialogs.AnswerBox(MsgResult::Yes);
    editor->OnActivated();
    EXPECT_EQ(editor->textControl->GetTextBuffer(), "theirs\r\n");
    EXPECT_EQ(frame->EditorCount(), 1);
}

TEST_F(FileChangedTest, NoKeepsTheTextAndIsAskedOncePerChange) {
    editor->textControl->ReplaceSelection("mine ");
    testsupport::WriteFile(path, "theirs\n");
    dialogs.AnswerBox(MsgResult::No);
    editor->OnActivated();
    // The first No covers this state of the file; a second activation asks nothing. The write
    // below is a new change and is asked about again.
    editor->OnActivated();
    EXPECT_EQ(dialogs.Boxes().size(), 1u);
    EXPECT_EQ(editor->textControl->GetTextBuffer(), "mine old\r\n");
    EXPECT_EQ(frame->EditorCount(), 1);

    testsupport::WriteFile(path, "theirs again\n");
    dialogs.AnswerBox(MsgResult::No);
    editor->OnActivated();
    EXPECT_EQ(dialogs.Boxes().size(), 2u);
}

TEST_F(FileChangedTest, NoToSavingOverAChangedFileCancelsTheSave) {
    editor->textControl->ReplaceSelection("mine ");
    testsupport::WriteFile(path, "theirs\n");
    dialogs.AnswerBox(MsgResult::No); // no reload
    editor->OnActivated();
    // Declining the reload doesn't settle the save: it asks its own question, and No makes Save
    // return false with the file and the modified mark untouched.
    dialogs.AnswerBox(MsgResult::No);
    EXPECT_FALSE(editor->Doc().Save());
    EXPECT_EQ(dialogs.Boxes().back().text,
              "doc.txt was changed by another program since it was opened. Save over it?");
    EXPECT_EQ(testsupport::ReadFile(path), "theirs\n");
    EXPECT_TRUE(editor->textControl->Modified());

    dialogs.AnswerBox(MsgResult::Yes);
    EXPECT_TRUE(editor->Doc().Save());
    // Saved with the LF line end the file was opened with, though the control holds CR LF.
    EXPECT_EQ(testsupport::ReadFile(path), "mine old\n");
}

TEST_F(FileChangedTest, ADeletedFileIsSavedAgainOnlyAfterYes) {
    editor->textControl->ReplaceSelection("mine ");
    std::filesystem::remove(path);
    editor->OnActivated(); // a deletion is asked about at the save
    EXPECT_TRUE(dialogs.Boxes().empty());
    // After No the file stays absent and the text stays in the editor, so the same Save can be
    // tried again and asks again.
    dialogs.AnswerBox(MsgResult::No);
    EXPECT_FALSE(editor->Doc().Save());
    EXPECT_FALSE(std::filesystem::exists(path));
    dialogs.AnswerBox(MsgResult::Yes);
    EXPECT_TRUE(editor->Doc().Save());
    EXPECT_EQ(testsupport::ReadFile(path), "mine old\n");
    // Two equal boxes, one for each Save; the activation added none.
    EXPECT_EQ(dialogs.Boxes(), std::vector<testing::ShownBox>(
                                   2, {"doc.txt was deleted. Save it again?", MsgKind::Confirmation,
                                       mbYes | mbNo, "Confirm", true}));
}

} // namespace
} // namespace quillbox
