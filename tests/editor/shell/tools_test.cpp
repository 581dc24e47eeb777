// SPDX-License-Identifier: GPL-3.0-or-later
// The Tools menu's commands over scripted dialogs and a recording starter: the Tool Box
// history rules, the repeats, the companions in their terminal window, the accessories,
// HTML Test and Mailer, with their cancels and failures; one use through the system's starter.
#include "editor/shell/tools.h"

#include "editor/shell/system_program_starter.h"
#include "tests/editor/support/recording_starter.h"
#include "tests/editor/support/scripted_dialogs.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace quillbox {

// Runs Tools commands against a scripted user and a starter that records what it is told to run,
// then compares the recorded starts, prompts and boxes with the texts left in Settings and
// Session. A test first queues the answers and failures, then calls the command, because the
// scripted dialogs and the starter consume them during the call. Three parameterised suites take
// their rows from tables; plain fixture tests cover what needs several calls in a row. The last
// test swaps in the system's starter and runs a real script. The PrintTo overloads make
// GoogleTest's failure messages readable.
void PrintTo(const ProgramStart& s, std::ostream* os) {
    *os << "{" << s.file << " [";
    for (const std::string& a : s.arguments)
        *os << "<" << a << ">";
    *os << "] in '" << s.directory << "'}";
}

namespace {

using Strings = std::vector<std::string>;
using testing::RecordingStarter;
using testing::ScriptedDialogs;

// GoogleTest builds a new fixture for each test and each table row, so history, prompts and starts
// begin afresh every time.
class ToolsTest : public ::testing::Test {
protected:
    // Fills the two Tool Box fields as a user would and then runs the use. An empty dir is what
    // the repeats are expected to hand on as well.
    void Use(const std::string& command, const std::string& params, const std::string& dir = "") {
        settings.ToolBox.CommandText = command;
        settings.ToolBox.ParamsText = params;
        tools.UseToolBox(dir);
    }
    // Every failure box is the same kind of box.
    void ExpectFailureBoxes(const Strings& texts) {
        // The whole record is compared, in order, so an extra, missing or swapped box fails too. A
        // test with several failures therefore lists them all in one call.
        std::vector<testing::ShownBox> boxes;
        for (const std::string& text : texts)
            boxes.push_back({text, MsgKind::Error, mbOK, "Unable to Execute", true});
        EXPECT_EQ(dialogs.Boxes(), boxes);
    }
    // Every prompt has plain buttons.
    void ExpectPlainPrompts() {
        // The loop passes when nothing was asked, so callers first assert how many prompts there
        // were.
        for (const testing::ShownPrompt& p : dialogs.Prompts())
            EXPECT_TRUE(p.plainButtons) << p.caption;
    }
    // Puts an executable of that name where Tools looks for the companions. With the recording
    // starter its contents are not run; it has to be there to be found.
    void MakeProgram(const std::string& name) {
        testsupport::WriteFile(folder / name, "#!/bin/sh\n");
        std::filesystem::permissions(folder / name, std::filesystem::perms::owner_all);
    }

