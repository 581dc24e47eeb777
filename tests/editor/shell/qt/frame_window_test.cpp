// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/qt/frame_window.h"

#include "editor/core/input_queue.h"
#include "editor/document/document_file.h"
#include "editor/document/qt/editor_window.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/document/qt/status_bar.h"
#include "editor/shell/qt/error_window.h"
#include "editor/shell/qt/help_viewer.h"
#include "editor/shell/settings.h"
#include "tests/editor/support/editor_window_probe.h"
#include "tests/editor/support/frame_window_probe.h"
#include "tests/editor/support/quiet_input.h"
#include "tests/editor/support/scripted_dialogs.h"
#include "tests/editor/support/type_keys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace quillbox {
namespace {

// The frame with its close handler reachable, to watch what it does with the event.
struct ClosableFrame : FrameWindow {
    using FrameWindow::closeEvent;
    using FrameWindow::FrameWindow;
};

// Binary mode keeps the CR LF pairs that the settings test looks for. A file that cannot be opened
// reads as an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

QStringList MenuBarTitles(QMainWindow& w) {
    QStringList titles;
    for (QAction* a : w.menuBar()->actions())
        titles << a->text();
    return titles;
}

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("frame_form_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        settings_ = dir_ / "QUILLBOX.SET";
    }
    void TearDown() override {
        ResetFrame();
        fs::remove_all(dir_);
    }
    // A discarded editor window leaves the frame's window tree and goes once the event
    // loop runs; it goes now, while the frame it reports to is still there.
    void ResetFrame() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frame_.reset();
    }

    fs::path Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return dir_ / name;
    }

    FrameWindow& MakeFrame(std::vector<std::string> parameters = {}, fs::path settings = {}) {
        FrameWindow::Options o;
        o.settingsPath = (settings.empty() ? settings_ : settings).string();
        o.rescueFolder = (dir_ / "rescue").string();
        o.parameters = std::move(parameters);
        ResetFrame();
        dialogs_ = std::make_unique<testing::ScriptedDialogs>();
        frame_ = std::make_unique<ClosableFrame>(o, input_, dialogs_.get());
        errorWindow_ = std::make_unique<ErrorWindow>();
        frame_->SetErrorWindow(errorWindow_.get());
        return *frame_;
    }

    // The open dialog answers with these files, recording what it was run with.
    void ScriptOpenDialog(std::vector<std::vector<std::string>> picks) {
        frame_->SetOpenDialogRunner(
            [this, picks](const OpenDialogState& s,
                          QWidget*) mutable -> std::optional<OpenDialogResult> {
                dialogRuns_.push_back(s);
                if (picks.empty()) return std::nullopt;
                // The filter index goes back as it came, so a change seen later in the session
                // comes from the opened file and not from the dialog.
                OpenDialogResult r{picks.front(), s.filterIndex};
                picks.erase(picks.begin());
                if (r.files.empty()) return std::nullopt;
                return r;
            });
    }

    // The names come in the order of Editors(), which starts with the active editor, not in the
    // order of opening. Tests with several files sort them before comparing.
    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (EditorWindow* e : frame_->Editors())
            names.push_back(e->FileName());
        return names;
    }

    fs::path dir_, settings_;
    testing::QuietInput input_;
    std::unique_ptr<FrameWindow> frame_;
    std::unique_ptr<testing::ScriptedDialogs> dialogs_;
    std::unique_ptr<ErrorWindow> errorWindow_;
    std::vector<OpenDialogState> dialogRuns_;
};

