// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/settings.h"
#include "tests/support/temp_dir.h"

#include "win_services/profile_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string_view>
#include <unistd.h>

namespace fs = std::filesystem;

namespace quillbox {

// A failed comparison of whole records shows every field.
void PrintTo(const Settings& s, std::ostream* os) {
    // Takes a vector or an array alike. Each entry is quoted, so an entry that is empty shows as
    // "" and an empty list as { }, which would look the same without the quotes.
    const auto list = [os](const auto& items) {
        *os << "{";
        for (const std::string& item : items)
            *os << " \"" << item << "\"";
        *os << " }";
    };
    *os << "Tabs " << s.Tabs << ", LineEndColumn " << s.LineEndColumn << ", WrdWrapOn "
        << s.WrdWrapOn << ", ColourMarkupFiles " << s.ColourMarkupFiles << ", ColourOtherFiles "
        << s.ColourOtherFiles << ", FindAgain \"" << s.FindAgain << "\", Find4Replace \""
        << s.Find4Replace << "\", ReplaceText \"" << s.ReplaceText << "\", SFParam \"" << s.SFParam
        << "\", TLParam \"" << s.TLParam << "\", FSParam \"" << s.FSParam << "\", Browser \""
        << s.Browser << "\", HTMLFile \"" << s.HTMLFile << "\", Mailer \"" << s.Mailer
        << "\", BPlate ";
    list(s.BPlate);
    *os << ", OpenHistory ";
    list(s.OpenHistory);
    *os << ", ToolBox.Commands ";
    list(s.ToolBox.Commands);
    *os << ", ToolBox.Params ";
    list(s.ToolBox.Params);
    *os << ", ToolBox.CommandText \"" << s.ToolBox.CommandText << "\", ToolBox.ParamsText \""
        << s.ToolBox.ParamsText << "\"";
}

namespace {

// Stands in for the window on both ways: saving asks it for the frame's bounds, and loading hands
// it the bounds, the drop-down list and the dialog's file name, which it keeps for the checks.
class FakeHost : public SettingsHost {
public:
    // Returns the same member that SetBounds writes, so a Load followed by a Save writes back the
    // bounds that were loaded.
    FrameBounds Bounds() const override { return bounds; }
    void SetBounds(const FrameBounds& b) override {
        bounds = b;
        // Tells a call that happened from bounds that merely look right.
        boundsSet = true;
    }
    void SetOpenDialogHistory(const std::vector<std::string>& h) override { dropDown = h; }
    void SetOpenDialogFileName(const std::string& n) override { dialogFileName = n; }

    FrameBounds bounds{1, 2, 3, 4}; // not the defaults: shows whether they were given
    bool boundsSet = false;
    std::vector<std::string> dropDown;
    std::string dialogFileName;
};

// Each test gets its own empty folder, settings, session and host. Load and Save work on these
// members, so a test that needs proof of what the file holds loads into fresh objects or reads the
// file itself.
class SettingsTest : public ::testing::Test {
protected:
    // The path is only named here and no file is made, so a test that writes none starts like a
    // first run.
    void SetUp() override {
        dir_ = temp_.Path();
        path_ = (dir_ / "QUILLBOX.SET").string();
    }

