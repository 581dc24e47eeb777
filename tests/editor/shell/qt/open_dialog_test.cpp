// SPDX-License-Identifier: GPL-3.0-or-later
// The real open dialog offscreen: a name typed into the name box (bare, relative, absolute,
// with "~") or picked from the history opens exactly that file, whatever the file list
// has selected meanwhile; a folder is entered, a name that is no file is refused.
#include "editor/shell/qt/open_dialog.h"

#include "editor/core/settings_state.h"
#include "tests/editor/support/file_list.h"
#include "tests/editor/support/scripted_dialogs.h"
#include "tests/editor/support/type_keys.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillbox {
namespace {

namespace fs = std::filesystem;

// A folder x (c.txt, c2.txt, sub/d.txt) and a folder y (c.txt, e.txt) in the test's own
// folder, which is the home folder too while the test runs.
class OpenDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = temp_.Path();
        for (const char* dir : {"x/sub", "y"})
            fs::create_directories(Path(dir));
        for (const char* file : {"x/c.txt", "x/c2.txt", "x/sub/d.txt", "y/e.txt", "y/c.txt"})
            testsupport::WriteFile(Path(file), file);
        home_ = qgetenv("HOME");
        qputenv("HOME", QByteArray::fromStdString(root_));
    }
    void TearDown() override { qputenv("HOME", home_); }

    std::string Path(const std::string& relative) const { return root_ + "/" + relative; }

    // Runs the dialog in x (its file name x/c2.txt, its history y/e.txt) and does what the
    // user does once x is listed; the files it answers, or nothing when it is still open.
    std::optional<std::vector<std::string>> Run(std::function<void(QFileDialog*)> user) {
        const OpenDialogState state{Path("x/c2.txt"), 2, {Path("y/e.txt")}};
        bool stillOpen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* view = dialog->findChild<QAbstractItemView*>("listView");
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 3; }));
            user(dialog);
            QApplication::processEvents();
            stillOpen = dialog->isVisible();
            if (stillOpen) {
                lastName_ = dialog->findChild<QLineEdit*>("fileNameEdit")->text().toStdString();
                lastFolder_ = dialog->directory().absolutePath().toStdString();
                dialog->reject();
            }
        });
        const auto result = RunOpenDialog(state, nullptr, dialogs_, settings_);
        if (stillOpen || !result) return std::nullopt;
        return result->files;
    }

    static void TypeAndEnter(QFileDialog* dialog, const QString& typed) {
        dialog->findChild<QComboBox*>("historyCombo")->lineEdit()->selectAll();
        test::TypeWhereTheKeyboardIs(typed);
        QTest::keyClick(test::KeyboardTarget(), Qt::Key_Return);
    }

    testsupport::TempDir temp_;
    std::string root_;
    QByteArray home_;
    testing::ScriptedDialogs dialogs_;
    Settings settings_;
    std::string lastName_, lastFolder_; // the name box and folder of a dialog left open
};

// How the user names the file, and which file that is.
struct NameCase {
    const char* what;
    const char* typed;    // "@" stands for the test's folder
    const char* expected; // under the test's folder; several joined by "|"
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.what;
}

class OpenDialogNames : public OpenDialogTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(OpenDialogNames, EnterOpensExactlyTheNamedFile) {
    const NameCase& c = GetParam();
    QString typed = QString::fromUtf8(c.typed);
    typed.replace('@', QString::fromStdString(root_));
    std::vector<std::string> expected;
    for (const QString& part : QString::fromUtf8(c.expected).split('|'))
        expected.push_back(Path(part.toStdString()));
    const auto files = Run([&](QFileDialog* dialog) { TypeAndEnter(dialog, typed); });
    ASSERT_TRUE(files) << "the dialog is still open, its name box holding \"" << lastName_ << "\"";
    EXPECT_EQ(*files, expected);
    EXPECT_TRUE(dialogs_.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, OpenDialogNames,
    ::testing::Values(NameCase{"bare name", "c.txt", "x/c.txt"},
                      NameCase{"relative path", "sub/d.txt", "x/sub/d.txt"},
                      NameCase{"relative path upwards", "../y/e.txt", "y/e.txt"},
                      NameCase{"absolute path in the dialog's folder", "@/x/c.txt", "x/c.txt"},
                      NameCase{"absolute path in another folder", "@/y/c.txt", "y/c.txt"},
                      NameCase{"doubled and dotted steps", "@//x/./c.txt", "x/c.txt"},
                      NameCase{"home folder", "~/y/e.txt", "y/e.txt"},
                      NameCase{"two quoted names", "\"c.txt\" \"c2.txt\"", "x/c.txt|x/c2.txt"}),
    [](const auto& info) { return testsupport::CaseName(info.param.what); });

// A folder clicked in the list, then a name picked from the history: the pick opens, the
// folder is not entered.
TEST_F(OpenDialogTest, AHistoryPickAfterAFolderWasClickedOpensThePick) {
    const auto files = Run([](QFileDialog* dialog) {
        auto* view = dialog->findChild<QAbstractItemView*>("listView");
        if (!view->isVisible()) view = dialog->findChild<QAbstractItemView*>("treeView");
        const QModelIndexList sub =
            view->model()->match(view->model()->index(0, 0, view->rootIndex()), Qt::DisplayRole,
                                 "sub", 1, Qt::MatchExactly);
        ASSERT_EQ(sub.size(), 1);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(sub[0]).center());
        // A click on the drop-down gives it the keyboard; the pick is y/e.txt.
        auto* combo = dialog->findChild<QComboBox*>("historyCombo");
        combo->setFocus(Qt::MouseFocusReason);
        combo->setCurrentIndex(0);
        auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
        QTest::mouseClick(buttons->button(QDialogButtonBox::Open), Qt::LeftButton);
    });
    ASSERT_TRUE(files) << "the dialog is still open in " << lastFolder_ << " with \"" << lastName_
                       << "\"";
    EXPECT_EQ(*files, std::vector<std::string>{Path("y/e.txt")});
}