TEST_F(FrameTest, CaptionAndMenusWithoutEditor) {
    FrameWindow& f = MakeFrame();
    EXPECT_EQ(f.windowTitle(), "Quillbox");
    EXPECT_EQ(MenuBarTitles(f), (QStringList{"&File", "&Window", "&Tools", "&Help"}));
    EXPECT_EQ(Probe(f).newAction()->text(), "&New");
    EXPECT_EQ(Probe(f).newAction()->shortcut(), QKeySequence(Qt::Key_F4));
    EXPECT_EQ(Probe(f).openAction()->text(), "&Open...");
    EXPECT_EQ(Probe(f).openAction()->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(Probe(f).exitAction()->text(), "E&xit");
    QStringList windowItems;
    for (QAction* a : Probe(f).windowMenu()->actions())
        windowItems << a->text();
    EXPECT_EQ(windowItems, (QStringList{"&Tile", "&Cascade", "&Arrange Icons"}));
    QStringList helpItems;
    for (QAction* a : Probe(f).helpMenu()->actions())
        helpItems << a->text();
    EXPECT_EQ(helpItems,
              (QStringList{"&Contents (F1 in editors)", "&Search Help (Shift+F1)", "&About "}));
}

// Beside the test program lies no help file: the viewer says so, the editor says nothing.
TEST_F(FrameTest, HelpCommandsAndF1OpenTheViewerWhichReportsAMissingFile) {
    FrameWindow& f = MakeFrame();
    f.show();
    f.NewChild();
    QApplication::processEvents();
    const QString expected = QStringLiteral("The help file %1/QUILLBOX.HLP cannot be read: No "
                                            "such file or directory.")
                                 .arg(QCoreApplication::applicationDirPath());
    const auto check = [&](auto command) {
        f.Help().hide();
        command();
        QApplication::processEvents();
        EXPECT_TRUE(f.Help().isVisible());
        EXPECT_EQ(f.Help().page->toPlainText(), expected);
    };
    check([&] { Probe(f).contentsAction()->trigger(); });
    check([&] { Probe(f).searchHelpAction()->trigger(); });
    check([&] { test::TypeKeys(f.ActiveEditor()->textControl, QStringLiteral("{F1}")); });
    check([&] { test::TypeKeys(f.ActiveEditor()->textControl, QStringLiteral("{S-F1}")); });
    EXPECT_TRUE(dialogs_->Boxes().empty());
}

// Unsaved work that can no longer be kept (the store is a link) is said so in one box, from
// the event loop; once a copy is kept again, that is said too.
TEST_F(FrameTest, AStoreThatCannotKeepCopiesIsSaidSoOnceAndAgainWhenItCan) {
    fs::create_directories(dir_ / "shared");
    fs::create_directory_symlink(dir_ / "shared", dir_ / "rescue");
    FrameWindow& f = MakeFrame();
    f.show();
    f.NewChild();
    QApplication::processEvents();
    const auto typeAndKeep = [&](const char* keys) {
        test::TypeKeys(f.ActiveEditor()->textControl, QString::fromLatin1(keys));
        f.KeepUnsavedTexts();
        QApplication::processEvents();
    };
    typeAndKeep("a");
    typeAndKeep("b");
    const std::string rescue = (dir_ / "rescue").string();
    // The start named the store it leaves alone; the first copy that fails says what it means.
    const testing::ShownBox start{"These are not your own, so Quillbox leaves them alone:\r\n\r\n" +
                                      rescue + ": a symbolic link",
                                  MsgKind::Warning, mbOK, "Recover Files", true};
    const testing::ShownBox failed{
        "Unsaved texts can no longer be kept for recovery (" + rescue +
            ": a symbolic link). Save your work; Quillbox says so when it keeps them again.",
        MsgKind::Warning, mbOK, "Unsaved Work", true};
    EXPECT_EQ(dialogs_->Boxes(), (std::vector<testing::ShownBox>{start, failed}));
    fs::remove(dir_ / "rescue");
    typeAndKeep("c");
    const testing::ShownBox again{"Unsaved texts are kept for recovery again.",
                                  MsgKind::Information, mbOK, "Unsaved Work", true};
    EXPECT_EQ(dialogs_->Boxes(), (std::vector<testing::ShownBox>{start, failed, again}));
    EXPECT_TRUE(fs::is_empty(dir_ / "shared"));
}

// A new window holds the frame's redrawing back while it is made, then leaves it as it was:
// off, when the caller had it off.
TEST_F(FrameTest, NewWindowRestoresTheFramesRedrawing) {
    FrameWindow& f = MakeFrame();
    f.show();
    f.NewChild();
    EXPECT_TRUE(f.updatesEnabled());
    f.setUpdatesEnabled(false);
    f.NewChild();
    EXPECT_FALSE(f.updatesEnabled());
    f.setUpdatesEnabled(true);
}

TEST_F(FrameTest, ActiveEditorsMenusStandBeforeWindowAndHelp) {
    FrameWindow& f = MakeFrame();
    f.show();
    f.NewChild();
    QApplication::processEvents();
    EditorWindow* editor = f.ActiveEditor();
    ASSERT_NE(editor, nullptr);
    // The frame gave the editor its markup menus, between Edit and Search.
    EXPECT_EQ(MenuBarTitles(f), (QStringList{"&File", "&Edit", "HT&ML", "Txt &Keys", "&RTF",
                                             "&Search", "F&ormat", "&Window", "&Tools", "&Help"}));
    EXPECT_EQ(editor->WindowNumber(), 1);
    EXPECT_TRUE(editor->isMaximized());

    editor->close();
    QApplication::processEvents();
    EXPECT_EQ(MenuBarTitles(f), (QStringList{"&File", "&Window", "&Tools", "&Help"}));
}

// The Window menu's items as it opens.
QStringList WindowMenuItems(FrameWindow& f) {
    emit Probe(f).windowMenu()->aboutToShow();
    QStringList items;
    for (QAction* act : Probe(f).windowMenu()->actions())
        if (!act->isSeparator()) items << act->text();
    return items;
}

TEST_F(FrameTest, WindowMenuListsTheEditors) {
    const fs::path a = Write("a.txt", "a"), b = Write("b.txt", "b");
    FrameWindow& f = MakeFrame();
    f.show();
    f.OpenNamedFile(a.string());
    f.OpenNamedFile(b.string());
    QApplication::processEvents();
    EXPECT_EQ(WindowMenuItems(f),
              (QStringList{"&Tile", "&Cascade", "&Arrange Icons", "&1 a.txt", "&2 b.txt"}));
    // A modified text's entry carries "*" after its name until it is saved.
    EditorWindow* editor = f.ActiveEditor();
    ASSERT_NE(editor, nullptr);
    test::TypeKeys(editor->textControl, QStringLiteral("x"));
    EXPECT_EQ(WindowMenuItems(f).mid(3), (QStringList{"&1 a.txt", "&2 b.txt*"}));
    editor->Save();
    EXPECT_EQ(WindowMenuItems(f).mid(3), (QStringList{"&1 a.txt", "&2 b.txt"}));
}

TEST_F(FrameTest, FirstActivationLoadsSettingsThenOpensEveryParameter) {
    const fs::path a = Write("First.TXT", "one"), b = Write("second.htm", "two");
    Write("QUILLBOX.SET", "[Quillbox]\r\nTabs=4\r\n[Location]\r\nTop=50\r\nLeft=60\r\n"
                          "Height=300\r\nWidth=500\r\n");
    FrameWindow& f = MakeFrame({a.string(), (dir_ / "missing.txt").string(), b.string()});
    f.OnActivated();
    EXPECT_EQ(f.CurrentSettings().Tabs, 4);
    EXPECT_EQ(f.Bounds(), (FrameBounds{50, 60, 300, 500}));
    // A window each, in the order given, the last in front; names keep their case.
    EXPECT_EQ(FileNames(), (std::vector<std::string>{b.string(), a.string()}));
    ASSERT_EQ(f.EditorCount(), 2);
    EXPECT_EQ(f.ActiveEditor(), f.Editors().front());
    EXPECT_EQ(f.Editors()[0]->WindowNumber(), 2);
    EXPECT_EQ(f.Editors()[1]->WindowNumber(), 1);
    EXPECT_EQ(f.CurrentSettings().OpenHistory, (std::vector<std::string>{b.string(), a.string()}));
    EXPECT_EQ(f.CurrentSession().FilterIndex, 1);
    EXPECT_TRUE(dialogs_->Boxes().empty());

    // A second activation neither rereads the settings nor reopens files.
    Write("QUILLBOX.SET", "[Quillbox]\r\nTabs=2\r\n");
    f.OnActivated();
    EXPECT_EQ(f.CurrentSettings().Tabs, 4);
    EXPECT_EQ(f.EditorCount(), 2);
}

TEST_F(FrameTest, WildcardOpensMatchesInDirectoryOrder) {
    Write("ch2.txt", "2");
    Write("CH1.TXT", "1");
    Write("notes.doc", "n");
    fs::create_directories(dir_ / "ch3.txt");
    FrameWindow& f = MakeFrame({(dir_ / "ch?.txt").string()});
    // A value that the opened files would not give: a single .txt file sets 1, as the test before
    // shows. Finding 5 again at the end proves that a wildcard start leaves the filter alone.
    f.CurrentSession().FilterIndex = 5;
    f.OnActivated();
    std::vector<std::string> names = FileNames();
    // The order of Editors() depends on which window is in front, so the names are sorted here.
    // The order of opening shows in the history instead: each file goes to the front, so CH1.TXT
    // and then ch2.txt leave ch2.txt first.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{(dir_ / "CH1.TXT").string(), (dir_ / "ch2.txt").string()}));
    EXPECT_EQ(f.CurrentSettings().OpenHistory,
              (std::vector<std::string>{(dir_ / "ch2.txt").string(), (dir_ / "CH1.TXT").string()}));
    EXPECT_EQ(f.CurrentSession().FilterIndex, 5);
}

TEST_F(FrameTest, ParameterNamingNothingOpensNothingSilently) {
    // One pattern without a match and one plain name without a file; neither may bring up a box or
    // an empty editor.
    for (const std::string p : {"*.none", "missing.txt"}) {
        FrameWindow& f = MakeFrame({(dir_ / p).string()});
        f.OnActivated();
        EXPECT_EQ(f.EditorCount(), 0) << p;
        EXPECT_TRUE(dialogs_->Boxes().empty()) << p;
    }
}

TEST_F(FrameTest, ConversionErrorSkipsTheCommandLine) {
    const fs::path a = Write("a.txt", "a");
    Write("QUILLBOX.SET", "[Quillbox]\r\nTabs=x\r\n[Location]\r\nTop=99\r\n");
    FrameWindow& f = MakeFrame({a.string()});
    f.OnActivated(); // the error is reported once every key is read, and the start stops there
    EXPECT_TRUE(errorWindow_->isVisible());
    EXPECT_EQ(errorWindow_->messageLabel->text().toStdString(),
              "QUILLBOX.SET: Tabs=x is not a whole number; 8 is used.");
    EXPECT_EQ(f.CurrentSettings().Tabs, 8);
    EXPECT_EQ(f.CurrentSettings().LineEndColumn, 72);
    EXPECT_EQ(f.Bounds().Top, 99); // read all the same
    EXPECT_EQ(f.EditorCount(), 0);
}

TEST_F(FrameTest, OpenChildSetsFilterIndexAndHistory) {
    const fs::path html = Write("NOTES.HTML", "<p>");
    FrameWindow& f = MakeFrame();
    // The file to be picked already stands second in the history. Opening it has to move it to the
    // front, not add it twice.
    f.CurrentSettings().OpenHistory = {"/x/b.txt", html.string()};
    ScriptOpenDialog({{html.string()}});
    f.CurrentSession().FilterIndex = 3;
    f.OpenChild();
    ASSERT_EQ(dialogRuns_.size(), 1u);
    EXPECT_EQ(dialogRuns_[0].filterIndex, 3);
    // The dialog started with 3 and handed 3 back; the 6 comes from the extension .HTML of the
    // file that opened.
    EXPECT_EQ(f.CurrentSession().FilterIndex, 6);
    EXPECT_EQ(f.CurrentSettings().OpenHistory,
              (std::vector<std::string>{html.string(), "/x/b.txt"}));
    EXPECT_EQ(f.OpenFileDialog().history, f.CurrentSettings().OpenHistory);
    EXPECT_EQ(FileNames(), std::vector<std::string>{html.string()});
}

TEST_F(FrameTest, CancelledOpenDialogOpensNothing) {
    FrameWindow& f = MakeFrame();
    ScriptOpenDialog({});
    f.OpenChild();
    EXPECT_EQ(f.EditorCount(), 0);
    EXPECT_TRUE(f.CurrentSettings().OpenHistory.empty());
}

TEST_F(FrameTest, MultiplePickSkipsTheFileTooLarge) {
    const fs::path a = Write("a.txt", "a"), big = Write("big.txt", std::string(32759, 'x')),
                   c = Write("c.pt3", "c");
    FrameWindow& f = MakeFrame();
    ScriptOpenDialog({{a.string(), big.string(), c.string()}});
    f.OpenChild();
    QApplication::processEvents();
    std::vector<std::string> names = FileNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{a.string(), c.string()}));
    EXPECT_EQ(f.CurrentSettings().OpenHistory, (std::vector<std::string>{c.string(), a.string()}));
    EXPECT_EQ(f.CurrentSession().FilterIndex, 3);
    EXPECT_EQ(dialogs_->Boxes(),
              (std::vector<testing::ShownBox>{{big.string() + "\r\nexceeds 32KB", MsgKind::Warning,
                                               mbOK, "Unable to Open", true}}));
}