    // Replaces what the file held. The stream is a temporary, closed at the end of the statement,
    // so the bytes are in the file before a following Load opens it. Binary mode leaves the line
    // ends as the test spells them.
    void WriteSettings(const std::string& bytes) const {
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    std::string ReadSettings() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Passes on both outcomes of loading: nullopt or the refusal text as the result, and a
    // ConversionError as an exception that the calling test has to catch.
    std::optional<std::string> Load() { return LoadSettings(path_, settings, session, host); }
    void Save() { SaveSettings(path_, settings, host); }
    // Reads the file anew at each call. The default text tells a key that is absent from one
    // stored with an empty value.
    std::string Value(const char* section, const char* key) const {
        return winsvc::ProfileFile(path_).ReadString(section, key, "<missing>");
    }

    testsupport::TempDir temp_; // removed with the fixture
    fs::path dir_;
    std::string path_;
    Settings settings;
    Session session;
    FakeHost host;
    // Bound to the member itself, so it must be declared after settings. Assigning a fresh
    // Settings to settings resets what is seen here too, because the object stays in its place.
    ToolBoxLists& toolBox = settings.ToolBox;
};

// The file was never written. The host starts with bounds 1, 2, 3, 4, so finding 40, 3, 292, 634
// proves that loading hands the defaults over and does not just leave the host alone.
TEST_F(SettingsTest, MissingFileGivesDefaults) {
    Load();
    EXPECT_EQ(settings.Tabs, 8);
    EXPECT_EQ(settings.LineEndColumn, 72);
    EXPECT_FALSE(settings.WrdWrapOn);
    EXPECT_TRUE(settings.ColourMarkupFiles);
    EXPECT_FALSE(settings.ColourOtherFiles);
    EXPECT_EQ(host.bounds, (FrameBounds{40, 3, 292, 634}));
    EXPECT_TRUE(settings.OpenHistory.empty());
    EXPECT_TRUE(toolBox.Commands.empty());
    EXPECT_TRUE(toolBox.Params.empty());
    EXPECT_EQ(session.LastToolCommand, "");
}

TEST_F(SettingsTest, NewFileGetsSectionsAndKeysInOrder) {
    // Saving writes what the host reports, and the fake's own starting bounds are not the
    // defaults.
    host.bounds = {40, 3, 292, 634};
    Save();
    const std::string expected = "[Location]\r\nTop=40\r\nLeft=3\r\nHeight=292\r\nWidth=634\r\n"
                                 "Maximized=0\r\nFileDialogWidth=800\r\nFileDialogHeight=520\r\n"
                                 "[Quillbox]\r\nTabs=8\r\nLineEndColumn=72\r\nWrdWrapOn=0\r\n"
                                 "ColourMarkupFiles=1\r\nColourOtherFiles=0\r\n"
                                 "FindAgain=\r\nFind4Replace=\r\nReplaceText=\r\nSFParam=\r\n"
                                 "TLParam=\r\nFSParam=\r\nBrowser=\r\nHTMLFile=\r\nMailer=\r\n"
                                 "[Boilerplate]\r\nBPlate1=\r\nBPlate2=\r\nBPlate3=\r\n"
                                 "BPlate4=\r\nBPlate5=\r\nBPlate6=\r\nBPlate7=\r\nBPlate8=\r\n"
                                 "[File Open History]\r\nEntries=0\r\n"
                                 "[ToolBox Histories]\r\nCmdEntries=0\r\nParamsEntries=0\r\n";
    // Comparing all bytes fixes the order of sections and keys, the CR LF line ends and the empty
    // values. It also shows that CheckSpelling and SpellDictionary are not written while unset.
    EXPECT_EQ(ReadSettings(), expected);
}

TEST_F(SettingsTest, RoundTripKeepsEveryStoredField) {
    settings.Tabs = 4;
    // A negative column is a valid number and comes back as it is, not raised to zero or to the
    // default.
    settings.LineEndColumn = -5;
    settings.WrdWrapOn = true;
    settings.ColourMarkupFiles = false;
    settings.ColourOtherFiles = true;
    // Outer blanks here and enclosing quotes in the next text are what a profile reader may strip,
    // so both have to survive the way through the file.
    settings.FindAgain = "  find me  ";
    settings.Find4Replace = "\"quoted\"";
    settings.ReplaceText = "r";
    settings.SFParam = "book.txt 60";
    settings.TLParam = "t";
    settings.FSParam = "/home/ann/*.txt";
    settings.Browser = "firefox";
    settings.HTMLFile = "/tmp/Index.HTM";
    settings.Mailer = "mutt";
    settings.FileDialogWidth = 950;
    settings.FileDialogHeight = 610;
    // Stored as false, which is not the same as unset: the loaded optional must hold a value.
    settings.CheckSpelling = false;
    settings.SpellDictionary = "de_DE";
    for (int i = 0; i < 8; ++i)
        settings.BPlate[i] = "<p>plate " + std::to_string(i + 1) + "</p>";
    // Capitals, a blank and a character outside ASCII must come back unchanged, since paths are
    // case-sensitive here.
    settings.OpenHistory = {"/home/Ann/Notes.TXT", "/tmp/with space/é.txt"};
    // Two commands but one parameter text, so the checks below see a previous command that exists
    // and previous parameters that do not.
    toolBox.Commands = {"xterm", "make"};
    toolBox.Params = {"-e top"};
    // The texts of the Tool Box's boxes are not stored: they are the lists' first entries.
    toolBox.CommandText = "xterm";
    toolBox.ParamsText = "-e top";
    host.bounds = {10, 20, 300, 400};
    session.AutoBackup = session.OverwriteMode = session.DangerMode = true; // not stored
    Save();

    // Fresh objects, so a value that the fixture still holds cannot pass for one read from the
    // file.
    Settings loaded;
    Session loadedSession;
    FakeHost loadedHost;
    EXPECT_EQ(LoadSettings(path_, loaded, loadedSession, loadedHost), std::nullopt);
    EXPECT_EQ(loaded, settings);
    EXPECT_EQ(loadedHost.dropDown, settings.OpenHistory);
    // The first history entry doubles as the file name the open dialog starts with.
    EXPECT_EQ(loadedHost.dialogFileName, "/home/Ann/Notes.TXT");
    EXPECT_EQ(loadedHost.bounds, (FrameBounds{10, 20, 300, 400}));
    // The session's last and previous texts are taken from entries 0 and 1 of each list: xterm and
    // make for the commands, -e top and nothing for the parameters.
    EXPECT_EQ(loadedSession.LastToolCommand, "xterm");
    EXPECT_EQ(loadedSession.PrevToolCommand, "make");
    EXPECT_EQ(loadedSession.LastToolParams, "-e top");
    EXPECT_EQ(loadedSession.PrevToolParams, "");
    EXPECT_FALSE(loadedSession.AutoBackup);
    EXPECT_FALSE(loadedSession.OverwriteMode);
    EXPECT_FALSE(loadedSession.DangerMode);
}

// The toggle has three states: unset, on and off. Unset must stay out of the file through a load
// and a save, or the next start would take it for a choice the user made.
TEST_F(SettingsTest, TheSpellingToggleIsStoredOnlyOnceSet) {
    WriteSettings("[Quillbox]\r\nWrdWrapOn=1\r\n");
    Load();
    EXPECT_EQ(settings.CheckSpelling, std::nullopt) << "none stored";
    Save();
    EXPECT_EQ(Value("Quillbox", "CheckSpelling"), "<missing>");
    EXPECT_EQ(Value("Quillbox", "SpellDictionary"), "<missing>");
    // Off matters as much as on: it has to be written as 0 and not be dropped like an unset
    // toggle.
    for (const bool on : {true, false}) {
        settings.CheckSpelling = on;
        Save();
        EXPECT_EQ(Value("Quillbox", "CheckSpelling"), on ? "1" : "0");
        Settings loaded;
        EXPECT_EQ(LoadSettings(path_, loaded, session, host), std::nullopt);
        EXPECT_EQ(loaded.CheckSpelling, on);
    }
}

// The two colour switches: a missing key, or one that is no number, keeps its default (on
// for markup files, off for the others); any other number than 0 is on.
TEST_F(SettingsTest, ColourSwitchesReadAsFlags) {
    struct Case {
        const char* file;
        bool markup, other;
    };
    for (const Case& c :
         {Case{"[Quillbox]\r\n", true, false},
          Case{"[Quillbox]\r\nColourMarkupFiles=0\r\nColourOtherFiles=1\r\n", false, true},
          Case{"[Quillbox]\r\nColourMarkupFiles=7\r\nColourOtherFiles=-1\r\n", true, true},
          Case{"[Quillbox]\r\nColourMarkupFiles=no\r\nColourOtherFiles=yes\r\n", true, false}}) {
        SCOPED_TRACE(c.file);
        WriteSettings(c.file);
        settings = Settings{};
        // Both switches start as the opposite of what is expected, so a Load that left one
        // untouched would fail. The first case expects on and off and therefore starts with off
        // and on.
        settings.ColourMarkupFiles = !c.markup;
        settings.ColourOtherFiles = !c.other;
        Load();
        EXPECT_EQ(settings.ColourMarkupFiles, c.markup);
        EXPECT_EQ(settings.ColourOtherFiles, c.other);
    }
}

// Each list holds 25 entries, numbered from 0. The first 20 are kept, so the last key is Entry19
// with /f19, and /f20 to /f24 are dropped.
TEST_F(SettingsTest, OnlyTwentyListEntriesAreStored) {
    for (int i = 0; i < 25; ++i) {
        settings.OpenHistory.push_back("/f" + std::to_string(i));
        toolBox.Commands.push_back("c" + std::to_string(i));
        toolBox.Params.push_back("p" + std::to_string(i));
    }
    Save();
    EXPECT_EQ(Value("File Open History", "Entries"), "20");
    EXPECT_EQ(Value("File Open History", "Entry19"), "/f19");
    EXPECT_EQ(Value("File Open History", "Entry20"), "<missing>");
    EXPECT_EQ(Value("ToolBox Histories", "CmdEntries"), "20");
    EXPECT_EQ(Value("ToolBox Histories", "ParamsEntries"), "20");
    EXPECT_EQ(Value("ToolBox Histories", "ParamsEntry20"), "<missing>");

    Settings loaded;
    const ToolBoxLists& tools = loaded.ToolBox;
    EXPECT_EQ(LoadSettings(path_, loaded, session, host), std::nullopt);
    EXPECT_EQ(loaded.OpenHistory.size(), 20u);
    EXPECT_EQ(tools.Commands.size(), 20u);
    EXPECT_EQ(tools.Params.back(), "p19");
}

// The count decides how much is read. After the save, Entries is 1 and Entry0 is x, while Entry1
// and Entry2 still stand in the file; loading stops after Entry0 and the stale b and c do not come
// back.
TEST_F(SettingsTest, ShorterListLeavesOldKeysUnread) {
    WriteSettings("[File Open History]\r\nEntries=3\r\nEntry0=a\r\nEntry1=b\r\nEntry2=c\r\n");
    settings.OpenHistory = {"x"};
    Save();
    EXPECT_EQ(Value("File Open History", "Entry2"), "c"); // never deleted
    Settings loaded;
    EXPECT_EQ(LoadSettings(path_, loaded, session, host), std::nullopt);
    EXPECT_EQ(loaded.OpenHistory, std::vector<std::string>{"x"});
}

// A file's text and everything expected from it. What the text leaves out must be expected at its
// default: tabs 8, line end 72, wrap off, the default bounds and empty lists.
struct FileCase {
    const char* name;
    const char* file;
    int tabs, lineEnd;
    bool wrap;
    FrameBounds bounds;
    std::vector<std::string> history;
    std::vector<std::string> commands;
};

// What a case reads from its file, for GoogleTest's messages: tabs 4, line end 60, wrap on.
// The frame's bounds are printed only when they are not the defaults, the two lists only
// when they hold something.
void PrintTo(const FileCase& c, std::ostream* os) {
    *os << "tabs " << c.tabs << ", line end " << c.lineEnd << ", wrap " << (c.wrap ? "on" : "off");
    const FrameBounds& b = c.bounds;
    if (b != FrameBounds{})
        *os << ", top " << b.Top << " left " << b.Left << " height " << b.Height << " width "
            << b.Width;
    if (!c.history.empty()) *os << ", history " << ::testing::PrintToString(c.history);
    if (!c.commands.empty()) *os << ", commands " << ::testing::PrintToString(c.commands);
}

// SettingsTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SettingsFileCases : public SettingsTest, public ::testing::WithParamInterface<FileCase> {};

// Nothing is caught here, so these cases also show that their odd values are accepted silently.
// Values that raise a ConversionError belong to ConversionErrors.
TEST_P(SettingsFileCases, Reads) {
    const FileCase& c = GetParam();
    WriteSettings(c.file);
    Load();
    EXPECT_EQ(settings.Tabs, c.tabs);
    EXPECT_EQ(settings.LineEndColumn, c.lineEnd);
    EXPECT_EQ(settings.WrdWrapOn, c.wrap);
    EXPECT_EQ(host.bounds, c.bounds);
    EXPECT_EQ(settings.OpenHistory, c.history);
    EXPECT_EQ(toolBox.Commands, c.commands);
}

// In the order top, left, height, width.
const FrameBounds kDefaultBounds{40, 3, 292, 634};

// Among repeated keys the first wins, even across a repeated section: Tabs=2 beats 9 and 7. Bad
// bounds fall back one by one, so Left=7 is kept while high, an empty text and 12px give 40, 292
// and 634. The two lists fill a gap differently: a missing history entry reads as an empty text, a
// missing command as 0. A count below zero reads nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileCases,
    ::testing::Values(
        FileCase{"LfLineEnds",
                 "[Quillbox]\nTabs=4\nLineEndColumn=60\nWrdWrapOn=1\n",
                 4,
                 60,
                 true,
                 kDefaultBounds,
                 {},
                 {}},
        FileCase{"CrLfLineEnds",
                 "[Quillbox]\r\nTabs=4\r\nLineEndColumn=60\r\n",
                 4,
                 60,
                 false,
                 kDefaultBounds,
                 {},
                 {}},
        FileCase{"NamesWithoutCaseAndBlanks",
                 "[ quillbox ]\r\n tabs = 3\r\nLINEENDCOLUMN=50\r\n",
                 3,
                 50,
                 false,
                 kDefaultBounds,
                 {},
                 {}},
        FileCase{"DuplicateKeysFirstWins",
                 "[Quillbox]\r\nTabs=2\r\nTabs=9\r\n[Quillbox]\r\nTabs=7",
                 2,
                 72,
                 false,
                 kDefaultBounds,
                 {},
                 {}},
        FileCase{"WrdWrapOnFiveIsOn",
                 "[Quillbox]\r\nWrdWrapOn=5\r\n",
                 8,
                 72,
                 true,
                 kDefaultBounds,
                 {},
                 {}},
        FileCase{"WrdWrapOnGarbageIsOff",
                 "[Quillbox]\r\nWrdWrapOn=yes\r\n",
                 8,
                 72,
                 false,
                 kDefaultBounds,
                 {},
                 {}},
        FileCase{"LocationGarbageGivesDefaults",
                 "[Location]\r\nTop=high\r\nLeft=7\r\nHeight=\r\nWidth=12px\r\n",
                 8,
                 72,
                 false,
                 {40, 7, 292, 634},
                 {},
                 {}},
        FileCase{"GarbageLinesIgnored",
                 "\x01\x02junk\r\n[[[\r\nno equals here\r\n[Quillbox]\r\n"
                 "; Tabs=1\r\n=5\r\nTabs=6\r\n",
                 6,
                 72,
                 false,
                 kDefaultBounds,
                 {},
                 {}},
        FileCase{"EntriesThreeWithEntryOneMissing",
                 "[File Open History]\r\nEntries=3\r\nEntry0=/a\r\nEntry2=/c\r\n",
                 8,
                 72,
                 false,
                 kDefaultBounds,
                 {"/a", "", "/c"},
                 {}},
        FileCase{"CmdEntriesTwoWithoutCmdEntryOne",
                 "[ToolBox Histories]\r\nCmdEntries=2\r\nCmdEntry0=xterm\r\n",
                 8,
                 72,
                 false,
                 kDefaultBounds,
                 {},
                 {"xterm", "0"}},
        FileCase{"NegativeCountsReadNothing",
                 "[File Open History]\r\nEntries=-2\r\n[ToolBox Histories]\r\nCmdEntries=-1\r\n",
                 8,
                 72,
                 false,
                 kDefaultBounds,
                 {},
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The path is 310 characters long, beyond the 255 at which the typed texts are cut. A shortened
// path would name another file, so it must arrive whole in both the history and the dialog.
TEST_F(SettingsTest, HistoryPathsAreReadWhole) {
    const std::string longPath = "/" + std::string(300, 'd') + "/Case.TXT";
    WriteSettings("[File Open History]\r\nEntries=1\r\nEntry0=" + longPath + "\r\n");
    Load();
    ASSERT_EQ(settings.OpenHistory.size(), 1u);
    EXPECT_EQ(settings.OpenHistory[0], longPath);
    EXPECT_EQ(host.dialogFileName, longPath);
}

TEST_F(SettingsTest, TextsAreCutTo255) {
    // One text is far over the limit and the other just one character over, so the cut is pinned
    // at exactly 255.
    WriteSettings("[Quillbox]\r\nFindAgain=" + std::string(300, 'f') +
                  "\r\n[Boilerplate]\r\nBPlate8=" + std::string(256, 'b') + "\r\n");
    Load();
    EXPECT_EQ(settings.FindAgain, std::string(255, 'f'));
    EXPECT_EQ(settings.BPlate[7], std::string(255, 'b'));
}

// The limit of 255 counts characters and not bytes: 200 times é is 400 bytes and still must not be
// cut.
TEST_F(SettingsTest, TypedTextsCountCharactersAndKeepUtf8) {
    std::string e200;
    for (int i = 0; i < 200; ++i)
        e200 += "\xC3\xA9"; // é: 400 bytes, 200 characters
    settings.BPlate[0] = e200;
    settings.FindAgain = e200;
    Save();
    Load();
    EXPECT_EQ(settings.BPlate[0], e200);
    EXPECT_EQ(settings.FindAgain, e200);
    // Checks the file itself, since Load above read into the same settings that were saved.
    EXPECT_EQ(Value("Boilerplate", "BPlate1"), e200);

    // 300 characters are cut to 255, between two of them.
    std::string e300, e255;
    // Three bytes each, so 300 characters are 900 bytes and the 255 kept are 765. A cut after 255
    // bytes would leave only 85 characters.
    for (int i = 0; i < 300; ++i)
        e300 += "\xE2\x82\xAC"; // €
    for (int i = 0; i < 255; ++i)
        e255 += "\xE2\x82\xAC";
    WriteSettings("[Quillbox]\r\nReplaceText=" + e300 + "\r\nBrowser=" + e300 +
                  "\r\n[Boilerplate]\r\nBPlate2=" + e300 + "\r\n");
    Load();
    EXPECT_EQ(settings.ReplaceText, e255);
    EXPECT_EQ(settings.BPlate[1], e255);
    EXPECT_EQ(settings.Browser, e255);
}

TEST_F(SettingsTest, ATypedTextThatIsNoUtf8IsReadAsWindows1252) {
    // As an earlier version kept them: one byte per character.
    WriteSettings("[Quillbox]\r\nFind4Replace=caf\xE9 \x80\r\nHTMLFile=/tmp/caf\xE9.htm\r\n"
                  "[Boilerplate]\r\nBPlate3=\xFC"
                  "ber\r\n");
    Load();
    // The byte E9 becomes é and the byte 80 the euro sign. The second tells Windows-1252 from
    // Latin-1, where 80 is a control character.
    EXPECT_EQ(settings.Find4Replace, "caf\xC3\xA9 \xE2\x82\xAC");
    // The literal is split because a hex escape takes in every hex digit that follows, and the b
    // and e of ber are such digits.
    EXPECT_EQ(settings.BPlate[2], "\xC3\xBC"
                                  "ber");
    EXPECT_EQ(settings.HTMLFile, "/tmp/caf\xE9.htm"); // a file name keeps its bytes
}

// The message is compared in full. For the two lists only their sizes are given, enough to see
// whether a refused count kept its entries from being read.
struct ConversionCase {
    const char* name;
    const char* file;
    const char* message;
    int tabs, lineEnd;
    std::size_t history, commands;
};

// The value a case refuses (its message names it first, in quotes) and what was read
// around it, for GoogleTest's messages: refuses 'x', tabs 8, line end 60, 1 in history,
// 0 commands.
void PrintTo(const ConversionCase& c, std::ostream* os) {
    const std::string_view message = c.message;
    *os << "refuses " << message.substr(0, message.find('\'', 1) + 1) << ", tabs " << c.tabs
        << ", line end " << c.lineEnd << ", " << c.history << " in history, " << c.commands
        << " commands";
}

class ConversionErrors : public SettingsTest,
                         public ::testing::WithParamInterface<ConversionCase> {};

// The bad value takes its default; every other key is still read, the place included.
TEST_P(ConversionErrors, BadValueTakesItsDefaultTheOthersAreRead) {
    const ConversionCase& c = GetParam();
    // These keys stand ahead of each case's own text and have nothing wrong with them. Finding
    // them applied after the error shows that one bad value does not cost the others.
    WriteSettings(std::string("[Location]\r\nTop=70\r\n[Boilerplate]\r\nBPlate3=kept\r\n") +
                  c.file);
    try {
        Load();
        FAIL() << "no conversion error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
    // These checks run after the exception was caught, so they hold only if loading reads
    // everything first and throws at the end.
    EXPECT_EQ(settings.Tabs, c.tabs);
    EXPECT_EQ(settings.LineEndColumn, c.lineEnd);
    // The bounds must have reached the host although Load threw; without that, the next save would
    // write the host's old place over the user's.
    EXPECT_TRUE(host.boundsSet);
    EXPECT_EQ(host.bounds.Top, 70);
    EXPECT_EQ(settings.BPlate[2], "kept");
    EXPECT_EQ(settings.OpenHistory.size(), c.history);
    EXPECT_EQ(toolBox.Commands.size(), c.commands);
}

// An empty number is refused like x or 6.5, and so is 99999, which lies outside the range in the
// ParseInteger table. A refused count becomes 0, so Entry0=/a is then not read, while CmdEntries=1
// in the same file still gives one command. With two bad values both take their defaults but only
// the first is named.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConversionErrors,
    ::testing::Values(
        ConversionCase{"TabsX", "[Quillbox]\r\nTabs=x\r\nLineEndColumn=60\r\n",
                       "QUILLBOX.SET: Tabs=x is not a whole number; 8 is used.", 8, 60, 0, 0},
        ConversionCase{"LineEndColumnFraction", "[Quillbox]\r\nTabs=4\r\nLineEndColumn=6.5\r\n",
                       "QUILLBOX.SET: LineEndColumn=6.5 is not a whole number; 72 is used.", 4, 72,
                       0, 0},
        ConversionCase{"TabsOutOfRange", "[Quillbox]\r\nTabs=99999\r\n",
                       "QUILLBOX.SET: Tabs=99999 is not a whole number; 8 is used.", 8, 72, 0, 0},
        ConversionCase{"EntriesEmpty",
                       "[File Open History]\r\nEntries=\r\nEntry0=/a\r\n"
                       "[ToolBox Histories]\r\nCmdEntries=1\r\nCmdEntry0=ls\r\n",
                       "QUILLBOX.SET: Entries= is not a whole number; 0 is used.", 8, 72, 0, 1},
        ConversionCase{"CmdEntriesGarbage",
                       "[File Open History]\r\nEntries=1\r\nEntry0=/a\r\n"
                       "[ToolBox Histories]\r\nCmdEntries=two\r\n",
                       "QUILLBOX.SET: CmdEntries=two is not a whole number; 0 is used.", 8, 72, 1,
                       0},
        ConversionCase{
            "ParamsEntriesGarbage", "[ToolBox Histories]\r\nCmdEntries=1\r\nParamsEntries=1x\r\n",
            "QUILLBOX.SET: ParamsEntries=1x is not a whole number; 0 is used.", 8, 72, 0, 1},
        ConversionCase{"AValueThatLooksLikeAPlaceToFillIsShownAsItIs",
                       "[Quillbox]\r\nTabs=%s%d\r\n",
                       "QUILLBOX.SET: Tabs=%s%d is not a whole number; 8 is used.", 8, 72, 0, 0},
        ConversionCase{"TwoBadValuesTheFirstIsReported",
                       "[Quillbox]\r\nTabs=x\r\nLineEndColumn=y\r\n"
                       "[File Open History]\r\nEntries=1\r\nEntry0=/a\r\n",
                       "QUILLBOX.SET: Tabs=x is not a whole number; 8 is used.", 8, 72, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// One bad value, a start and an exit: the file keeps everything else the user had.
TEST_F(SettingsTest, ExitAfterABadValueWritesBackTheOtherValues) {
    WriteSettings("[Location]\r\nTop=300\r\nLeft=310\r\nHeight=320\r\nWidth=330\r\n"
                  "[Quillbox]\r\nTabs=x\r\nLineEndColumn=60\r\nWrdWrapOn=1\r\n"
                  "FindAgain=needle\r\n[Boilerplate]\r\nBPlate1=Dear Sir\r\n"
                  "[File Open History]\r\nEntries=2\r\nEntry0=/a.txt\r\nEntry1=/b.txt\r\n"
                  "[ToolBox Histories]\r\nCmdEntries=1\r\nParamsEntries=0\r\nCmdEntry0=ls\r\n");
    // The load throws, yet settings and host must already hold the good values, because the save
    // that follows writes whatever they hold.
    EXPECT_THROW(Load(), ConversionError);
    Save();
    const std::pair<const char*, const char*> kept[] = {
        {"Top", "300"},          {"Left", "310"},         {"Height", "320"},
        {"Width", "330"},        {"LineEndColumn", "60"}, {"WrdWrapOn", "1"},
        {"FindAgain", "needle"}, {"BPlate1", "Dear Sir"}, {"Entries", "2"},
        {"Entry0", "/a.txt"},    {"Entry1", "/b.txt"},    {"CmdEntries", "1"},
        {"CmdEntry0", "ls"},
    };
    const std::string file = ReadSettings();
    // The line end closes the match, so Entries=20 would not pass for Entries=2. Sections are not
    // looked at, and Entries is also the tail of CmdEntries; the two are told apart by their
    // values, 2 and 1.
    for (const auto& [name, value] : kept)
        EXPECT_NE(file.find(std::string(name) + "=" + value + "\r\n"), std::string::npos) << name;
    EXPECT_EQ(Value("Quillbox", "Tabs"), "8"); // the bad value, replaced by its default
}

// A value as long as its file would fill the error window: the message shows its first 60
// characters, never half of one.
TEST_F(SettingsTest, AValueShownInAConversionErrorIsCutTo60Characters) {
    // One hundred characters in 200 bytes. The message must show 60 of them, which is 120 bytes; a
    // cut after 60 bytes would show only 30.
    std::string accents;
    for (int i = 0; i < 100; ++i)
        accents += "\xC3\xA9"; // é
    // The third value is exactly 60 long and must appear complete, which fixes the limit from
    // below.
    const struct Case {
        const char* what;
        std::string value, shown;
    } cases[] = {
        {"digits", std::string(5000, '7'), std::string(60, '7')},
        {"characters of two bytes", accents, accents.substr(0, 120)},
        {"sixty", std::string(60, 'x'), std::string(60, 'x')},
    };
    for (const Case& c : cases) {
        WriteSettings("[Quillbox]\r\nTabs=" + c.value + "\r\n");
        // Undoes what the previous round loaded, so the cases do not depend on their order.
        settings = Settings{};
        try {
            Load();
            // Records the failure and goes on with the remaining values, where FAIL would leave
            // the test.
            ADD_FAILURE() << c.what << ": no conversion error";
        } catch (const ConversionError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "QUILLBOX.SET: Tabs=" + c.shown + " is not a whole number; 8 is used.")
                << c.what;
        }
    }
}

// A file past the limit is not read at all: the defaults, and a refusal naming the file.
TEST_F(SettingsTest, AFilePastTheSizeLimitIsNotReadAndTheRefusalNamesIt) {
    // Valid settings stand at the very start and differ from the defaults, so reading even the
    // beginning of the file would show. The filler alone is as long as the limit, and this text
    // takes the whole past it.
    std::string big = "[Quillbox]\r\nTabs=4\r\n[Location]\r\nTop=300\r\n";
    big += std::string(winsvc::kProfileSizeLimit, ';');
    WriteSettings(big);
    // The refusal comes back as a result and not as an exception, unlike a bad number.
    EXPECT_EQ(Load(), winsvc::TooLargeText(path_));
    EXPECT_EQ(settings, Settings{});
    // The host started with other bounds, so it must have been given the defaults even though the
    // file was refused.
    EXPECT_EQ(host.bounds, FrameBounds{});
    // Loading must leave the refused file as it was, byte for byte.
    EXPECT_EQ(ReadSettings(), big);
}

TEST_F(SettingsTest, UnwritableDirectoryRaisesUnableToWrite) {
    // A plain file in the place of a folder makes every open below it fail, even for root, whom
    // missing write permission would not stop.
    std::ofstream(dir_ / "plain") << "a file, not a directory";
    const std::string bad = (dir_ / "plain" / "QUILLBOX.SET").string();
    try {
        SaveSettings(bad, settings, host);
        FAIL() << "no error";
    } catch (const winsvc::ProfileWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + bad);
    }
}

TEST_F(SettingsTest, FilePlaceBesideExecutableWhenPresent) {
    const fs::path exeDir = dir_ / "bin";
    fs::create_directories(exeDir);
    // Replaces the process environment, so the result does not depend on the machine; an empty
    // text stands for a variable that is not set.
    const auto env = [&](const char* name) -> std::string {
        return std::string(name) == "XDG_CONFIG_HOME" ? (dir_ / "config").string() : "";
    };
    EXPECT_EQ(SettingsFilePath(exeDir.string(), env),
              (dir_ / "config/quillbox/QUILLBOX.SET").string());
    // Asking for the path also creates its folder, so a later save finds somewhere to write.
    EXPECT_TRUE(fs::is_directory(dir_ / "config/quillbox"));

    // An empty file is enough: its presence beside the executable decides, and it then goes before
    // the configuration folder that the first call made.
    std::ofstream(exeDir / "QUILLBOX.SET").flush();
    EXPECT_EQ(SettingsFilePath(exeDir.string(), env), (exeDir / "QUILLBOX.SET").string());
}

TEST_F(SettingsTest, FilePlaceFallsBackToHomeConfig) {
    const auto env = [&](const char* name) -> std::string {
        const std::string n = name;
        if (n == "XDG_CONFIG_HOME") return "relative/dir"; // not absolute: ignored
        if (n == "HOME") return (dir_ / "home").string();
        return "";
    };
    // The executable's folder does not exist, which counts as having no settings file there and
    // raises no error.
    EXPECT_EQ(SettingsFilePath((dir_ / "nowhere").string(), env),
              (dir_ / "home/.config/quillbox/QUILLBOX.SET").string());
}

// For a refused text the value is only a filler and is not compared.
struct IntegerCase {
    const char* text;
    bool ok;
    int value;
};

// Accepted are whole decimal numbers from -32768 to 32767, with a sign and outer blanks allowed.
// One past the top is refused, and so is a number of twenty digits, which must not wrap round into
// the range. Nothing is read in part: 1x, 1 2 and 0x10 are refused and do not give 1 or 0.
TEST(ParseInteger, Table) {
    const IntegerCase cases[] = {
        {"0", true, 0},           {"72", true, 72},    {"-5", true, -5},
        {" 8 ", true, 8},         {"+3", true, 3},     {"32767", true, 32767},
        {"-32768", true, -32768}, {"32768", false, 0}, {"", false, 0},
        {"-", false, 0},          {"x", false, 0},     {"1x", false, 0},
        {"0x10", false, 0},       {"1 2", false, 0},   {"99999999999999999999", false, 0},
    };
    for (const auto& c : cases) {
        int value = 0;
        EXPECT_EQ(ParseInteger(c.text, value), c.ok) << c.text;
        // What the output holds after a refusal is left open here, so callers should go by the
        // result first.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

} // namespace
} // namespace quillbox
