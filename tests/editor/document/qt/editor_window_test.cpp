// SPDX-License-Identifier: GPL-3.0-or-later
// The editor window on the real widgets, offscreen: loading, saving, the close query,
// renumbering, the status bar and activation.
#include "editor/document/qt/editor_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QStyleOptionMenuItem>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <deque>

#include "editor/core/frame_commands.h"
#include "editor/core/input_queue.h"
#include "editor/document/document_file.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/document/qt/status_bar.h"
#include "editor/input/key_chain.h"
#include "tests/editor/support/editor_parts.h"
#include "tests/editor/support/editor_window_probe.h"
#include "tests/editor/support/scripted_dialogs.h"
#include "tests/editor/support/scripted_frame.h"
#include "tests/editor/support/type_keys.h"
#include "tests/support/temp_dir.h"

namespace quillbox {
namespace {

// Each test gets a fresh window built from the scripted parts it inherits: settings and session
// that tests write directly, dialogs that hand out queued answers and record the boxes shown, and
// a frame that records reprompts, renumbering and errors. A test drives the window through its
// methods, menu actions, typed keys or the probe, then compares panel captions, the text control's
// buffer and the bytes on disk. Answers and file picks have to be queued before the call that
// consumes them. Windows may destroy themselves during a test, so the fixture holds its window
// through a pointer that Qt clears.
class EditorWindowTest : public ::testing::Test, protected testing::EditorParts {
protected:
    void SetUp() override { NewForm(); }
    // Replaces the pointer without deleting what it held, so a test that wants a second window
    // deletes the first or lets it close beforehand. The scripted save dialog belongs to one
    // window and is installed anew here each time.
    void NewForm() {
        form = new EditorWindow(Context());
        Probe(form).SetSaveDialog([this](const std::string& name, int filterIndex) {
            saveDialogCalls.push_back({name, filterIndex});
            std::optional<std::string> pick;
            // With no pick queued the result stays empty, which the window takes as a cancelled
            // dialog.
            if (!savePicks.empty()) {
                pick = savePicks.front();
                savePicks.pop_front();
            }
            return pick;
        });
    }
    // A window that has already gone, by itself or with the area that owned it, has left the
    // pointer null, and deleting null does nothing.
    void TearDown() override { delete form.data(); }

    std::string Path(const std::string& name) const { return temp / name; }
    static void Write(const std::string& path, const std::string& bytes) {
        testsupport::WriteFile(path, bytes);
    }
    static std::string Read(const std::string& path) { return testsupport::ReadFile(path); }
    static bool Exists(const std::string& path) {
        struct stat st;
        return ::stat(path.c_str(), &st) == 0;
    }
    std::string Panel(StatusPanel* p) const { return p->Caption(); }
    // Appends at the end of the text through the control, not through key handling. The text
    // becomes modified, but the line and column panel keeps its old caption until something
    // refreshes it.
    void Type(const std::string& text) {
        form->textControl->SetSelStart(form->textControl->GetTextLength());
        form->textControl->ReplaceSelection(text);
    }