TEST_F(FrameTest, FailedLoadRunsTheOpenDialogAgain) {
    const fs::path good = Write("good.txt", "g");
    FrameWindow& f = MakeFrame();
    // The first answer names a file that does not exist and the second one that does, so the
    // dialog has to run exactly twice.
    ScriptOpenDialog({{(dir_ / "gone.txt").string()}, {good.string()}});
    f.OpenChild();
    QApplication::processEvents();
    EXPECT_EQ(dialogRuns_.size(), 2u);
    EXPECT_EQ(FileNames(), std::vector<std::string>{good.string()});
    EXPECT_EQ(f.CurrentSettings().OpenHistory.front(), good.string());
}

// The editor windows on screen, each with its caption and its window-number panel.
std::vector<std::string> ShownEditors(FrameWindow& f) {
    std::vector<std::string> shown;
    for (QMdiSubWindow* w : f.MdiArea()->subWindowList())
        if (auto* e = qobject_cast<EditorWindow*>(w); e && e->isVisible())
            shown.push_back(e->windowTitle().toStdString() + " " +
                            Probe(e).statusBar()->windowNumber->text().trimmed().toStdString());
    std::sort(shown.begin(), shown.end());
    return shown;
}

// The frame on screen and active, with a.txt open in it and the keyboard in its text.
EditorWindow* ShowFrameWithAnEditor(FrameWindow& f, const fs::path& a) {
    f.show();
    f.activateWindow();
    // Qt reports a focus widget only while the application has an active window, so the later
    // focus check depends on this wait. EXPECT is used because ASSERT cannot stand in a function
    // that returns a value; hence also the null test below.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
    f.OpenNamedFile(a.string());
    QApplication::processEvents();
    EditorWindow* before = f.ActiveEditor();
    EXPECT_NE(before, nullptr);
    if (before) before->textControl->setFocus();
    return before;
}

