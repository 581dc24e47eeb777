// SPDX-License-Identifier: GPL-3.0-or-later
// An editor window's unsaved text in the rescue store, on the real widgets offscreen:
// typed text is copied after a pause and at once when the control loses the focus; a
// save, an undo back to the saved text and the window's end remove the copy; a document
// that was never changed is never written; a recovered text is kept again at once.
#include "editor/document/qt/recovery_hook.h"

#include <QFocusEvent>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/document/qt/editor_window.h"
#include "editor/document/qt/qsci_text_control.h"
#include "tests/editor/support/editor_parts.h"
#include "tests/editor/support/editor_window_probe.h"
#include "tests/editor/support/type_keys.h"
#include "tests/support/temp_dir.h"

namespace quillbox {
namespace {

namespace fs = std::filesystem;

class RecoveryHookTest : public ::testing::Test, protected testing::EditorParts {
protected:
    void SetUp() override {
        form = new EditorWindow(Context());
        form->show();
    }
    void TearDown() override { delete form.data(); }

    std::string Path(const std::string& name) const { return temp / name; }
    void Type(const QString& keys) { test::TypeKeys(form->textControl, keys); }
    void LoseFocus() {
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(form->textControl, &out);
        recovery.WaitUntilIdle();
    }
    // This run's unsaved markers.
    std::vector<RescueEntry> UnsavedMarkers() {
        recovery.WaitUntilIdle();
        std::vector<RescueEntry> markers;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(rescue.Folder(), ec))
            for (const auto& file : fs::directory_iterator(entry.path()))
                if (file.path().filename().string().rfind("marker-unsaved-", 0) == 0) {
                    RescueEntry marked;
                    EXPECT_TRUE(ParseMarker(testsupport::ReadFile(file.path()), marked));
                    markers.push_back(marked);
                }
        return markers;
    }
    // The texts this run keeps: the copies named by its unsaved markers.
    std::vector<std::string> KeptTexts() {
        std::vector<std::string> texts;
        for (const RescueEntry& marked : UnsavedMarkers())
            texts.push_back(KeptText(marked).value_or("(unreadable)"));
        return texts;
    }
    // The line ends those markers record.
    std::vector<LineEnds> KeptLineEnds() {
        std::vector<LineEnds> kinds;
        for (const RescueEntry& marked : UnsavedMarkers())
            kinds.push_back(marked.lineEnds);
        return kinds;
    }
    // Waits, handling events, until the text is kept (or 3 s have passed).
    bool WaitUntilKept(const std::string& text) {
        return QTest::qWaitFor([&] { return KeptTexts() == std::vector<std::string>{text}; }, 3000);
    }

    QPointer<EditorWindow> form;
    testsupport::TempDir temp;
};

TEST_F(RecoveryHookTest, TypedTextIsKeptWithinTwoSecondsAndTheSaveRemovesIt) {
    testsupport::WriteFile(Path("doc.txt"), "old");
    form->Open(Path("doc.txt"));
    Type("new ");
    const auto typed = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitUntilKept("new old"));
    EXPECT_LE(std::chrono::steady_clock::now() - typed, std::chrono::milliseconds(2500));
    form->Save();
    EXPECT_TRUE(KeptTexts().empty());
    EXPECT_EQ(testsupport::ReadFile(Path("doc.txt")), "new old");
}

TEST_F(RecoveryHookTest, LosingTheFocusKeepsTheTextAtOnce) {
    Type("abc");
    LoseFocus();
    EXPECT_EQ(KeptTexts(), std::vector<std::string>{"abc"});
    Type("{Enter}d");
    LoseFocus();
    EXPECT_EQ(KeptTexts(), std::vector<std::string>{"abc\r\nd"});
}

TEST_F(RecoveryHookTest, UndoingBackToTheSavedTextRemovesTheCopy) {
    Type("x");
    LoseFocus();
    ASSERT_EQ(KeptTexts().size(), 1u);
    Probe(form).Undo();
    EXPECT_TRUE(KeptTexts().empty());
}

TEST_F(RecoveryHookTest, ClosingTheWindowRemovesTheCopy) {
    Type("never saved");
    LoseFocus();
    ASSERT_EQ(KeptTexts().size(), 1u);
    delete form.data();
    EXPECT_TRUE(KeptTexts().empty());
}

TEST_F(RecoveryHookTest, ADocumentNeverChangedIsNeverWritten) {
    testsupport::WriteFile(Path("doc.txt"), "as it was");
    form->Open(Path("doc.txt"));
    QTest::qWait(1500); // past the pause after the load
    LoseFocus();
    recovery.WaitUntilIdle();
    EXPECT_FALSE(fs::exists(rescue.Folder())) << "not even the store is made";
}

TEST_F(RecoveryHookTest, ARecoveredTextIsKeptAgainByThisRunAtOnce) {
    form->Doc().OpenRecovered(Path("lost.txt"), "from the run that stopped");
    EXPECT_EQ(KeptTexts(), std::vector<std::string>{"from the run that stopped"});
}

// The copy is in CR LF as the text is held; its marker says the file is written with LF.
TEST_F(RecoveryHookTest, AnLfFilesTextIsKeptWithItsLineEnds) {
    testsupport::WriteFile(Path("lf.txt"), "old\n");
    form->Open(Path("lf.txt"));
    Type("new ");
    LoseFocus();
    EXPECT_EQ(KeptTexts(), std::vector<std::string>{"new old\r\n"});
    EXPECT_EQ(KeptLineEnds(), std::vector<LineEnds>{LineEnds::Lf});

    form->Doc().OpenRecovered(Path("lost.txt"), "crlf");
    EXPECT_EQ(KeptLineEnds(), std::vector<LineEnds>{LineEnds::CrLf});
}

} // namespace
} // namespace quillbox