    // Becomes null as soon as the window is destroyed, which is how tests tell that it went.
    QPointer<EditorWindow> form;
    testsupport::TempDir temp;
    // The name and filter index each save dialog was opened with, in call order.
    std::vector<std::pair<std::string, int>> saveDialogCalls;
    // Taken from the front, one for each dialog; running out means cancel.
    std::deque<std::string> savePicks;
};

TEST_F(EditorWindowTest, ANewWindowIsUntitledWithTheInitialCaptions) {
    EXPECT_EQ(form->Caption(), "Untitled");
    EXPECT_EQ(form->FileName(), "");
    EXPECT_EQ(Panel(Probe(form).statusBar()->lineColumn), " 1 : 1");
    // These are set after the window was built, so the captions below can come only from
    // ShowNewWindowPanels. One-digit numbers are padded to two places: 8 gives " Tab:  8" and 5
    // gives " WW:  5".
    settings.Tabs = 8;
    settings.WrdWrapOn = true;
    settings.LineEndColumn = 5;
    form->ShowNewWindowPanels(3);
    EXPECT_EQ(form->WindowNumber(), 3);
    EXPECT_EQ(Panel(Probe(form).statusBar()->windowNumber), "  W #: 3");
    EXPECT_EQ(Panel(Probe(form).statusBar()->tabs), " Tab:  8");
    EXPECT_EQ(Panel(Probe(form).statusBar()->wordWrap), " WW:  5");
    EXPECT_EQ(Panel(Probe(form).statusBar()->insertMode), " INS");
    EXPECT_EQ(Panel(Probe(form).statusBar()->dirtySpaces), " DS: OFF");
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
}

TEST_F(EditorWindowTest, TheMenusCarryTheirItemsAndShortcuts) {
    QList<QMenu*> menus = form->EditorMenus();
    ASSERT_EQ(menus.size(), 4);
    EXPECT_EQ(menus[0]->title(), "&File");
    EXPECT_EQ(menus[1]->title(), "&Edit");
    EXPECT_EQ(menus[2]->title(), "&Search");
    EXPECT_EQ(menus[3]->title(), "F&ormat");
    // Turns each item into its text, a bar and its first shortcut, with "-" for a separator. An
    // item without a shortcut therefore ends in a bare bar, and one that spells its own key after
    // a tab shows both spellings. Further shortcuts don't appear, so Redo's second one is checked
    // separately.
    const auto items = [](QMenu* menu) {
        QStringList list;
        for (QAction* a : menu->actions())
            list << (a->isSeparator() ? "-" : a->text() + "|" + a->shortcut().toString());
        return list;
    };
    EXPECT_EQ(items(menus[0]),
              (QStringList{"&New|F4", "&Open...|F3", "&Close|", "&Save|F2", "Save &As...|Shift+F2",
                           "Auto &Backup|Ctrl+F2", "&Print|F7", "Print Pre&view...|",
                           "Prin&t Setup...|", "-", "E&xit|"}));
    EXPECT_EQ(items(menus[1]), (QStringList{"&Undo|Ctrl+Z",
                                            "&Redo|Ctrl+Shift+Z",
                                            "-",
                                            "Cu&t|Shift+Del",
                                            "&Copy|Ctrl+Ins",
                                            "Copy All\tShift+Ctrl+Ins|Ctrl+Shift+Ins",
                                            "&Paste|Shift+Ins",
                                            "De&lete|Ctrl+Del",
                                            "-",
                                            "&Set Tab...|F9",
                                            "Tab I&nsert               Ctrl+Tab   or|F8",
                                            "-",
                                            "&Insert Line|Ctrl+Space",
                                            "&Delete Line\tCtrl+BkSp|Ctrl+Backspace",
                                            "-",
                                            "Select &All|",
                                            "-",
                                            "Danger (codes directly into text)|",
                                            "-",
                                            "Dirt&y Spaces (leave spaces at EOL)|"}));
    EXPECT_EQ(items(menus[2]), (QStringList{"&Find...|Shift+F5", "Find &Again|F5",
                                            "&Replace...|Alt+F5", "&GoTo Line |Ctrl+F5"}));
    EXPECT_EQ(items(menus[3]),
              (QStringList{"&WordWrap|", "&Set WordWrap...|Shift+F9",
                           "Re-wrap &Paragraph|Ctrl+Shift+W", "-", "&Font...|", "-",
                           "Colour &Markup|", "-", "Check &Spelling|", "Spelling &Dictionary|"}));
    EXPECT_EQ(items(Probe(form).popUpMenu()),
              (QStringList{"Undo|", "Redo|", "-", "Cut|", "Copy|", "Copy All|", "Paste|", "-",
                           "Print|", "-", "Find|"}));
    // Redo answers Ctrl+Y too, which no key command or markup item takes.
    EXPECT_EQ(menus[1]->actions()[1]->shortcuts(),
              (QList<QKeySequence>{QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));
}

// What a menu draws for an item: its caption, a tab, the shortcut's text.
QString DrawnItem(QAction* item) {
    // QMenu::initStyleOption is protected, so a local subclass is needed to call it. Adding the
    // action to this menu doesn't hand over ownership, so the item outlives it.
    struct Look : QMenu {
        QString Drawn(QAction* a) {
            addAction(a);
            QStyleOptionMenuItem option;
            initStyleOption(&option, a);
            return option.text;
        }
    } look;
    return look.Drawn(item);
}

// The Edit menu names its keys as the program's key table does, not in Qt's own words
// ("Ctrl+Shift+Ins", "Ctrl+Backspace"); the keys stay the same.
TEST_F(EditorWindowTest, TheEditMenuNamesItsShortcutsAsWritten) {
    const QList<QAction*> edit = form->EditorMenus()[1]->actions();
    // Compares the part before the tab, since some items carry their key text in the caption
    // itself. An unknown caption gives null, which the loop asserts against before using the item.
    const auto item = [&](const char* caption) -> QAction* {
        for (QAction* a : edit)
            if (a->text().section(u'\t', 0, 0) == caption) return a;
        return nullptr;
    };
    // The first two items carry their own key wording after a tab, and that is what gets drawn.
    // The other three have no tab, so Qt appends its own text for the shortcut. The last column
    // shows that the wording leaves the bound keys alone.
    const struct {
        const char* caption;
        const char* drawn;
        QKeySequence keys;
    } cases[] = {
        {"Copy All", "Copy All\tShift+Ctrl+Ins",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert)},
        {"&Delete Line", "&Delete Line\tCtrl+BkSp", QKeySequence(Qt::CTRL | Qt::Key_Backspace)},
        {"&Copy", "&Copy\tCtrl+Ins", QKeySequence(Qt::CTRL | Qt::Key_Insert)},
        {"Cu&t", "Cu&t\tShift+Del", QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
        {"&Undo", "&Undo\tCtrl+Z", QKeySequence(Qt::CTRL | Qt::Key_Z)},
    };
    for (const auto& c : cases) {
        QAction* a = item(c.caption);
        ASSERT_NE(a, nullptr) << c.caption;
        EXPECT_EQ(DrawnItem(a).toStdString(), c.drawn);
        EXPECT_EQ(a->shortcut(), c.keys) << c.caption;
    }
}

TEST_F(EditorWindowTest, OpenLoadsTheFileAndSetsTheWindowUp) {
    // One lone LF and one lone CR: both count as line ends and reach the control as CR LF.
    Write(Path("Notes File.txt"), "one\ntwo\rthree");
    // The window takes its number from the frame's count of editors, so 2 here becomes window
    // number 2.
    frame.editors = 2;
    // Switched on beforehand so that the check below shows Open switching it off.
    session.DangerMode = true;
    form->Open(Path("Notes File.txt"));
    EXPECT_EQ(form->textControl->GetTextBuffer(), "one\r\ntwo\r\nthree");
    EXPECT_EQ(form->Caption(), "Notes File.txt");
    EXPECT_FALSE(form->textControl->Modified());
    EXPECT_EQ(form->textControl->GetSelStart(), 0);
    EXPECT_EQ(form->WindowNumber(), 2);
    EXPECT_EQ(Panel(Probe(form).statusBar()->windowNumber), "  W #: 2");
    EXPECT_FALSE(session.DangerMode);
    EXPECT_TRUE(dialogs.Boxes().empty());
}

// The display is chosen by the bytes at opening and stays while the window is open; the
// column counts bytes, and a save writes the bytes as they were.
TEST_F(EditorWindowTest, AFileIsShownInTheEncodingItsBytesHadAtOpening) {
    // Both first lines hold two characters. In UTF-8 they take four bytes, so the caret at the
    // line's end is in column 5; in Windows-1252 they take two, so it is in column 3.
    struct Case {
        const char* name;
        std::string bytes;
        DisplayEncoding display;
        const char* column; // with the caret at the end of the first line
    } cases[] = {
        {"utf8.txt", "\xC3\xBC\xC3\xBC\r\nx", DisplayEncoding::Utf8, " 1 : 5"},
        {"cp1252.txt", "\xFC\xFC\r\nx", DisplayEncoding::Windows1252, " 1 : 3"},
    };
    for (const auto& c : cases) {
        // The first round uses the window from SetUp; later rounds find the pointer null after the
        // delete at the loop's end and build another.
        if (!form) NewForm();
        Write(Path(c.name), c.bytes);
        form->Open(Path(c.name));
        EXPECT_EQ(form->textControl->Display(), c.display) << c.name;
        form->textControl->SetSelStart(form->textControl->LineLength(0));
        Probe(form).RefreshLineColumn();
        EXPECT_EQ(Panel(Probe(form).statusBar()->lineColumn), c.column) << c.name;
        // Bytes that would choose the other display do not change it.
        form->textControl->SetTextBuffer(
            c.display == DisplayEncoding::Utf8 ? c.bytes + "\xFC" : std::string("\xC3\xBC"));
        // A lone FC byte is not valid UTF-8, while C3 BC is, so choosing the display again from
        // the new text would flip it in both cases.
        EXPECT_EQ(form->textControl->Display(), c.display) << c.name;
        form->Save();
        EXPECT_EQ(Read(Path(c.name)), form->textControl->GetTextBuffer()) << c.name;
        delete form.data();
    }
}

// The file's name tells what a character above ASCII typed into it becomes.
TEST_F(EditorWindowTest, ACharacterAboveAsciiGoesInAsTheFilesNameHasIt) {
    // A page gets a named entity, an RTF document a hex escape, and any other file the character's
    // own bytes, here UTF-8. The upper-case extension checks that letter case doesn't matter.
    const struct {
        const char* name;
        std::string after;
    } cases[] = {
        {"page.HTML", "&uuml;"},
        {"letter.rtf", "\\'fc"},
        {"notes.txt", "\xC3\xBC"},
    };
    for (const auto& c : cases) {
        if (!form) NewForm();
        // The file starts empty, so the buffer afterwards holds just what the one character turned
        // into.
        Write(Path(c.name), "");
        form->Open(Path(c.name));
        form->Keys().Key(0, 0, 0xFC);
        EXPECT_EQ(form->textControl->GetTextBuffer(), c.after) << c.name;
        delete form.data();
    }
}

// A file among several, or from a command-line pattern: the failure is reported and the
// window goes at once, without asking for another file.
TEST_F(EditorWindowTest, AFailedReportOnlyLoadDestroysTheWindowAtOnce) {
    // The limit sets in below a full 32 KB: 32759 bytes are 9 short of 32768 and are already
    // refused.
    Write(Path("big.txt"), std::string(32759, 'x'));
    EXPECT_EQ(form->Open(Path("big.txt"), OpenMode::ReportOnly), OpenOutcome::Failed);
    EXPECT_EQ(dialogs.Boxes(), (std::vector<testing::ShownBox>{
                                   {Path("big.txt") + "\r\nexceeds 32KB", MsgKind::Warning,
                                    mbOKOnly, "Unable to Open", true}}));
    EXPECT_EQ(frame.reprompts, 0);
    // The window is removed by a deferred delete, so it still exists when Open returns. Sending
    // the posted delete events carries that out, and the pointer turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    // The window goes without the renumbering that an ordinary close brings.
    EXPECT_TRUE(frame.renumbered.empty());
}

TEST_F(EditorWindowTest, AFailedLoadAsksAgainAndLoadsThePick) {
    Write(Path("good.txt"), "fine");
    // The frame hands this out when the window asks for another file. It has to be queued first,
    // because the asking happens inside Open.
    frame.picks.push_back(Path("good.txt"));
    // The outcome is that of the last attempt: the same window ends up holding the picked file,
    // after one box and one reprompt.
    EXPECT_EQ(form->Open(Path("missing.txt")), OpenOutcome::Opened);
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    EXPECT_EQ(dialogs.Boxes()[0].text, "Can't open " + Path("missing.txt"));
    EXPECT_EQ(frame.reprompts, 1);
    EXPECT_EQ(form->FileName(), Path("good.txt"));
    EXPECT_EQ(form->textControl->GetTextBuffer(), "fine");
}

TEST_F(EditorWindowTest, AFailedLoadThenCancelClosesWithoutRenumbering) {
    QMdiArea area;
    area.addSubWindow(form);
    form->show();
    // No pick is queued, so the reprompt counts as cancelled and the window gives up. As with
    // other failed loads, it is gone only after the deferred deletes have run.
    EXPECT_EQ(form->Open(Path("missing.txt")), OpenOutcome::GaveUp);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(frame.renumbered.empty());
    EXPECT_EQ(dialogs.Boxes().size(), 1u); // no close query
}

TEST_F(EditorWindowTest, SaveWritesTheTextAndClearsModified) {
    Write(Path("doc.txt"), "a\nb");
    form->Open(Path("doc.txt"));
    Type("c");
    // The backup is made at save time, so switching it on after loading is enough. It holds the
    // file's former bytes under the same name with the extension BAK.
    session.AutoBackup = true;
    form->Save();
    EXPECT_EQ(Read(Path("doc.txt")), "a\nbc"); // an all-LF file keeps its LF
    EXPECT_EQ(Read(Path("doc.BAK")), "a\nb");
    EXPECT_FALSE(form->textControl->Modified());
}

// The title carries "*" while the text differs from what was saved; the messages name the
// document without it.
TEST_F(EditorWindowTest, AModifiedTextShowsAStarAfterItsNameUntilSavedOrUndone) {
    // Reads the title Qt shows, star included, whereas Caption gives the bare name.
    const auto title = [this] { return form->windowTitle().toStdString(); };
    Write(Path("doc.txt"), "a");
    form->Open(Path("doc.txt"));
    form->show();
    EXPECT_EQ(title(), "doc.txt");
    form->textControl->SetSelStart(1);
    test::TypeKeys(form->textControl, QStringLiteral("bc"));
    EXPECT_EQ(title(), "doc.txt*");
    EXPECT_EQ(form->Caption(), "doc.txt");
    form->Save();
    EXPECT_EQ(title(), "doc.txt");
    Probe(form).Undo(); // past what was saved: modified again
    EXPECT_EQ(title(), "doc.txt*");
    // Redo brings back exactly the text that was saved, so the star goes: what counts is the
    // distance from the saved state, not whether an edit came after the save.
    form->textControl->RedoLast();
    EXPECT_EQ(title(), "doc.txt");
    test::TypeKeys(form->textControl, QStringLiteral("d"));
    EXPECT_EQ(title(), "doc.txt*");
    Probe(form).Undo(); // back to what was saved
    EXPECT_EQ(title(), "doc.txt");
    test::TypeKeys(form->textControl, QStringLiteral("e"));
    dialogs.AnswerBox(MsgResult::Cancel);
    EXPECT_FALSE(form->CloseQuery());
    EXPECT_EQ(dialogs.Boxes(),
              (std::vector<testing::ShownBox>{{"Save Changes to 'doc.txt'?", MsgKind::Confirmation,
                                               mbYesNoCancel, "Closing Modified File", true}}));
    EXPECT_EQ(title(), "doc.txt*");
}

// A text offered back from a stopped run is modified without an edit, and says so.
TEST_F(EditorWindowTest, ARecoveredTextShowsTheStar) {
    // An empty file name makes the text an untitled one. The "(recovered)" is part of the caption
    // itself, while the star stands in the title alone.
    form->Doc().OpenRecovered("", "kept");
    EXPECT_EQ(form->windowTitle().toStdString(), "Untitled (recovered)*");
    EXPECT_EQ(form->Caption(), "Untitled (recovered)");
}

TEST_F(EditorWindowTest, SaveOfANewWindowAsksForANameFirst) {
    // The dialog opens on the filter the session remembers, and with an empty name because an
    // untitled window has no file yet.
    session.FilterIndex = 6;
    Type("text");
    form->Save(); // cancelled
    ASSERT_EQ(saveDialogCalls.size(), 1u);
    EXPECT_EQ(saveDialogCalls[0], (std::pair<std::string, int>{"", 6}));
    EXPECT_TRUE(form->textControl->Modified());
    EXPECT_EQ(form->Caption(), "Untitled");

    // The second save finds a pick, so it writes the text and takes the name over: the full path
    // as the file name, its last part as the caption.
    savePicks.push_back(Path("named.htm"));
    form->Save();
    EXPECT_EQ(Read(Path("named.htm")), "text");
    EXPECT_EQ(form->Caption(), "named.htm");
    EXPECT_EQ(form->FileName(), Path("named.htm"));
    EXPECT_FALSE(form->textControl->Modified());
}

TEST_F(EditorWindowTest, SavingAReadOnlyFileSaysSoAndOffersSaveAs) {
    Write(Path("NOTES.TXT"), "old");
    form->Open(Path("NOTES.TXT"));
    ::chmod(Path("NOTES.TXT").c_str(), 0444);
    // Makes the text differ from the file, so "old" on disk at the end shows that nothing was
    // written.
    Type("!");
    form->Save();
    EXPECT_EQ(dialogs.Boxes(),
              (std::vector<testing::ShownBox>{
                  {"NOTES.TXT is read only.", MsgKind::Warning, mbOK, "Unable to Save", true}}));
    // After the warning the save goes on to the Save As dialog, which starts from the file's full
    // path. No pick is queued, so it ends there as cancelled.
    ASSERT_EQ(saveDialogCalls.size(), 1u);
    EXPECT_EQ(saveDialogCalls[0].first, Path("NOTES.TXT"));
    EXPECT_EQ(Read(Path("NOTES.TXT")), "old");
}

TEST_F(EditorWindowTest, AFailedSaveKeepsTheTextModified) {
    // An ordinary file stands where the path needs a directory, so a file below it can't be
    // created, whatever the permissions.
    Write(Path("plain"), "not a directory");
    savePicks.push_back(Path("plain/doc.txt"));
    Type("keep me");
    // Called directly, SaveAs lets the exception out to its caller.
    EXPECT_THROW(form->SaveAs(), SaveError);
    EXPECT_TRUE(form->textControl->Modified());
    EXPECT_EQ(form->textControl->GetTextBuffer(), "keep me");
    // Nothing was saved under the new name, so the window keeps its own.
    EXPECT_EQ(form->Caption(), "Untitled");
    EXPECT_EQ(form->windowTitle().toStdString(), "Untitled*");
    EXPECT_EQ(form->FileName(), "");
    // From the menu the failure is reported and goes no further.
    savePicks.push_back(Path("plain/doc.txt"));
    // The same failure raised through the menu action ends up in the frame's error list instead.
    // The direct call above put nothing there, so the count is one.
    for (QAction* a : form->EditorMenus()[0]->actions())
        if (a->text() == "Save &As...") a->trigger();
    ASSERT_EQ(frame.errors.size(), 1u);
    EXPECT_TRUE(form->textControl->Modified());
}

// The close is refused until the query agrees, so a save that fails after "Yes" keeps the
// window and its text.
TEST_F(EditorWindowTest, AFailedSaveAfterYesKeepsTheWindowOpen) {
    // Makes the protected handler callable, so the test can pass in its own event and look at
    // whether it was accepted.
    struct Closable : EditorWindow {
        using EditorWindow::closeEvent;
        using EditorWindow::EditorWindow;
    };
    Write(Path("plain"), "not a directory");
    Closable closing(Context());
    // This window is not the fixture's and needs its own scripted dialog, one whose pick can't be
    // written.
    Probe(&closing).SetSaveDialog([this](const std::string&, int) -> std::optional<std::string> {
        return Path("plain/doc.txt");
    });
    closing.textControl->ReplaceSelection("keep me");
    // Yes leads to the save dialog, because the window has no file name yet, and from there to the
    // failing write.
    dialogs.AnswerBox(MsgResult::Yes);
    QCloseEvent event;
    closing.closeEvent(&event); // the failure stops at the window
    // A close event starts out accepted, so this shows that the window refused it.
    EXPECT_FALSE(event.isAccepted());
    EXPECT_TRUE(frame.renumbered.empty());
    EXPECT_TRUE(closing.textControl->Modified());
    ASSERT_EQ(frame.errors.size(), 1u);
    // Compares the beginning of the message only; what follows the path is left open.
    EXPECT_EQ(frame.errors[0].rfind("Unable to write to " + Path("plain/doc.txt"), 0), 0u)
        << frame.errors[0];
}

TEST_F(EditorWindowTest, TheCloseQueryAnswers) {
    // The same window goes through all the rounds; "saved" tells whether the answer should have
    // written the file.
    struct Case {
        bool modified;
        std::optional<MsgResult> answer;
        bool mayClose, saved;
    } cases[] = {
        {false, std::nullopt, true, false},
        {true, MsgResult::Yes, true, true},
        {true, MsgResult::No, true, false},
        {true, MsgResult::Cancel, false, false},
    };
    Write(Path("q.txt"), "start");
    form->Open(Path("q.txt"));
    for (const auto& c : cases) {
        // The file is reset each round to text the control doesn't hold, so its content afterwards
        // tells whether a save took place: "start" if so, "on disk" if not.
        Write(Path("q.txt"), "on disk");
        // Sets the flag alone; the text remains "start" throughout.
        form->textControl->SetModified(c.modified);
        // Each round then compares just the boxes it raised itself.
        dialogs.Clear();
        if (c.answer) dialogs.AnswerBox(*c.answer);
        // "on disk" came from elsewhere: a save asks before it writes over it.
        if (c.saved) dialogs.AnswerBox(MsgResult::Yes);
        EXPECT_EQ(form->CloseQuery(), c.mayClose);
        EXPECT_EQ(Read(Path("q.txt")), c.saved ? "start" : "on disk");
        if (!c.modified) {
            EXPECT_TRUE(dialogs.Boxes().empty());
            continue;
        }
        std::vector<testing::ShownBox> expected{{"Save Changes to 'q.txt'?", MsgKind::Confirmation,
                                                 mbYesNoCancel, "Closing Modified File", true}};
        // The question about writing over a changed file comes second, once Yes has started the
        // save. The answers were queued in that same order.
        if (c.saved)
            expected.push_back({"q.txt was changed by another program since it was opened. "
                                "Save over it?",
                                MsgKind::Confirmation, mbYes | mbNo, "Confirm", true});
        EXPECT_EQ(dialogs.Boxes(), expected);
    }
}

TEST_F(EditorWindowTest, YesThenACancelledSaveDialogKeepsTheWindow) {
    Type("new text");
    // Yes on an untitled window opens the save dialog. With no pick queued that is cancelled,
    // which must count as not saved, or closing would lose the text.
    dialogs.AnswerBox(MsgResult::Yes);
    EXPECT_FALSE(form->CloseQuery());
    EXPECT_EQ(saveDialogCalls.size(), 1u);
    EXPECT_TRUE(form->textControl->Modified());
}

TEST_F(EditorWindowTest, ClosingRenumbersTheWindowsAbove) {
    QMdiArea area;
    area.addSubWindow(form);
    form->ShowNewWindowPanels(2);
    form->show();
    EXPECT_TRUE(form->close());
    // The frame is told the number of the window that closed, so that those above it can move
    // down.
    EXPECT_EQ(frame.renumbered, std::vector<int>{2});

    NewForm();
    area.addSubWindow(form);
    form->show();
    // The text has to be modified, or the close would go through without a question to cancel.
    Type("x");
    dialogs.AnswerBox(MsgResult::Cancel);
    EXPECT_FALSE(form->close());
    EXPECT_FALSE(form.isNull());
    // The list still holds just the first window's number: a refused close renumbers nothing.
    EXPECT_EQ(frame.renumbered, std::vector<int>{2});
}

TEST_F(EditorWindowTest, AutoBackupTogglesWithItsCheckMark) {
    Probe(form).ToggleAutoBackup();
    // The switch lives in the session and the check mark in the window's own action, so a toggle
    // has to change both.
    EXPECT_TRUE(session.AutoBackup);
    EXPECT_TRUE(Probe(form).autoBackupAction()->isChecked());
    Probe(form).ToggleAutoBackup();
    EXPECT_FALSE(session.AutoBackup);
    EXPECT_FALSE(Probe(form).autoBackupAction()->isChecked());
}

TEST_F(EditorWindowTest, LineAndColumnShowTheMovingEndOfASelection) {
    // Offsets count into "abcdef", CR, LF, "xyz": CR is 6, LF is 7 and x is 8. With a mark, the
    // end that is not the mark is shown: 0 to 3 with mark 0 shows offset 3, column 4, and 1 to 4
    // with mark 4 shows offset 1, column 2. A mark of -1 means none, and the start is shown.
    struct Case {
        int anchor, caret, caretMark;
        const char* shown;
    } cases[] = {
        {3, 3, -1, " 1 : 4"},                        // caret after three letters
        {0, 3, 0, " 1 : 4"},                         // grown to the right from the mark: its end
        {4, 1, 4, " 1 : 2"},                         // grown to the left: its start
        {8, 10, -1, " 2 : 1"},                       // no mark: the start
        {8, 11, 8, " 2 : 4"},  {7, 7, -1, " 1 : 8"}, // between CR and LF
    };
    Type("abcdef\r\nxyz");
    for (const auto& c : cases) {
        form->textControl->SetSelection(c.anchor, c.caret);
        form->Keys().caretMark = c.caretMark;
        Probe(form).RefreshLineColumn();
        EXPECT_EQ(Panel(Probe(form).statusBar()->lineColumn), c.shown)
            << c.anchor << "," << c.caret;
        // A refresh uses the mark up, so it holds for one showing and has to be set again for the
        // next.
        EXPECT_EQ(form->Keys().caretMark, -1);
    }
}

TEST_F(EditorWindowTest, TypedKeysShowTheirLineAndColumnInAPanelThatStaysInPlace) {
    // The rounds build on one another. After "abc", Enter and "de", Up keeps the column and lands
    // on 1 : 3; End goes to 1 : 4, Backspace leaves "ab" at 1 : 3, and Ctrl+End returns to the end
    // of "de" at 2 : 3.
    struct Case {
        const char* keys;
        const char* shown;
    } cases[] = {
        {"abc", " 1 : 4"},   {"{Enter}", " 2 : 1"},     {"de", " 2 : 3"},      {"{Up}", " 1 : 3"},
        {"{End}", " 1 : 4"}, {"{Backspace}", " 1 : 3"}, {"{C-End}", " 2 : 3"},
    };
    // Types nothing, but runs before the place is recorded, so that whatever the helper does to
    // the window is not mistaken for the panel moving.
    test::TypeKeys(form->textControl, {});
    StatusPanel* panel = Probe(form).statusBar()->lineColumn;
    const QRect place = panel->geometry();
    EXPECT_EQ(place.height(), StatusBar::kHeight);
    for (const auto& c : cases) {
        test::TypeKeys(form->textControl, QString::fromLatin1(c.keys));
        EXPECT_EQ(Panel(panel), c.shown) << c.keys;
        EXPECT_EQ(panel->geometry(), place) << c.keys;
    }
    // On the screen the panel's background is the bar's: inside its bevel, past the text,
    // as inside the bevel of the bar's last field.
    QWidget* top = form->window();
    // The picture is taken from the screen, not from the widget alone, so it shows what the parent
    // and its children look like together.
    const QImage shown = top->screen()->grabWindow(top->winId()).toImage();
    const auto pixel = [&](QWidget* w) {
        // Five pixels in from the right edge at half height, translated into the top window's
        // coordinates, because the picture covers that whole window.
        return shown.pixel(w->mapTo(top, QPoint(w->width() - 5, w->height() / 2)));
    };
    EXPECT_EQ(pixel(panel), pixel(Probe(form).statusBar()->boilerplates->parentWidget()));
}

TEST_F(EditorWindowTest, ReleasingShiftOrCtrlAloneLeavesTheLinePanel) {
    Type("abc");
    // The appended text has moved the caret to column 4 while the panel still says 1 : 1. That
    // stale caption shows whether a key release refreshed it.
    form->OnKeyUp(vk::Shift, ssShift);
    form->OnKeyUp(vk::Control, ssCtrl);
    EXPECT_EQ(Panel(Probe(form).statusBar()->lineColumn), " 1 : 1");
    // The release of C, two after A, is an ordinary key and does refresh the panel.
    form->OnKeyUp(vk::LetterA + 2, 0);
    EXPECT_EQ(Panel(Probe(form).statusBar()->lineColumn), " 1 : 4");
}

TEST_F(EditorWindowTest, ActivationRefreshesThePanelsAndSwitchesDangerOff) {
    Write(Path("act.txt"), "x");
    form->Open(Path("act.txt"));
    // Three digits don't fit this panel's two places: a tab width of 100 shows as " Tab: 10".
    settings.Tabs = 100;
    session.OverwriteMode = true;
    settings.WrdWrapOn = true;
    settings.LineEndColumn = 72;
    session.DirtySpaces = true;
    session.AutoBackup = true;
    // Comes after Open, which switches danger mode off itself; the two checks below make sure it
    // was really on before the activation.
    form->ToggleDanger();
    EXPECT_TRUE(session.DangerMode);
    EXPECT_TRUE(Probe(form).dangerAction()->isChecked());
    form->SetWindowNumber(4);
    // The settings and session were changed behind the window's back, so the captions and check
    // marks below come from this one call.
    form->OnActivated();
    EXPECT_EQ(Panel(Probe(form).statusBar()->windowNumber), "  W #: 4");
    EXPECT_EQ(Panel(Probe(form).statusBar()->tabs), " Tab: 10");
    EXPECT_EQ(Panel(Probe(form).statusBar()->insertMode), " OVR");
    EXPECT_EQ(Panel(Probe(form).statusBar()->wordWrap), " WW: 72");
    EXPECT_EQ(Panel(Probe(form).statusBar()->dirtySpaces), " DS: ON");
    EXPECT_FALSE(session.DangerMode);
    EXPECT_FALSE(Probe(form).dangerAction()->isChecked());
    EXPECT_TRUE(Probe(form).autoBackupAction()->isChecked());
    EXPECT_TRUE(Probe(form).wordWrapAction()->isChecked());
    EXPECT_TRUE(Probe(form).dirtySpacesAction()->isChecked());
}

TEST_F(EditorWindowTest, BecomingTheActiveSubWindowActivates) {
    QMdiArea area;
    area.addSubWindow(form);
    area.show();
    // Serves as a witness: activation switches it off, so finding it off proves that the signal
    // reached the window.
    session.DangerMode = true;
    // Makes sure the window isn't the active one already, since choosing the active window again
    // would be no change and would activate nothing.
    area.setActiveSubWindow(nullptr);
    area.setActiveSubWindow(form);
    EXPECT_FALSE(session.DangerMode);
}

TEST_F(EditorWindowTest, InsertModePanelTogglesLikeTheInsertKey) {
    Probe(form).OnInsertModeClicked();
    EXPECT_TRUE(session.OverwriteMode);
    EXPECT_EQ(Panel(Probe(form).statusBar()->insertMode), " OVR");
    Probe(form).OnInsertModeClicked();
    EXPECT_FALSE(session.OverwriteMode);
    EXPECT_EQ(Panel(Probe(form).statusBar()->insertMode), " INS");
}

TEST_F(EditorWindowTest, WindowNumberPanelAsksForThePreviousWindow) {
    // A real click on the panel, so the wiring from the panel to the frame is tested too.
    QTest::mouseClick(Probe(form).statusBar()->windowNumber, Qt::LeftButton);
    EXPECT_EQ(frame.previous, 1);
}

TEST_F(EditorWindowTest, WordWrapTogglesWithItsPanel) {
    // Unlike the tab width, a wrap column of three digits is shown in full. With wrapping off the
    // panel says OFF, though the column stays set.
    settings.LineEndColumn = 123;
    form->ToggleWordWrap();
    EXPECT_TRUE(settings.WrdWrapOn);
    EXPECT_TRUE(Probe(form).wordWrapAction()->isChecked());
    EXPECT_EQ(Panel(Probe(form).statusBar()->wordWrap), " WW: 123");
    form->ToggleWordWrap();
    EXPECT_EQ(Panel(Probe(form).statusBar()->wordWrap), " WW: OFF");
}

// The markup in colour follows the switch of the document's kind: on at first for a page
// or an RTF document, off for any other file; the name a document is saved under, an
// activation after another window flipped the switch, and the item itself bring the check
// mark and the text control up to it.
TEST_F(EditorWindowTest, ColourMarkupFollowsTheSwitchOfTheDocumentsKind) {
    QAction* item = Probe(form).colourMarkupAction();
    ASSERT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked()) << "untitled: another file";
    EXPECT_FALSE(form->textControl->MarkupColours());

    Write(Path("page.htm"), "<p>x</p>");
    form->Open(Path("page.htm"));
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(form->textControl->MarkupColours());

    // The open document is a page, so this flips the markup files' switch and leaves the one for
    // other files as it was.
    Probe(form).ToggleMarkupColours();
    EXPECT_FALSE(settings.ColourMarkupFiles);
    EXPECT_FALSE(settings.ColourOtherFiles);
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(form->textControl->MarkupColours());

    // Saving under a .txt name moves the document to the other kind, so the next toggle flips the
    // other switch.
    savePicks.push_back(Path("notes.txt"));
    form->SaveAs();
    Probe(form).ToggleMarkupColours();
    EXPECT_TRUE(settings.ColourOtherFiles);
    EXPECT_FALSE(settings.ColourMarkupFiles);
    EXPECT_TRUE(form->textControl->MarkupColours());

    // An RTF document shares its switch with pages. That one was turned off above, so the colours
    // go although the other files' switch is on.
    savePicks.push_back(Path("help.rtf"));
    form->SaveAs();
    EXPECT_FALSE(item->isChecked()) << "the markup files' switch, still off";
    EXPECT_FALSE(form->textControl->MarkupColours());

    // Writing the setting doesn't reach this window by itself; it catches up when it is activated.
    settings.ColourMarkupFiles = true; // as another window's item leaves it
    form->OnActivated();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(form->textControl->MarkupColours());
}

TEST_F(EditorWindowTest, DirtySpacesShowsInItsPanel) {
    // The panel and the check mark follow at once, without an activation.
    form->ToggleDirtySpaces();
    EXPECT_TRUE(session.DirtySpaces);
    EXPECT_TRUE(Probe(form).dirtySpacesAction()->isChecked());
    EXPECT_EQ(Panel(Probe(form).statusBar()->dirtySpaces), " DS: ON");
}

// " LF" stands in a panel of its own after the last one, for a file written with LF
// only; a CR LF file, a mixed one and a new window show no such panel.
TEST_F(EditorWindowTest, TheLineEndsPanelShowsLfOnlyForAnLfFile) {
    struct Case {
        const char* what;
        std::string bytes; // empty: a new window
        bool lf;
    } cases[] = {
        {"new window", "", false},
        {"LF file", "one\ntwo\n", true},
        {"CR LF file", "one\r\ntwo\r\n", false},
        {"mixed file", "one\ntwo\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // NewForm would overwrite the pointer, so the window left over from before is deleted
        // first. After a round whose area has destroyed it the pointer is null already.
        delete form.data();
        NewForm();
        QMdiArea area;
        // Wide enough for the extra panel to lie wholly inside the bar, as checked below.
        area.resize(900, 400);
        area.addSubWindow(form);
        area.show();
        if (c.bytes.empty()) {
            form->ShowNewWindowPanels(1);
            form->show();
        } else {
            Write(Path("f.txt"), c.bytes);
            ASSERT_EQ(form->Open(Path("f.txt")), OpenOutcome::Opened);
        }
        // Lets pending layout and show events run, since visibility and positions are read next.
        QCoreApplication::processEvents();
        StatusBar* bar = Probe(form).statusBar();
        EXPECT_EQ(bar->lineEnds->isVisible(), c.lf);
        // Here the area still holds the window and destroys it on leaving the round, which clears
        // the pointer.
        if (!c.lf) continue;
        EXPECT_EQ(Panel(bar->lineEnds), " LF");
        // QRect::right() is the last pixel inside the rectangle, so the neighbour begins one
        // further on.
        EXPECT_EQ(bar->lineEnds->x(), bar->rest->geometry().right() + 1)
            << "right after the last panel";
        EXPECT_LE(bar->lineEnds->geometry().right(), bar->width())
            << "inside the bar of a wide window";
        // Takes the window back from the area, so it outlives this round and is deleted at the
        // start of the next one or in TearDown.
        area.removeSubWindow(form);
    }
}

// A file that does not look like text is asked about first; No opens nothing and the
// window goes, Yes opens it as any file.
TEST_F(EditorWindowTest, AFileThatIsNoTextIsAskedAboutBeforeItOpens) {
    // The length is given because the bytes contain a zero, where the string would otherwise end:
    // six letters and digits, the zero and one more byte make 8.
    Write(Path("image.bin"), std::string("GIF89a\0\x01", 8));
    dialogs.AnswerBox(MsgResult::No);
    EXPECT_EQ(form->Open(Path("image.bin")), OpenOutcome::Declined);
    EXPECT_EQ(dialogs.Boxes(),
              (std::vector<testing::ShownBox>{
                  {"image.bin does not look like text: saving it will change its bytes. Open it?",
                   MsgKind::Confirmation, mbYes | mbNo, "Open File", true}}));
    // Declining is not a failed load, so no other file is asked for; the window just goes, again
    // by a deferred delete.
    EXPECT_EQ(frame.reprompts, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());

    NewForm();
    dialogs.AnswerBox(MsgResult::Yes);
    EXPECT_EQ(form->Open(Path("image.bin")), OpenOutcome::Opened);
    // The zero byte and what follows it reach the control, so the text is not cut off at the zero.
    EXPECT_EQ(form->textControl->GetTextBuffer(), std::string("GIF89a\0\x01", 8));
    // One question from each of the two openings; the list was not cleared in between.
    EXPECT_EQ(dialogs.Boxes().size(), 2u);
}

TEST_F(EditorWindowTest, F1ShowsTheKeyboardMapAndShiftF1TheContentsThenTheSearch) {
    test::TypeKeys(form->textControl, QStringLiteral("{F1}"));
    EXPECT_EQ(help.requests, (std::vector<std::string>{"topic:jump table"}));
    help.requests.clear();
    test::TypeKeys(form->textControl, QStringLiteral("{S-F1}"));
    // One key press makes two requests, and their order matters: the contents first, then the
    // search with nothing filled in.
    EXPECT_EQ(help.requests, (std::vector<std::string>{"contents", "search:"}));
    help.requests.clear();
    // Ctrl+F1 asks for the same topic as F1 alone.
    test::TypeKeys(form->textControl, QStringLiteral("{C-F1}"));
    EXPECT_EQ(help.requests, (std::vector<std::string>{"topic:jump table"}));
}

} // namespace
} // namespace quillbox