// A file of several picked that fails leaves no window behind its box, and the editor
// active before is active again afterwards.
TEST_F(FrameTest, AFailedPickIsNeverShown) {
    const fs::path a = Write("a.txt", "a"), b = Write("b.txt", "b");
    FrameWindow& f = MakeFrame();
    EditorWindow* before = ShowFrameWithAnEditor(f, a);
    ScriptOpenDialog({{(dir_ / "gone.txt").string(), b.string(), (dir_ / "lost.txt").string()}});
    std::vector<std::vector<std::string>> behindBoxes;
    // One callback for each of the two failing files, called while its box is up. Behind the first
    // box only a.txt may show; behind the second b.txt has joined it. Its number is 2, so the
    // failed window before it has not kept a number.
    for (int i = 0; i < 2; ++i)
        dialogs_->DuringNextBox(
            [&](const testing::ShownBox&) { behindBoxes.push_back(ShownEditors(f)); });
    f.OpenChild();
    QApplication::processEvents();
    EXPECT_EQ(behindBoxes, (std::vector<std::vector<std::string>>{
                               {"a.txt W #: 1"}, {"a.txt W #: 1", "b.txt W #: 2"}}));
    EXPECT_EQ(ShownEditors(f), (std::vector<std::string>{"a.txt W #: 1", "b.txt W #: 2"}));
    EXPECT_NE(f.ActiveEditor(), before); // the last file that opened
}