    // Stands in for the folder the editor's own programs are in. It is declared ahead of tools,
    // whose constructor call reads its path.
    testsupport::TempDir folder;
    Settings settings;
    Session session;
    ScriptedDialogs dialogs;
    RecordingStarter starter;
    // Members are initialised in the order they are declared, so this one must stay below the
    // objects it is given.
    Tools tools{settings, session, dialogs, starter, folder.Path()};
};

// "&USE" in a row, from the lists as given.
struct HistoryCase {
    // Serves both as the printed row and, through CaseName, as the test's name, so each row needs
    // a different text.
    const char* what;
    Strings commands, params;  // the lists before
    // Each inner list must hold two texts, since the test reads use[0] and use[1] unchecked.
    std::vector<Strings> uses; // command, parameters
    Strings commandsAfter, paramsAfter;
    // What the session should remember for the two repeat commands after the final use.
    std::string last, prev, lastParams, prevParams;
};

// The rows fit one order of steps: a non-empty text goes on top, last and previous are read from
// the first two entries, and then copies of the top are dropped. Using "ed" twice gives {"ed",
// "ed"} for a moment, so both are "ed" although one entry stays. With {"x", "y", "x"} and "y" the
// list is {"y", "x", "y", "x"}, and only the lower "y" goes. Dropping copies first would lose the
// previous "ed".
const HistoryCase kHistoryCases[] = {
    {"same command twice is kept once and is both last and previous",
     {},
     {},
     {{"ed", ""}, {"ed", ""}},
     {"ed"},
     {},
     "ed",
     "ed",
     "",
     ""},
    {"a third command makes the repeated one previous",
     {},
     {},
     {{"ed", ""}, {"ed", ""}, {"vi", ""}},
     {"vi", "ed"},
     {},
     "vi",
     "ed",
     "",
     ""},
    {"empty parameters leave the parameter list as it was",
     {},
     {},
     {{"ed", "-s"}, {"vi", ""}},
     {"vi", "ed"},
     {"-s"},
     "vi",
     "ed",
     "-s",
     ""},
    {"empty command leaves the command list and takes its first entry",
     {"ed", "vi"},
     {},
     {{"", "x"}},
     {"ed", "vi"},
     {"x"},
     "ed",
     "vi",
     "x",
     ""},
    {"only entries equal to the first go",
     {"x", "y", "x"},
     {},
     {{"y", ""}},
     {"y", "x", "x"},
     {},
     "y",
     "x",
     "",
     ""},
    {"an older copy further down goes",
     {"a", "b", "c"},
     {"1", "2"},
     {{"c", "2"}},
     {"c", "a", "b"},
     {"2", "1"},
     "c",
     "a",
     "2",
     "1"},
    {"empty everything", {}, {}, {{"", ""}}, {}, {}, "", "", "", ""},
};

// Without this GoogleTest would print a row as raw bytes.
void PrintTo(const HistoryCase& c, std::ostream* os) {
    *os << c.what;
}

class ToolBoxHistory : public ToolsTest, public ::testing::WithParamInterface<HistoryCase> {};

// Loads the lists, applies the row's uses in turn and checks the end state, not the steps between.
TEST_P(ToolBoxHistory, FollowsTheUseSteps) {
    const HistoryCase& c = GetParam();
    settings.ToolBox.Commands = c.commands;
    settings.ToolBox.Params = c.params;
    for (const Strings& use : c.uses)
        Use(use[0], use[1]);
    EXPECT_EQ(settings.ToolBox.Commands, c.commandsAfter);
    EXPECT_EQ(settings.ToolBox.Params, c.paramsAfter);
    EXPECT_EQ(session.LastToolCommand, c.last);
    EXPECT_EQ(session.PrevToolCommand, c.prev);
    EXPECT_EQ(session.LastToolParams, c.lastParams);
    EXPECT_EQ(session.PrevToolParams, c.prevParams);
    // The fields' texts started, each use.
    ASSERT_EQ(starter.starts.size(), c.uses.size());
    // The started file is the field's text and not the top of the list: in the row with an empty
    // command the start has "" while the session remembers "ed". The size assertion above keeps
    // back() off an empty vector.
    EXPECT_EQ(starter.starts.back().file, c.uses.back()[0]);
}

// GoogleTest allows only letters, digits and underscores in these names, so the sentences go
// through CaseName.
INSTANTIATE_TEST_SUITE_P(Cases, ToolBoxHistory, ::testing::ValuesIn(kHistoryCases),
                         [](const auto& info) { return testsupport::CaseName(info.param.what); });

TEST_F(ToolsTest, UseStartsTheSplitParametersInTheWorkingDirectory) {
    // Quotes of either kind group words and are then removed, while ";" and "$(x)" stay ordinary
    // text, which makes four arguments.
    Use("/usr/bin/grep", R"(-n 'a b' "c;d" $(x))", "/srv/w");
    ASSERT_EQ(starter.starts.size(), 1u);
    EXPECT_EQ(starter.starts[0],
              (ProgramStart{"/usr/bin/grep", {"-n", "a b", "c;d", "$(x)"}, "/srv/w"}));
    EXPECT_TRUE(dialogs.Boxes().empty());
}

// Command and parameters are remembered separately, so a repeat may pair texts that were not used
// together. After the two uses the commands are {"vi", "ed"} and the parameters {"-s one"}, so the
// last use repeats as vi with "-s one", and the one before as ed with none.
TEST_F(ToolsTest, RepeatsStartTheRememberedUsesInTheCurrentDirectory) {
    Use("ed", "-s one", "/srv/w");
    Use("vi", "", "/srv/w"); // the parameter list keeps "-s one" on top
    tools.RepeatLastUse();
    tools.RepeatNext2LastUse();
    ASSERT_EQ(starter.starts.size(), 4u);
    // Indexes 0 and 1 are the uses themselves. The repeats carry an empty directory, not the
    // "/srv/w" of the uses.
    EXPECT_EQ(starter.starts[2], (ProgramStart{"vi", {"-s", "one"}, ""}));
    EXPECT_EQ(starter.starts[3], (ProgramStart{"ed", {}, ""}));
    // Repeating "ed" did not move it to the top, so repeats leave the history alone.
    EXPECT_EQ(settings.ToolBox.Commands, (Strings{"vi", "ed"}));
}

// A use enters the history before its outcome is known, so a failed start or an unreadable
// parameter text can be called up again and corrected.
TEST_F(ToolsTest, FailedStartsAreReportedAndKeepTheHistory) {
    starter.FailNext();
    Use("nothing", "a");
    // Blanks the remembered command, so the repeat's box ends right after "Failed with ".
    session.LastToolCommand = "";
    starter.FailNext();
    tools.RepeatLastUse(); // an empty command is passed on like any other
    Use("ed", "'open");    // an unbalanced quote starts nothing
    ExpectFailureBoxes({"Failed with nothing", "Failed with ",
                        "Failed with ed\nThe parameters have an unbalanced ' quote."});
    // The starter records a start it fails, which accounts for two. The unbalanced quote is caught
    // earlier and does not reach it.
    EXPECT_EQ(starter.starts.size(), 2u);
    EXPECT_EQ(settings.ToolBox.Commands, (Strings{"ed", "nothing"}));
    EXPECT_EQ(settings.ToolBox.Params, (Strings{"'open", "a"}));
}

struct CompanionCase {
    Companion companion;
    const char* programFile; // as built beside the editor
    const char* caption;
    const char* prompt;
    // A pointer to the Settings member that keeps this companion's answer, so one test body can
    // set and read the right field for each row.
    std::string Settings::*remembered;
    const char* failure;
};

// The failure text is fixed for each companion and not built from the file name: the program is
// "foliscan", yet its box speaks of "FS.EXE".
const CompanionCase kCompanions[] = {
    {Companion::TextPager, "sheafer", "File to Split or Join",
     "Path\\Filename:", &Settings::SFParam, "Sheafer.EXE not with QuillBox"},
    {Companion::WordCounter, "tl", "File for Word Count", "Path\\Filename:", &Settings::TLParam,
     "TL.EXE not with QuillBox"},
    {Companion::DirectoryPager, "foliscan", "Directory to Page", "Path\\mask:", &Settings::FSParam,
     "FS.EXE not with QuillBox"},
};

void PrintTo(const CompanionCase& c, std::ostream* os) {
    *os << c.programFile;
}

class Companions : public ToolsTest, public ::testing::WithParamInterface<CompanionCase> {
protected:
    // Returns a reference, so a test can assign the old answer through it as well as read the new
    // one.
    std::string& Remembered() { return settings.*GetParam().remembered; }
    void Run(const std::string& answer) {
        // The answer has to be queued first, as the prompt is shown inside RunCompanion.
        dialogs.AnswerPrompt(answer);
        tools.RunCompanion(GetParam().companion);
    }
};

TEST_P(Companions, AskRememberAndStartInAnXtermThroughTheConsoleStarter) {
    const CompanionCase& c = GetParam();
    MakeProgram(c.programFile);
    MakeProgram("quillbox-console");
    // Both terminals can be found, so the start below also shows that xterm is preferred.
    starter.commands = {{"xterm", "/usr/bin/xterm"}, {"x-terminal-emulator", "/usr/bin/x-te"}};
    Remembered() = "/old/file";
    Run("/home/ann/my book.txt");
    ASSERT_EQ(dialogs.Prompts().size(), 1u);
    EXPECT_EQ(dialogs.Prompts()[0].caption, c.caption);
    EXPECT_EQ(dialogs.Prompts()[0].prompt, c.prompt);
    EXPECT_EQ(dialogs.Prompts()[0].value, "/old/file");
    ExpectPlainPrompts();
    EXPECT_EQ(Remembered(), "/home/ann/my book.txt");
    ASSERT_EQ(starter.starts.size(), 1u);
    // The console starter comes between the terminal and the program, and "--" separates the
    // program from its own arguments. The file name stays one argument despite its space. No frame
    // screen was set, so the geometry has a size but no position.
    EXPECT_EQ(starter.starts[0],
              (ProgramStart{"/usr/bin/xterm",
                            {"-geometry", "80x25", "-e", folder / "quillbox-console",
                             folder / c.programFile, "--", "/home/ann/my book.txt"},
                            ""}));
    EXPECT_TRUE(dialogs.Boxes().empty());
}

// Where the frame's screen is known, the terminal goes over the middle of the frame and
// wholly onto that screen (an xterm of 80 x 25 taken as 500 x 380 pixels).
TEST_F(ToolsTest, TheCompanionsTerminalIsPlacedWhollyOnTheFramesScreen) {
    struct PlaceCase {
        const char* what;
        std::optional<FrameScreen> screen;
        const char* geometry;
    };
    const ScreenArea screen{0, 0, 1024, 768};
    // Each corner is the frame's middle less half the terminal, then held within the screen. The
    // first row gives 112 + 400 - 250 = 262 and 100 + 250 - 190 = 160. The low frame would give
    // 444 down, but 768 - 380 = 388 is the limit. The frame past the edge gives 850 across, held
    // to 1024 - 500 = 524, and -40 down, raised to 0. Below a panel the smallest value is that
    // screen's own top, 30.
    const PlaceCase cases[] = {
        {"over the frame's middle", FrameScreen{{112, 100, 800, 500}, screen}, "80x25+262+160"},
        {"a frame low on the screen", FrameScreen{{0, 500, 1024, 268}, screen}, "80x25+262+388"},
        {"a frame past the right edge", FrameScreen{{900, 0, 400, 300}, screen}, "80x25+524+0"},
        {"a second screen", FrameScreen{{2000, 100, 800, 600}, {1920, 0, 1280, 1024}},
         "80x25+2150+210"},
        {"a screen below a panel", FrameScreen{{0, 0, 300, 200}, {0, 30, 1024, 738}}, "80x25+0+30"},
        {"no screen known", std::nullopt, "80x25"},
    };
    MakeProgram("sheafer");
    starter.commands = {{"xterm", "/usr/bin/xterm"}};
    for (const PlaceCase& c : cases) {
        // The callback refers to the row, which outlives the call made in this turn of the loop;
        // the next turn replaces the callback.
        tools.SetFrameScreen([&c] { return c.screen; });
        // Clearing the record makes index 0 this row's start.
        starter.starts.clear();
        dialogs.AnswerPrompt("book.txt");
        tools.RunCompanion(Companion::TextPager);
        ASSERT_EQ(starter.starts.size(), 1u) << c.what;
        const Strings& arguments = starter.starts[0].arguments;
        // Guards the two reads below, which would otherwise run past a shorter list.
        ASSERT_GE(arguments.size(), 2u) << c.what;
        EXPECT_EQ(arguments[0], "-geometry") << c.what;
        EXPECT_EQ(arguments[1], c.geometry) << c.what;
    }
}

// With neither xterm nor the console starter, the program follows "-e" directly, without
// "-geometry" or "--". An empty answer adds no argument at all, not an empty one.
TEST_P(Companions, OtherTerminalNoStarterAndAnEmptyAnswer) {
    MakeProgram(GetParam().programFile);
    starter.commands = {{"x-terminal-emulator", "/usr/bin/x-te"}};
    Run("");
    ASSERT_EQ(starter.starts.size(), 1u);
    EXPECT_EQ(starter.starts[0],
              (ProgramStart{"/usr/bin/x-te", {"-e", folder / GetParam().programFile}, ""}));
}

// The three causes share one text for each companion, so the box does not tell them apart. The
// answer is stored before any of them is found out.
TEST_P(Companions, FailuresKeepTheAnswer) {
    const CompanionCase& c = GetParam();
    starter.commands = {{"xterm", "/usr/bin/xterm"}};
    Run("one"); // the program is not beside the editor
    MakeProgram(c.programFile);
    starter.commands.clear();
    Run("two"); // no terminal program
    starter.commands = {{"xterm", "/usr/bin/xterm"}};
    starter.FailNext();
    Run("three"); // the start fails
    ExpectFailureBoxes({c.failure, c.failure, c.failure});
    // Only the third run gets as far as the starter.
    EXPECT_EQ(starter.starts.size(), 1u);
    EXPECT_EQ(Remembered(), "three");
    // The second run failed, yet its answer is what the third prompt proposes.
    EXPECT_EQ(dialogs.Prompts()[2].value, "two");
}

// Program and terminal are both in place, so the cancel alone explains why nothing starts.
TEST_P(Companions, CancelDoesNothing) {
    MakeProgram(GetParam().programFile);
    starter.commands = {{"xterm", "/usr/bin/xterm"}};
    Remembered() = "kept";
    dialogs.CancelPrompt();
    tools.RunCompanion(GetParam().companion);
    EXPECT_EQ(Remembered(), "kept");
    EXPECT_TRUE(starter.starts.empty());
    EXPECT_TRUE(dialogs.Boxes().empty());
}

// The program names consist of letters only and can be test names as they are.
INSTANTIATE_TEST_SUITE_P(Each, Companions, ::testing::ValuesIn(kCompanions),
                         [](const auto& info) { return std::string(info.param.programFile); });

TEST_F(ToolsTest, AccessoriesStartWhatThePathHasAndFailWithoutIt) {
    starter.commands = {{"xclipboard", "/usr/bin/xclipboard"}, {"xclock", "/usr/bin/xclock"}};
    tools.ShowClipboard();
    tools.ShowClock();
    EXPECT_EQ(starter.starts, (std::vector<ProgramStart>{{"/usr/bin/xclipboard", {}, ""},
                                                         {"/usr/bin/xclock", {}, ""}}));
    starter.FailNext();
    tools.ShowClock();
    starter.commands.clear();
    tools.ShowClipboard();
    tools.ShowClock();
    // The failed clock start counts as the third. With the commands cleared, the last two calls
    // find no program and start nothing.
    EXPECT_EQ(starter.starts.size(), 3u);
    ExpectFailureBoxes({"Failed with Clock", "Failed with Clipbrd", "Failed with Clock"});
}

struct HtmlCase {
    const char* what;
    // When false, the test passes an empty name and currentFile is not used.
    bool editorActive;
    std::string currentFile;
    std::string proposed;
};

// A current file is proposed when its extension is .htm in either case; otherwise the remembered
// file is. "/web.htm/page" shows that the extension is taken from the file name and not from the
// last dot in the whole path.
const HtmlCase kHtmlCases[] = {
    {"an active page in capitals is proposed as it is", true, "/WEB/PAGE.HTM", "/WEB/PAGE.HTM"},
    {"an active page", true, "/web/page.htm", "/web/page.htm"},
    {"html is not htm", true, "/web/page.html", "/Old/Test.htm"},
    {"a text file", true, "/web/notes.txt", "/Old/Test.htm"},
    {"a dot only in a folder name", true, "/web.htm/page", "/Old/Test.htm"},
    {"no current file", true, "", "/Old/Test.htm"},
    {"no active editor", false, "/web/page.htm", "/Old/Test.htm"},
};

void PrintTo(const HtmlCase& c, std::ostream* os) {
    *os << c.what;
}

class HtmlTest : public ToolsTest, public ::testing::WithParamInterface<HtmlCase> {};

TEST_P(HtmlTest, ProposesTheFileAndStartsTheBrowserInItsFolder) {
    const HtmlCase& c = GetParam();
    settings.Browser = "/opt/web/browse";
    settings.HTMLFile = "/Old/Test.htm";
    // The order matters: the first answer goes to the browser prompt, the second to the file
    // prompt.
    dialogs.AnswerPrompt("/usr/bin/firefox");
    dialogs.AnswerPrompt("/web/my page.htm");
    tools.TestHtml(c.editorActive ? c.currentFile : std::string());
    ASSERT_EQ(dialogs.Prompts().size(), 2u);
    EXPECT_EQ(dialogs.Prompts()[0].caption, "Available Web Browser");
    EXPECT_EQ(dialogs.Prompts()[0].prompt, "Path\\name:");
    EXPECT_EQ(dialogs.Prompts()[0].value, "/opt/web/browse");
    EXPECT_EQ(dialogs.Prompts()[1].caption, ".HTM File to Test");
    EXPECT_EQ(dialogs.Prompts()[1].prompt, "Path\\file:");
    EXPECT_EQ(dialogs.Prompts()[1].value, c.proposed);
    ExpectPlainPrompts();
    EXPECT_EQ(settings.Browser, "/usr/bin/firefox");
    EXPECT_EQ(settings.HTMLFile, "/web/my page.htm");
    // The directory is that of the browser, with its closing slash, and not the page's "/web/".
    // The page's name stays a single argument despite its space.
    EXPECT_EQ(starter.starts,
              (std::vector<ProgramStart>{{"/usr/bin/firefox", {"/web/my page.htm"}, "/usr/bin/"}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, HtmlTest, ::testing::ValuesIn(kHtmlCases),
                         [](const auto& info) { return testsupport::CaseName(info.param.what); });

// The browser's answer is stored only once the file prompt is answered too, so cancelling the
// second prompt also discards "new browser". The prompts add up over both runs: one, then two
// more.
TEST_F(ToolsTest, HtmlTestCancelsKeepNeitherAnswer) {
    settings.Browser = "b";
    settings.HTMLFile = "f";
    dialogs.CancelPrompt();
    tools.TestHtml({});
    EXPECT_EQ(dialogs.Prompts().size(), 1u);
    dialogs.AnswerPrompt("new browser");
    dialogs.CancelPrompt();
    tools.TestHtml({});
    EXPECT_EQ(dialogs.Prompts().size(), 3u);
    EXPECT_EQ(settings.Browser, "b");
    EXPECT_EQ(settings.HTMLFile, "f");
    EXPECT_TRUE(starter.starts.empty());
    EXPECT_TRUE(dialogs.Boxes().empty());
}

TEST_F(ToolsTest, HtmlTestFailureKeepsBothAnswers) {
    starter.FailNext();
    dialogs.AnswerPrompt("firefox");
    dialogs.AnswerPrompt("");
    tools.TestHtml({});
    // An empty file gives no argument, and a browser without a folder gives an empty directory.
    EXPECT_EQ(starter.starts, (std::vector<ProgramStart>{{"firefox", {}, ""}}));
    EXPECT_EQ(settings.Browser, "firefox");
    ExpectFailureBoxes({"Can't run the browser"});
}

TEST_F(ToolsTest, MailerAsksRemembersAndStartsInItsFolder) {
    settings.Mailer = "/old/mail";
    dialogs.AnswerPrompt("/usr/bin/mutt");
    tools.RunMailer();
    ASSERT_EQ(dialogs.Prompts().size(), 1u);
    EXPECT_EQ(dialogs.Prompts()[0].caption, "Available Editor/Sender");
    EXPECT_EQ(dialogs.Prompts()[0].prompt, "Path\\name:");
    EXPECT_EQ(dialogs.Prompts()[0].value, "/old/mail");
    ExpectPlainPrompts();
    EXPECT_EQ(starter.starts, (std::vector<ProgramStart>{{"/usr/bin/mutt", {}, "/usr/bin/"}}));
    // Of the two further runs, the cancelled one adds no start and no box. The failing one adds
    // both, and its answer is remembered all the same.
    dialogs.CancelPrompt();
    tools.RunMailer();
    starter.FailNext();
    dialogs.AnswerPrompt("mail");
    tools.RunMailer();
    EXPECT_EQ(settings.Mailer, "mail");
    EXPECT_EQ(starter.starts.size(), 2u);
    ExpectFailureBoxes({"Can't run the mailer"});
}

// The whole way with the system's starter: a Tool Box use reaches a real program with its
// parameters as plain arguments, in the working folder; a missing program is the box.
TEST_F(ToolsTest, TheSystemStarterRunsTheUseAndReportsAMissingProgram) {
    SystemProgramStarter system;
    // A second Tools over the fixture's settings and dialogs, so the usual box check still works;
    // only the starter differs.
    Tools real{settings, session, dialogs, system, folder.Path()};
    const std::string recorder = folder.Path() + "/record";
    // The script writes under a temporary name and renames it at the end, so a file called "args"
    // is a finished one. The angle brackets show where each argument begins and ends.
    testsupport::WriteFile(recorder, "#!/bin/sh\npwd > args.tmp; for a; do printf '<%s>' \"$a\" "
                                     ">> args.tmp; done; mv args.tmp args\n");
    std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);
    const std::string work = folder.Path() + "/work";
    std::filesystem::create_directory(work);

    settings.ToolBox.CommandText = recorder;
    // The raw string needs its "p" delimiter because the text itself contains a bracket followed
    // by a quote, which would end a plain one.
    settings.ToolBox.ParamsText = R"p('a; b' "$(touch x)" | *.txt \$HOME)p";
    real.UseToolBox(work);
    const std::string args = work + "/args";
    // The program runs alongside the test, so wait for its result, at most 500 times 10 ms, or 5
    // seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(args); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The pipe and the pattern arrive as plain arguments, and the backslash is removed, leaving
    // "$HOME" unexpanded.
    EXPECT_EQ(testsupport::ReadFile(args), work + "\n<a; b><$(touch x)><|><*.txt><$HOME>");
    // The file would be there if a shell had carried out the "touch x" in the parameters.
    EXPECT_FALSE(std::filesystem::exists(work + "/x"));

    settings.ToolBox.CommandText = folder.Path() + "/no such program";
    settings.ToolBox.ParamsText = "";
    real.UseToolBox("");
    ExpectFailureBoxes({"Failed with " + folder.Path() + "/no such program"});
}

} // namespace
} // namespace quillbox
