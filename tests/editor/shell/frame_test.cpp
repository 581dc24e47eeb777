// SPDX-License-Identifier: GPL-3.0-or-later
// The frame's rules without a window: a view that makes recording documents, scripted
// dialogs and a settings file in a folder of the test's own.
#include "editor/shell/frame.h"

#include "editor/core/frame_commands.h"
#include "tests/editor/support/scripted_dialogs.h"
#include "tests/editor/support/stopped_run.h"
#include "tests/support/child_with_alarm.h"
#include "tests/support/temp_dir.h"
#include "win_services/profile_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <memory>
#include <mutex>
#include <numeric>

namespace quillbox {
namespace {

// One editor window: a document over a view that keeps what it was shown.
struct FakeEditor final : DocumentView {
    // The document is the first member, so it receives this view before text and the flags exist.
    // Its constructor must therefore not call back into the view.
    FakeEditor(Session& session, DialogService& dialogs, FrameCommands& frame, RescueStore& rescue)
        : document(*this, session, dialogs, frame, rescue) {}
    void Reveal() override { shown = true; }
    void ShowLoaded(const std::string& t, const std::string&, int) override { text = t; }
    void ShowReloaded(const std::string& t) override { text = t; }
    std::string Text() const override { return text; }
    bool Modified() const override { return modified; }
    void SetModified(bool m) override { modified = m; }
    std::string Caption() const override { return "x"; }
    void SetCaption(const std::string&) override {}
    // Gives no name, so a save that has to ask for one gets none.
    std::optional<std::string> AskSaveName(const std::string&, int) override {
        return std::nullopt;
    }
    // Closing and discarding only mark the editor. The object stays in the frame view's list, so a
    // test can still look at it, and Documents() leaves it out.
    void Close() override { gone = true; }
    void Discard() override { gone = true; }

    Document document;
    std::string text;
    bool modified = false, gone = false, shown = false;
};

class FakeFrameView final : public FrameView, public FrameCommands {
public:
    explicit FakeFrameView(testing::ScriptedDialogs& dialogs) : dialogs_(dialogs) {}
    // Set by MakeFrame once the Frame exists, because the Frame itself is built with this view.
    // CreateEditor and the forwarded commands use it unchecked.
    Frame* frame = nullptr;

    // FrameView.
    Document& CreateEditor() override {
        // Editors are held by pointer because Document addresses are handed out; they must not
        // move when the vector grows.
        editors.push_back(std::make_unique<FakeEditor>(frame->CurrentSession(), dialogs_, *this,
                                                       frame->Rescue()));
        return editors.back()->document;
    }
    std::vector<Document*> Documents() const override {
        std::vector<Document*> open;
        // The close query relies on this order: the window opened last is asked first.
        for (auto it = editors.rbegin(); it != editors.rend(); ++it) // the newest in front
            if (!(*it)->gone) open.push_back(&(*it)->document);
        return open;
    }
    // Only records the call; the order that Documents() gives does not change.
    void Activate(Document& document) override { activated.push_back(&document); }
    std::optional<OpenDialogResult> RunOpenDialog(const OpenDialogState& state) override {
        dialogRuns.push_back(state);
        // Each entry of picks answers one run of the dialog. When none is left the dialog counts
        // as cancelled, which also ends the asking again after a failed pick.
        if (picks.empty()) return std::nullopt;
        OpenDialogResult r{picks.front(), state.filterIndex};
        picks.pop_front();
        return r;
    }
    FrameBounds Bounds() const override { return bounds; }
    void SetBounds(const FrameBounds& b) override { bounds = b; }
    void ShowLater(const MessageRequest& request) override {
        const std::lock_guard lock(laterMutex);
        later.push_back(request.text);
    }

    // FrameCommands, as the documents reach the frame.
    void NewChild() override {}
    void NewChildHolding(const std::string&) override {}
    void OpenChild() override {}
    void Exit() override {}
    // This and the next two go to the real Frame, so a document that fails to load or closes gets
    // the frame's own behaviour and not a scripted one.
    std::optional<std::string> RePromptOpen() override { return frame->RePromptOpen(); }
    int EditorCount() const override { return frame->EditorCount(); }
    void RenumberAbove(int n) override { frame->RenumberAbove(n); }
    void ActivatePreviousChild() override {}
    void ShowError(const std::string&) override {}