// A single open that fails and whose second ask is cancelled: nothing was shown, and the
// editor active before has the keyboard again.
TEST_F(FrameTest, AFailedOpenGivenUpGivesTheKeyboardBack) {
    const fs::path a = Write("a.txt", "a");
    FrameWindow& f = MakeFrame();
    EditorWindow* before = ShowFrameWithAnEditor(f, a);
    // The failure makes the dialog run again, and the empty second list cancels that run.
    ScriptOpenDialog({{(dir_ / "gone.txt").string()}, {}});
    std::vector<std::string> behindBox;
    dialogs_->DuringNextBox([&](const testing::ShownBox&) { behindBox = ShownEditors(f); });
    f.OpenChild();
    QApplication::processEvents();
    EXPECT_EQ(behindBox, std::vector<std::string>{"a.txt W #: 1"});
    EXPECT_EQ(ShownEditors(f), std::vector<std::string>{"a.txt W #: 1"});
    EXPECT_EQ(f.ActiveEditor(), before);
    EXPECT_EQ(QApplication::focusWidget(), before->textControl);
}

TEST_F(FrameTest, CloseCancelledKeepsSettingsUnwritten) {
    FrameWindow& f = MakeFrame();
    f.show();
    f.OnActivated();
    f.NewChild();
    f.ActiveEditor()->textControl->ReplaceSelection("changed");
    // Answers are queued before the action, because close() asks its questions before it returns.
    dialogs_->AnswerBox(MsgResult::Cancel);
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(fs::exists(settings_));
    ASSERT_EQ(dialogs_->Boxes().size(), 1u);
    EXPECT_EQ(dialogs_->Boxes()[0].caption, "Closing Modified File");

    // The same frame is closed a second time. Refusing to save the text still lets it close, and
    // only now does the settings file appear.
    dialogs_->AnswerBox(MsgResult::No);
    EXPECT_TRUE(f.close());
    EXPECT_NE(ReadAll(settings_).find("[Location]\r\n"), std::string::npos);
}

