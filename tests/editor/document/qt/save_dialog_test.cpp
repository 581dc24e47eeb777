// SPDX-License-Identifier: GPL-3.0-or-later
// The real save dialog offscreen: the name typed into its name box must lie in a folder
// that exists; a new file is created, an existing one replaced, only after a Yes.
#include "editor/document/qt/save_dialog.h"

#include "editor/core/settings_state.h"
#include "tests/editor/support/file_list.h"
#include "tests/editor/support/scripted_dialogs.h"
#include "tests/editor/support/type_keys.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace quillbox {
namespace {

namespace fs = std::filesystem;

struct SaveCase {
    const char* what;
    const char* typed;               // "@" stands for the test's folder
    std::optional<MsgResult> answer; // to the one box it shows, if any
    const char* box;                 // its text, "@" for the folder; "" for no box
    const char* saved;               // the path answered, under the folder; "" for none
};

void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.what;
}

class SaveDialogNames : public ::testing::TestWithParam<SaveCase> {
protected:
    std::string At(const char* text) const {
        return QString::fromUtf8(text)
            .replace('@', QString::fromStdString(temp_.Path()))
            .toStdString();
    }

    testsupport::TempDir temp_;
    testing::ScriptedDialogs dialogs_;
    Settings settings_;
};

// The dialog starts in the test's folder (old.txt and the folder sub are there); the name
// is typed and Enter pressed. A dialog that stays open is cancelled.
TEST_P(SaveDialogNames, TheNameMustLieInAFolderThatExists) {
    const SaveCase& c = GetParam();
    fs::create_directories(temp_ / "sub");
    testsupport::WriteFile(temp_ / "old.txt", "old");
    if (c.answer) dialogs_.AnswerBox(*c.answer);
    bool stayedOpen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* nameBox = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(nameBox, nullptr);
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        nameBox->setFocus();
        nameBox->clear();
        test::TypeWhereTheKeyboardIs(QString::fromStdString(At(c.typed)));
        QTest::keyClick(test::KeyboardTarget(), Qt::Key_Return);
        QApplication::processEvents();
        stayedOpen = dialog->isVisible();
        if (stayedOpen) dialog->reject();
    });
    const auto picked = RunSaveDialog(nullptr, dialogs_, settings_, temp_ / "old.txt", 1);
    EXPECT_EQ(picked.value_or(""), *c.saved ? At(c.saved) : "");
    EXPECT_EQ(stayedOpen, !*c.saved);
    if (*c.box) {
        // A question when the case answers one, else a warning.
        const auto shown = c.answer ? testing::ShownBox{At(c.box), MsgKind::Confirmation,
                                                        mbYes | mbNo, "Save File to Disk", true}
                                    : testing::ShownBox{At(c.box), MsgKind::Warning, mbOK,
                                                        "Save File to Disk", true};
        EXPECT_EQ(dialogs_.Boxes(), std::vector<testing::ShownBox>{shown});
    } else {
        EXPECT_TRUE(dialogs_.Boxes().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaveDialogNames,
    ::testing::Values(
        SaveCase{"a folder that does not exist", "gone/new.txt", std::nullopt,
                 "@/gone/new.txt\nThe folder does not exist. Pick a folder that does.", ""},
        SaveCase{"a full path in a folder that does not exist", "@/gone/new.txt", std::nullopt,
                 "@/gone/new.txt\nThe folder does not exist. Pick a folder that does.", ""},
        SaveCase{"a new name, created", "new.txt", MsgResult::Yes,
                 "@/new.txt does not exist. Create it?", "@/new.txt"},
        SaveCase{"a new name, not created", "new.txt", MsgResult::No,
                 "@/new.txt does not exist. Create it?", ""},
        SaveCase{"a new name in a folder below", "sub/new.txt", MsgResult::Yes,
                 "@/sub/new.txt does not exist. Create it?", "@/sub/new.txt"},
        SaveCase{"an existing name, replaced", "@/old.txt", MsgResult::Yes,
                 "@/old.txt already exists. Replace it?", "@/old.txt"},
        SaveCase{"an existing name, kept", "old.txt", MsgResult::No,
                 "@/old.txt already exists. Replace it?", ""},
        SaveCase{"a folder is entered", "sub", std::nullopt, "", ""}),
    [](const auto& info) { return testsupport::CaseName(info.param.what); });

// The filters show as the program's texts, nothing appended, and each lists its own files:
// the RTF filter's files, .htm and .html under the HTML filter. The dialog opens at the
// size the settings keep.
TEST(SaveDialog, FiltersShowTheirTextsAndListTheirFiles) {
    testsupport::TempDir temp;
    for (const char* file : {"README", "a.txt", "b.htm", "c.html", "d.rtf"})
        testsupport::WriteFile(temp / file, file);
    testing::ScriptedDialogs dialogs;
    Settings settings;
    settings.FileDialogWidth = 700;
    settings.FileDialogHeight = 450;
    QStringList shown, rtf, html;
    QSize opened;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        opened = dialog->size();
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        for (int i = 0; i < types->count(); ++i)
            shown << types->itemText(i);
        rtf = test::ListedNames(dialog, {"d.rtf"});
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Down);
        html = test::ListedNames(dialog, {"b.htm", "c.html"});
        dialog->reject();
    });
    EXPECT_FALSE(RunSaveDialog(nullptr, dialogs, settings, temp / "d.rtf", 5));
    EXPECT_EQ(shown, (QStringList{"Text Files (*.txt)", "All Files (*.*)", "Pages (*.pt?)",
                                  "ASCII Files (*.asc)", "Rich Txt Fmt (*rtf)",
                                  "HTML files (*.htm)", "Basic Src Files (*.bas)",
                                  "Pascal Files (*.pas)", "C++ Src Files (*.cpp)"}));
    EXPECT_EQ(rtf, QStringList{"d.rtf"});
    EXPECT_EQ(html, (QStringList{"b.htm", "c.html"}));
    EXPECT_EQ(opened, QSize(700, 450));
}

} // namespace
} // namespace quillbox