TEST_F(OpenDialogTest, AFolderIsEnteredAMissingFileRefused) {
    EXPECT_FALSE(Run([](QFileDialog* dialog) { TypeAndEnter(dialog, "sub"); }));
    EXPECT_EQ(lastFolder_, Path("x/sub"));
    EXPECT_EQ(lastName_, "");

    EXPECT_FALSE(Run([](QFileDialog* dialog) { TypeAndEnter(dialog, "none.txt"); }));
    EXPECT_EQ(lastName_, "none.txt");
    ASSERT_EQ(dialogs_.Boxes().size(), 1u);
    EXPECT_EQ(dialogs_.Boxes()[0].text,
              Path("x/none.txt") + "\nFile not found. Check the name and try again.");
    EXPECT_EQ(dialogs_.Boxes()[0].caption, "Open Disk File");
}

// Picks the filter at index (0-based) as the user does, with the keyboard in the filter box.
void PickFilter(QFileDialog* dialog, int index) {
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    types->setFocus();
    while (types->currentIndex() < index)
        QTest::keyClick(types, Qt::Key_Down);
    while (types->currentIndex() > index)
        QTest::keyClick(types, Qt::Key_Up);
}

// Each filter picked lists the files its masks name: "All Files (*.*)" every file, README
// too; the HTML filter .htm and .html. The filter picked is the one answered.
TEST_F(OpenDialogTest, APickedFilterListsItsFilesAndIsAnswered) {
    fs::create_directories(Path("z"));
    for (const char* file : {"z/README", "z/a.txt", "z/b.htm", "z/c.html", "z/d.rtf"})
        testsupport::WriteFile(Path(file), file);
    const OpenDialogState state{Path("z/a.txt"), 1, {}};
    std::optional<OpenDialogResult> result;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(test::ListedNames(dialog, {"a.txt"}), QStringList{"a.txt"});
        PickFilter(dialog, 5);
        EXPECT_EQ(dialog->selectedNameFilter(), "HTML files (*.htm)");
        EXPECT_EQ(test::ListedNames(dialog, {"b.htm", "c.html"}), (QStringList{"b.htm", "c.html"}));
        PickFilter(dialog, 1);
        EXPECT_EQ(dialog->selectedNameFilter(), "All Files (*.*)");
        const QStringList all{"README", "a.txt", "b.htm", "c.html", "d.rtf"};
        EXPECT_EQ(test::ListedNames(dialog, all), all);
        dialog->findChild<QComboBox*>("historyCombo")->setFocus();
        TypeAndEnter(dialog, "README");
        QApplication::processEvents();
        if (dialog->isVisible()) dialog->reject();
    });
    result = RunOpenDialog(state, nullptr, dialogs_, settings_);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->files, std::vector<std::string>{Path("z/README")});
    EXPECT_EQ(result->filterIndex, 2);
}

// The dialog opens at the size the settings keep (800 x 520 at first; here less, to fit the
// test's screen) and keeps the size the user leaves it at, cancelled or not.
TEST_F(OpenDialogTest, OpensAtTheKeptSizeAndKeepsTheSizeLeft) {
    EXPECT_EQ(QSize(settings_.FileDialogWidth, settings_.FileDialogHeight), QSize(800, 520));
    settings_.FileDialogWidth = 640;
    settings_.FileDialogHeight = 400;
    QSize opened;
    QTimer::singleShot(0, [&] {
        auto* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        opened = dialog->size();
        dialog->resize(700, 450);
        QApplication::processEvents();
        static_cast<QDialog*>(dialog)->reject();
    });
    EXPECT_FALSE(RunOpenDialog({Path("x/c.txt"), 1, {}}, nullptr, dialogs_, settings_));
    EXPECT_EQ(opened, QSize(640, 400));
    EXPECT_EQ(QSize(settings_.FileDialogWidth, settings_.FileDialogHeight), QSize(700, 450));

    QTimer::singleShot(0, [&] {
        auto* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        opened = dialog->size();
        static_cast<QDialog*>(dialog)->reject();
    });
    RunOpenDialog({Path("x/c.txt"), 1, {}}, nullptr, dialogs_, settings_);
    EXPECT_EQ(opened, QSize(700, 450));
}

} // namespace
} // namespace quillbox