// At the end of a session (a termination signal) the settings are written as an exit
// writes them, with no close query; a settings file refused as too large stays as it was.
TEST_F(FrameTest, TheSettingsAtTheEndOfASessionAreWrittenWithoutAQuery) {
    struct Case {
        const char* how;
        std::string settingsBefore; // empty: no file
        bool written;
    } const cases[] = {
        {"no settings file", "", true},
        {"a settings file", "[Quillbox]\r\nTabs=4\r\n", true},
        {"a settings file too large", "[Quillbox]\r\nTabs=4\r\n" + std::string(1 << 20, ';'),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        fs::remove(settings_);
        if (!c.settingsBefore.empty()) Write("QUILLBOX.SET", c.settingsBefore);
        FrameWindow& f = MakeFrame();
        f.show();
        f.OnActivated();
        f.NewChild();
        f.ActiveEditor()->textControl->ReplaceSelection("unsaved");
        f.CurrentSettings().Tabs = 3;
        const std::size_t boxesBefore = dialogs_->Boxes().size();
        f.WriteSettingsAtEnd();
        EXPECT_EQ(dialogs_->Boxes().size(), boxesBefore); // no close query
        if (c.written) {
            EXPECT_NE(ReadAll(settings_).find("Tabs=3\r\n"), std::string::npos);
        } else {
            EXPECT_TRUE(ReadAll(settings_) == c.settingsBefore); // the refused file, as it was
        }
    }
}

TEST_F(FrameTest, CloseAsksEveryEditorFrontToBack) {
    FrameWindow& f = MakeFrame();
    f.show();
    for (const char* text : {"one", "two"}) {
        f.NewChild();
        QApplication::processEvents();
        f.ActiveEditor()->textControl->ReplaceSelection(text);
    }
    // The later editor is in front, so it is asked first and gets No; Cancel then goes to the one
    // behind it. Two boxes prove that a No goes on to the next editor, and the missing settings
    // file that a Cancel after it still stops the whole close.
    const std::vector<EditorWindow*> editors = f.Editors();
    ASSERT_EQ(editors.size(), 2u);
    EXPECT_EQ(editors[0], f.ActiveEditor());
    dialogs_->AnswerBox(MsgResult::No);
    dialogs_->AnswerBox(MsgResult::Cancel);
    EXPECT_FALSE(f.close());
    EXPECT_EQ(dialogs_->Boxes().size(), 2u);
    EXPECT_FALSE(fs::exists(settings_));
}

TEST_F(FrameTest, AFailedSaveWhileClosingKeepsTheFrameOpen) {
    fs::create_directories(dir_ / "sub");
    const fs::path doc = Write("sub/doc.txt", "text");
    FrameWindow& f = MakeFrame();
    f.OpenNamedFile(doc.string());
    f.ActiveEditor()->textControl->ReplaceSelection("more ");
    fs::remove_all(dir_ / "sub");
    Write("sub", "a file where the directory was");
    dialogs_->AnswerBox(MsgResult::Yes);
    dialogs_->AnswerBox(MsgResult::Yes); // save the deleted file again
    QCloseEvent event;
    static_cast<ClosableFrame&>(f).closeEvent(&event);
    EXPECT_FALSE(event.isAccepted());
    EXPECT_TRUE(errorWindow_->isVisible());
    EXPECT_EQ(errorWindow_->messageLabel->text().toStdString().rfind("Unable to write to ", 0), 0u);
    EXPECT_FALSE(fs::exists(settings_));
    EXPECT_EQ(f.EditorCount(), 1);
}

// Exit, "Yes" for a read-only file, then Esc in the save dialog: the program stays, and so
// does the text.
TEST_F(FrameTest, ACancelledSaveAfterYesKeepsTheProgramAndTheText) {
    const fs::path doc = Write("locked.txt", "text");
    fs::permissions(doc, fs::perms::owner_read);
    FrameWindow& f = MakeFrame();
    f.show();
    f.OpenNamedFile(doc.string());
    f.ActiveEditor()->textControl->ReplaceSelection("more ");
    dialogs_->AnswerBox(MsgResult::Yes);
    dialogs_->AnswerBox(MsgResult::OK); // "locked.txt is read only."
    bool dialogShown = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        dialogShown = dialog != nullptr;
        if (dialog) QTest::keyClick(dialog, Qt::Key_Escape);
    });
    f.Exit();
    EXPECT_TRUE(dialogShown);
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(f.EditorCount(), 1);
    EXPECT_EQ(f.ActiveEditor()->textControl->text().toStdString(), "more text");
    EXPECT_FALSE(fs::exists(settings_));
}