    std::vector<std::unique_ptr<FakeEditor>> editors;
    std::deque<std::vector<std::string>> picks;
    std::vector<OpenDialogState> dialogRuns;
    std::vector<Document*> activated;
    FrameBounds bounds;
    std::mutex laterMutex; // guards later: the boxes asked for from any thread
    std::vector<std::string> later;

private:
    testing::ScriptedDialogs& dialogs_;
};

class FrameLogicTest : public ::testing::Test {
protected:
    // Can be called again in one test to start a fresh run on the same folder. The editors made
    // before were given references to the old frame's session and rescue store, so tests that loop
    // clear view.editors before the next call.
    Frame& MakeFrame(std::vector<std::string> parameters = {}) {
        frame = std::make_unique<Frame>(
            FrameOptions{temp / "QUILLBOX.SET", temp / "rescue", std::move(parameters)}, view,
            dialogs);
        view.frame = frame.get();
        return *frame;
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        testsupport::WriteFile(temp / name, bytes);
        return temp / name;
    }

    testsupport::TempDir temp;
    // Has to come before view, which is built with a reference to it.
    testing::ScriptedDialogs dialogs;
    FakeFrameView view{dialogs};
    std::unique_ptr<Frame> frame;
};

TEST_F(FrameLogicTest, TheFirstActivationLoadsTheSettingsAndOpensAPatternOnce) {
    Write("QUILLBOX.SET", "[Quillbox]\r\nTabs=4\r\n[Location]\r\nTop=9\r\n");
    const std::string a = Write("a.txt", "A"), b = Write("b.txt", "B");
    Write("big.txt", std::string(32759, 'x'));
    // The pattern reaches the frame unexpanded and matches all three files, the one too large
    // included.
    Frame& f = MakeFrame({temp / "*.txt"});
    ASSERT_TRUE(f.FirstActivationPending());
    f.FirstActivation();
    EXPECT_FALSE(f.FirstActivationPending());
    EXPECT_EQ(f.CurrentSettings().Tabs, 4);
    EXPECT_EQ(view.bounds.Top, 9);
    // The file too large is reported and its window discarded; no dialog asks again.
    EXPECT_EQ(f.EditorCount(), 2);
    EXPECT_EQ(dialogs.Boxes().size(), 1u);
    EXPECT_TRUE(view.dialogRuns.empty());
    // The newest name comes first, so files opened as a, b are listed as b, a. The failed file of
    // a pattern leaves no entry.
    EXPECT_EQ(f.CurrentSettings().OpenHistory, (std::vector<std::string>{b, a}));
    f.FirstActivation(); // only the first one does anything
    EXPECT_EQ(f.EditorCount(), 2);
}

TEST_F(FrameLogicTest, ARelativeCommandLineNameEntersTheHistoryInFull) {
    const std::string a = Write("a.txt", "A"), b = Write("b.txt", "B");
    struct Case {
        const char* parameter;
        std::vector<std::string> history;
    };
    // Both the plain name and the pattern must give full paths, since a relative one would mean
    // another file once the current folder changes.
    for (const Case& c : {Case{"a.txt", {a}}, Case{"*.txt", {b, a}}}) {
        SCOPED_TRACE(c.parameter);
        // The current folder belongs to the whole process, so it is put back before anything is
        // checked. The switch comes before MakeFrame, so the frame is built and activated in the
        // same folder.
        const std::filesystem::path before = std::filesystem::current_path();
        std::filesystem::current_path(temp.Path());
        Frame& f = MakeFrame({c.parameter});
        f.FirstActivation();
        std::filesystem::current_path(before);
        EXPECT_EQ(f.CurrentSettings().OpenHistory, c.history);
        // Drops the editors tied to this frame before the next round replaces it.
        view.editors.clear();
    }
}

// Each name of the command line opens as a lone name would, in a window of its own, in the
// order given: a pattern opens its matches there, a name of no file is passed over.
TEST_F(FrameLogicTest, EveryNameOnTheCommandLineOpensInTheOrderGiven) {
    const std::string one = Write("one.txt", "1"), two = Write("two.txt", "2");
    const std::string ch1 = Write("ch1.txt", "c1"), ch2 = Write("ch2.txt", "c2");
    const std::string missing = temp / "missing.txt";
    struct Case {
        std::vector<std::string> parameters, opened;
    } cases[] = {
        {{one, two}, {one, two}},
        {{two, one}, {two, one}},
        {{missing, one}, {one}},
        {{one, temp / "ch?.txt", two}, {one, ch1, ch2, two}},
        {{temp / "*.none", two, temp / "ch?.txt"}, {two, ch1, ch2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.parameters));
        view.editors.clear();
        Frame& f = MakeFrame(c.parameters);
        f.FirstActivation();
        std::vector<std::string> opened;
        std::vector<int> numbers;
        // Goes over each editor made, closed ones too, so the comparison also shows that a name of
        // no file never got a window.
        for (const auto& e : view.editors) {
            opened.push_back(e->document.FileName());
            numbers.push_back(e->document.WindowNumber());
        }
        EXPECT_EQ(opened, c.opened);
        std::vector<int> inOrder(c.opened.size());
        // Window numbers run from 1 without gaps, so three opened files give 1, 2, 3 even when a
        // name was passed over.
        std::iota(inOrder.begin(), inOrder.end(), 1);
        EXPECT_EQ(numbers, inOrder);
        // The history is the opening order reversed: one, ch1, ch2, two is listed as two, ch2,
        // ch1, one.
        EXPECT_EQ(f.CurrentSettings().OpenHistory,
                  std::vector<std::string>(c.opened.rbegin(), c.opened.rend()));
    }
    EXPECT_TRUE(dialogs.Boxes().empty());
    EXPECT_TRUE(view.dialogRuns.empty());
}

// A name whose file cannot be loaded asks again, as a lone name does; the names after it
// still open.
TEST_F(FrameLogicTest, ACommandLineNameThatFailsAsksAgainAndTheNextStillOpens) {
    const std::string big = Write("big.txt", std::string(32759, 'x'));
    const std::string one = Write("one.txt", "1");
    Frame& f = MakeFrame({big, one});
    f.FirstActivation(); // the open dialog, run again after the failure, is cancelled
    EXPECT_EQ(dialogs.Boxes().size(), 1u);
    // One run for the name that failed. No picks are queued, so it is cancelled and the frame goes
    // on with the next name.
    EXPECT_EQ(view.dialogRuns.size(), 1u);
    ASSERT_EQ(f.EditorCount(), 1);
    EXPECT_EQ(view.editors.back()->document.FileName(), one);
    // The name given up enters the history, as a lone name's does.
    EXPECT_EQ(f.CurrentSettings().OpenHistory, (std::vector<std::string>{one, big}));
}

TEST_F(FrameLogicTest, TheFirstActivationOffersBackWhatAStoppedRunLeft) {
    const std::string cut = Write("cut.txt", "half");
    testsupport::LeaveStoppedRun(temp / "rescue",
                                 {{RescueKind::Save, cut, "whole", "new"},
                                  {RescueKind::Unsaved, temp / "draft.txt", "typed", ""}});
    // Queued before the activation, because the checklist is shown and answered inside
    // FirstActivation. Both entries are ticked.
    dialogs.AnswerChecklist(MsgResult::Yes, {true, true});
    Frame& f = MakeFrame();
    f.FirstActivation();
    EXPECT_TRUE(dialogs.Boxes().empty());
    ASSERT_EQ(dialogs.Checklists().size(), 1u);
    EXPECT_EQ(dialogs.Checklists()[0].caption, "Recover Files");
    // The interrupted save is repaired on disk and gets no window; only the unsaved draft opens
    // one, which is why the count below is 1.
    EXPECT_EQ(testsupport::ReadFile(cut), "whole");
    ASSERT_EQ(f.EditorCount(), 1);
    EXPECT_EQ(view.editors[0]->text, "typed");
    // The recovered text counts as modified, so closing the window asks before it is lost.
    EXPECT_TRUE(view.editors[0]->modified);
    EXPECT_EQ(view.editors[0]->document.FileName(), temp / "draft.txt");
}

// A file that is no text and the answer No: no window and no history, whether it was
// picked alone, among several, or named on the command line.
TEST_F(FrameLogicTest, AFileThatIsNoTextAndTheAnswerNoOpensNothing) {
    // The literal is split because a hex escape takes in the hex digits that follow, and E and F
    // are such digits. The length 6 is given because the text holds null characters, where a plain
    // conversion would stop.
    const std::string binary = Write("prog.bin", std::string("\x7F"
                                                             "ELF\0\0",
                                                             6));
    const std::string text = Write("a.txt", "A");
    struct Case {
        const char* how;
        std::vector<std::string> picks, parameters;
        std::vector<std::string> history;
    } cases[] = {
        {"a single pick", {binary}, {}, {}},
        {"among several picks", {binary, text}, {}, {text}},
        {"on the command line", {}, {binary}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        view.editors.clear();
        // The answer must be waiting before the frame runs, since the command line case asks its
        // question during FirstActivation.
        dialogs.AnswerBox(MsgResult::No);
        Frame& f = MakeFrame(c.parameters);
        f.FirstActivation();
        if (!c.picks.empty()) {
            view.picks.push_back(c.picks);
            f.OpenChild();
        }
        // Each opened file gives one window and one history entry, so the size of the history is
        // also the expected count.
        EXPECT_EQ(f.EditorCount(), int(c.history.size()));
        EXPECT_EQ(f.CurrentSettings().OpenHistory, c.history);
        // A window is made before the file is looked at. On No it is given up without having been
        // revealed.
        EXPECT_FALSE(view.editors.front()->shown);
        EXPECT_EQ(dialogs.Boxes().back().text.rfind("prog.bin does not look like text", 0), 0u);
    }
}

TEST_F(FrameLogicTest, SeveralPicksOpenEachAndSkipTheFailures) {
    const std::string a = Write("a.rtf", "A"), c = Write("c.htm", "C");
    Frame& f = MakeFrame();
    view.picks.push_back({a, temp / "missing.txt", c});
    f.OpenChild();
    EXPECT_EQ(f.EditorCount(), 2);
    EXPECT_EQ(f.CurrentSettings().OpenHistory, (std::vector<std::string>{c, a}));
    EXPECT_EQ(f.CurrentSession().FilterIndex, 6); // the last file opened: *.htm
    // A failure among several picks does not run the dialog again, unlike that of a single pick.
    EXPECT_EQ(view.dialogRuns.size(), 1u);
    ASSERT_EQ(view.editors.size(), 3u);
    EXPECT_FALSE(view.editors[1]->shown); // the window of the missing file never showed
    EXPECT_TRUE(view.editors[2]->shown);
}

TEST_F(FrameLogicTest, AFileAlreadyOpenActivatesItsWindowByItsRealPath) {
    const std::string a = Write("a.txt", "A"), b = Write("b.txt", "B");
    // The folder must exist, or the path dir/../a.txt could not be resolved.
    ASSERT_EQ(::mkdir((temp / "dir").c_str(), 0700), 0);
    ASSERT_EQ(::symlink(a.c_str(), (temp / "link.txt").c_str()), 0);
    struct Case {
        const char* how;
        std::string second;
        bool byDialog;
    } const cases[] = {
        {"the same name", a, false},
        {"a symlink", temp / "link.txt", false},
        {"dir/..", temp / "dir/../a.txt", false},
        {"the same name, picked", a, true},
        {"a symlink, picked", temp / "link.txt", true},
        {"dir/.., among several picks", temp / "dir/../a.txt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        view.editors.clear();
        view.activated.clear();
        Frame& f = MakeFrame();
        // Opening b second puts a behind it, so the frame has to bring a forward and cannot just
        // leave the front window as it is.
        f.OpenNamedFile(a);
        f.OpenNamedFile(b);
        if (c.byDialog) {
            // The case with several picks adds b, which is open as well. Both picks then lead to
            // existing windows, and a, picked last, is activated last.
            view.picks.push_back(std::string(c.how).find("several") != std::string::npos
                                     ? std::vector<std::string>{b, c.second}
                                     : std::vector<std::string>{c.second});
            f.OpenChild();
        } else {
            f.OpenNamedFile(c.second);
        }
        EXPECT_EQ(f.EditorCount(), 2);
        ASSERT_FALSE(view.activated.empty());
        EXPECT_EQ(view.activated.back(), &view.editors[0]->document);
        // The history keeps the name as it was given, such as the link's, although the window was
        // found by the real path.
        EXPECT_EQ(f.CurrentSettings().OpenHistory.front(), c.second);
        EXPECT_EQ(f.OpenFileDialog().history, f.CurrentSettings().OpenHistory);
    }
}

TEST_F(FrameLogicTest, ASinglePickThatFailsAsksAgainAndKeepsTheLastPick) {
    const std::string good = Write("good.pas", "fine");
    Frame& f = MakeFrame();
    f.CurrentSession().FilterIndex = 3;
    // Each push is the answer to one run: the first run picks the missing file, the second the
    // good one.
    view.picks.push_back({temp / "missing.txt"});
    view.picks.push_back({good});
    f.OpenChild();
    ASSERT_EQ(view.dialogRuns.size(), 2u);
    EXPECT_EQ(view.dialogRuns[0].filterIndex, 3);
    EXPECT_EQ(f.EditorCount(), 1);
    EXPECT_EQ(view.editors.back()->text, "fine");
    // The failed pick leaves no entry, whereas a failed name from the command line does.
    EXPECT_EQ(f.CurrentSettings().OpenHistory, std::vector<std::string>{good});
    EXPECT_EQ(f.CurrentSession().FilterIndex, 8);
}

// A pipe picked in the open dialog is refused as a folder is, and the dialog asks again;
// nothing waits for a writer. The open runs in a child that an alarm ends.
TEST_F(FrameLogicTest, APipePickedInTheOpenDialogIsRefusedWithoutWaiting) {
    const std::string pipe = temp / "pipe.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opening a pipe for reading can block until something writes to it, so a hang would stop the
    // whole test program. What the child does to the fixture stays in the child, hence the checks
    // are made there and come back as one result.
    EXPECT_EQ(testsupport::RunInChildWithAlarm([&] {
                  Frame& f = MakeFrame();
                  view.picks.push_back({pipe});
                  f.OpenChild();
                  return dialogs.Boxes().size() == 1 &&
                         dialogs.Boxes()[0].text == "Can't open " + pipe &&
                         view.dialogRuns.size() == 2 && f.EditorCount() == 0;
              }),
              testsupport::ChildEnd::Passed);
}

// A settings file too large to read is named in a box; the run keeps the defaults and
// never writes that file, even once it has become small enough meanwhile.
TEST_F(FrameLogicTest, ASettingsFileTooLargeIsSaidSoAndLeftAsItIsThatRun) {
    // The Tabs line stands at the very start, so a reader that took in only the beginning of the
    // file would give 4. The expected 8 below shows that no part of it is used.
    const std::string big = "[Quillbox]\r\nTabs=4\r\n" + std::string(1 << 20, ';');
    const std::string path = Write("QUILLBOX.SET", big);
    Frame& f = MakeFrame();
    f.FirstActivation();
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    EXPECT_EQ(dialogs.Boxes()[0].text, winsvc::TooLargeText(path));
    EXPECT_EQ(dialogs.Boxes()[0].kind, MsgKind::Warning);
    EXPECT_EQ(f.CurrentSettings().Tabs, 8);
    // A changed setting gives WriteSettings something to save, so the unchanged file shows that it
    // held back.
    f.CurrentSettings().Tabs = 5;
    f.WriteSettings();
    EXPECT_EQ(testsupport::ReadFile(path), big);
    Write("QUILLBOX.SET", "[Quillbox]\r\nTabs=3\r\n"); // cut by the user meanwhile
    // The decision made at loading lasts for this run: Tabs is 5 in memory, yet the file keeps the
    // user's 3.
    f.WriteSettings();
    EXPECT_EQ(testsupport::ReadFile(path), "[Quillbox]\r\nTabs=3\r\n");
}

TEST_F(FrameLogicTest, ClosingAWindowRenumbersThoseAboveIt) {
    Frame& f = MakeFrame();
    for (const char* name : {"1.txt", "2.txt", "3.txt"})
        f.OpenNamedFile(Write(name, name));
    ASSERT_EQ(f.EditorCount(), 3);
    // Marked first, so that Documents() no longer lists the window when its document reports that
    // it has closed.
    view.editors[1]->gone = true; // window 2 closes
    view.editors[1]->document.Closed();
    EXPECT_EQ(view.editors[0]->document.WindowNumber(), 1);
    EXPECT_EQ(view.editors[2]->document.WindowNumber(), 2);
}

TEST_F(FrameLogicTest, TheCloseQueryStopsAtTheFirstRefusal) {
    Frame& f = MakeFrame();
    f.OpenNamedFile(Write("a.txt", "a"));
    f.OpenNamedFile(Write("b.txt", "b"));
    for (auto& e : view.editors)
        e->modified = true;
    dialogs.AnswerBox(MsgResult::Cancel); // the front window (b) refuses
    EXPECT_FALSE(f.CloseQuery());
    // One box means that a was not asked after b had refused.
    EXPECT_EQ(dialogs.Boxes().size(), 1u);
    // The second query starts over with both windows, so it needs two answers.
    dialogs.AnswerBox(MsgResult::No);
    dialogs.AnswerBox(MsgResult::No);
    EXPECT_TRUE(f.CloseQuery());
    f.CurrentSettings().Tabs = 5;
    // Works without a first activation, and here the file is created by the write.
    f.WriteSettings();
    EXPECT_NE(testsupport::ReadFile(temp / "QUILLBOX.SET").find("Tabs=5"), std::string::npos);
}

} // namespace
} // namespace quillbox