TEST_F(FrameTest, AFirstParameterThatIsNotUtf8Opens) {
    // The byte E9 followed by a full stop is not valid UTF-8. The name has to pass through the
    // frame byte for byte, since a conversion that replaced the byte would name another file.
    const fs::path latin = Write("caf\xe9.txt", "latin");
    FrameWindow& f = MakeFrame({latin.string()});
    f.OnActivated();
    EXPECT_EQ(FileNames(), std::vector<std::string>{latin.string()});
}

TEST_F(FrameTest, UnwritableSettingsKeepTheFrameOpen) {
    Write("plain", "a file, not a directory");
    // The parent of this path is a plain file, so writing the settings must fail. There is no
    // editor to ask about, so the settings alone hold the frame open.
    const fs::path bad = dir_ / "plain" / "QUILLBOX.SET";
    FrameWindow& f = MakeFrame({}, bad);
    f.show();
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(errorWindow_->isVisible());
    EXPECT_EQ(errorWindow_->messageLabel->text().toStdString(),
              "Unable to write to " + bad.string());
}

TEST_F(FrameTest, SavedPlaceComesBackOnTheNextRun) {
    {
        FrameWindow& f = MakeFrame();
        // The first activation is what loads the settings, so it comes before the changes that are
        // to be saved by close().
        f.OnActivated();
        f.SetBounds({70, 80, 333, 555});
        f.CurrentSettings().OpenHistory = {"/a", "/b"};
        ASSERT_TRUE(f.close());
    }
    FrameWindow& f = MakeFrame();
    f.OnActivated();
    EXPECT_EQ(f.Bounds(), (FrameBounds{70, 80, 333, 555}));
    EXPECT_EQ(f.OpenFileDialog().history, (std::vector<std::string>{"/a", "/b"}));
    // The dialog of the next run proposes the newest name in the history.
    EXPECT_EQ(f.OpenFileDialog().fileName, "/a");
}

TEST_F(FrameTest, WindowNumbersCloseUpWhenOneCloses) {
    FrameWindow& f = MakeFrame();
    f.show();
    for (int i = 0; i < 3; ++i)
        f.NewChild();
    QApplication::processEvents();
    std::vector<EditorWindow*> byNumber = f.Editors();
    // Sorting by number makes front() window 1 and back() window 3, whatever their order on
    // screen. After window 1 closes, 2 and 3 have to become 1 and 2.
    std::sort(byNumber.begin(), byNumber.end(), [](EditorWindow* x, EditorWindow* y) {
        return x->WindowNumber() < y->WindowNumber();
    });
    ASSERT_EQ(byNumber.back()->WindowNumber(), 3);
    byNumber.front()->close();
    QApplication::processEvents();
    std::vector<int> numbers;
    for (EditorWindow* e : f.Editors())
        numbers.push_back(e->WindowNumber());
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
}

} // namespace
} // namespace quillbox

namespace quillbox {
namespace {

// Drops a drag carrying data on target at at, as the window system delivers it.
bool Drop(QWidget* target, QMimeData& data, QPoint at = {4, 4}) {
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QApplication::processEvents();
    return drop.isAccepted();
}

QMimeData* Files(const std::vector<fs::path>& paths) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const fs::path& p : paths)
        urls << QUrl::fromLocalFile(QString::fromStdString(p.string()));
    data->setUrls(urls);
    data->setText(urls.front().toString()); // as file managers give it too
    return data;
}

// Files dropped on the frame, or on an editor in it, open as if picked in the open dialog:
// each in a window of its own, one open already activates its window, the history takes
// each name; the editor's text is left as it was.
TEST_F(FrameTest, FilesDroppedOnTheFrameOrAnEditorOpenAsIfPicked) {
    const fs::path a = Write("a.txt", "a"), b = Write("b.txt", "b"), c = Write("c.htm", "c");
    FrameWindow& f = MakeFrame();
    f.show();
    std::unique_ptr<QMimeData> first(Files({a}));
    EXPECT_TRUE(Drop(&f, *first));
    EXPECT_EQ(FileNames(), std::vector<std::string>{a.string()});

    // On the editor, two files: a new window for b, a's window is not doubled.
    QsciTextControl* control = f.ActiveEditor()->textControl;
    std::unique_ptr<QMimeData> two(Files({b, a}));
    EXPECT_TRUE(Drop(control->viewport(), *two));
    EXPECT_EQ(control->GetTextBuffer(), "a");
    std::vector<std::string> names = FileNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{a.string(), b.string()}));
    EXPECT_EQ(f.CurrentSettings().OpenHistory, (std::vector<std::string>{a.string(), b.string()}));

    // One file open already: its window comes to the front, the history takes it first.
    std::unique_ptr<QMimeData> again(Files({b}));
    EXPECT_TRUE(Drop(&f, *again));
    EXPECT_EQ(f.EditorCount(), 2);
    EXPECT_EQ(f.ActiveEditor()->FileName(), b.string());
    EXPECT_EQ(f.CurrentSettings().OpenHistory, (std::vector<std::string>{b.string(), a.string()}));

    // The open dialog starts where the drop left it.
    std::unique_ptr<QMimeData> page(Files({c}));
    EXPECT_TRUE(Drop(&f, *page));
    EXPECT_EQ(f.OpenFileDialog().fileName, c.string());
    EXPECT_EQ(f.ActiveEditor()->FileName(), c.string());
    EXPECT_TRUE(dialogs_->Boxes().empty());
}

// Text dropped on an editor goes in as a paste does: at the drop, with CR LF line ends,
// and not at all where it would pass the size limit.
TEST_F(FrameTest, TextDroppedOnAnEditorGoesInAsAPaste) {
    FrameWindow& f = MakeFrame();
    f.show();
    f.NewChild();
    QApplication::processEvents();
    QsciTextControl* control = f.ActiveEditor()->textControl;
    control->SetTextBuffer("xyz");
    QMimeData text;
    text.setText("p\nq\n");
    EXPECT_TRUE(Drop(control->viewport(), text, {2, 2}));
    EXPECT_EQ(control->GetTextBuffer(), "p\r\nq\r\nxyz");

    const std::string nearlyFull(kMaxDocumentSize - 2, 'x');
    control->SetTextBuffer(nearlyFull);
    QMimeData large;
    large.setText("abc");
    Drop(control->viewport(), large, {2, 2});
    EXPECT_EQ(control->GetTextBuffer(), nearlyFull);
}

} // namespace
} // namespace quillbox
