// SPDX-License-Identifier: GPL-3.0-or-later
// The dictionaries found and chosen, and the Hunspell checker over a small dictionary of
// its own in Latin-1 with a personal word list; the run's spelling state over them.
#include "editor/document/hunspell_checker.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "editor/document/spelling.h"
#include "tests/editor/support/fake_spell_checker.h"
#include "tests/support/temp_dir.h"

namespace quillbox {
namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

// A name needs both its .aff and its .dic: de_DE lacks the first and is left out. The order is
// compared too, and a folder that does not exist gives an empty list instead of an error.
TEST(InstalledDictionaries, AreTheNamesWithBothFiles) {
    testsupport::TempDir folder;
    for (const char* name : {"en_GB.aff", "en_GB.dic", "de_DE.dic", "fr.aff", "fr.dic", "x.txt"})
        WriteFile(folder / name, "");
    EXPECT_EQ(InstalledDictionaries(folder.Path()), (std::vector<std::string>{"en_GB", "fr"}));
    EXPECT_TRUE(InstalledDictionaries(folder / "missing").empty());
}

// The arguments are the installed names, the picked name and the value of LANG. An encoding or
// modifier is cut from LANG, so "de_DE.UTF-8" and "de_DE@euro" both find de_DE. "C" matches no
// dictionary and falls to en_US, even though de_DE stands first in the list; without English the
// first name is taken. With nothing installed the answer is empty, even for a picked name.
TEST(ChooseDictionary, ThePickedOneThenLangsThenEnglishThenAny) {
    const std::vector<std::string> all = {"de_DE", "en_US", "fr_FR"};
    EXPECT_EQ(ChooseDictionary(all, "fr_FR", "de_DE.UTF-8"), "fr_FR");
    EXPECT_EQ(ChooseDictionary(all, "it_IT", "de_DE.UTF-8"), "de_DE") << "the picked one is gone";
    EXPECT_EQ(ChooseDictionary(all, "", "de_DE@euro"), "de_DE");
    EXPECT_EQ(ChooseDictionary(all, "", "C.UTF-8"), "en_US");
    EXPECT_EQ(ChooseDictionary(all, "", ""), "en_US");
    EXPECT_EQ(ChooseDictionary({"nl_NL", "sv_SE"}, "", "C"), "nl_NL");
    EXPECT_EQ(ChooseDictionary({}, "en_US", "en_US.UTF-8"), "");
}

TEST(PersonalWordListPath, LiesUnderTheUsersDataFolder) {
    // The environment is passed in as a function, so the test neither reads nor changes the real
    // one.
    const auto env = [](const char* name) {
        return std::string(name) == "XDG_DATA_HOME" ? std::string("/d") : std::string();
    };
    EXPECT_EQ(PersonalWordListPath(env), "/d/quillbox/words");
}

class LatinDictionary : public ::testing::Test {
protected:
    LatinDictionary() {
        // The SET line makes the dictionary's bytes Latin-1, where the last letter of the first
        // word is the single byte E9. Callers pass the same letter in UTF-8 as C3 A9, so a check
        // passes only if the checker converts. The 3 that opens the .dic is its word count.
        WriteFile(folder / "xx_XX.aff", "SET ISO8859-1\nTRY esianrtolcdugmphbyfvkwz\n");
        WriteFile(folder / "xx_XX.dic", "3\ncaf\xE9\nhello\nworld\n");
    }
    testsupport::TempDir folder;
    // The fixture writes nothing here, so each test starts without personal words.
    std::string list = folder / "data/quillbox/words";
};

TEST_F(LatinDictionary, ChecksAndSuggestsInUtf8) {
    HunspellChecker checker(folder.Path(), "xx_XX", list);
    EXPECT_TRUE(checker.Check("caf\xC3\xA9"));
    EXPECT_TRUE(checker.Check("hello"));
    EXPECT_FALSE(checker.Check("helo"));
    EXPECT_FALSE(checker.Check("cafe"));
    // C5 82 is a letter outside Latin-1. The word cannot be converted and must count as misspelt.
    EXPECT_FALSE(checker.Check("caf\xC5\x82")) << "a letter the dictionary cannot hold";
    const std::vector<std::string> suggestions = checker.Suggest("cafe");
    // Stops the test before front() is called on an empty list, which would be undefined.
    ASSERT_FALSE(suggestions.empty());
    EXPECT_EQ(suggestions.front(), "caf\xC3\xA9");
}

TEST_F(LatinDictionary, AnAddedWordIsKeptForLaterRunsAnIgnoredOneIsNot) {
    {
        // The block ends this checker before the file is read and a second one opened, as if the
        // program had been closed and started again.
        HunspellChecker checker(folder.Path(), "xx_XX", list);
        EXPECT_FALSE(checker.Check("quillbox"));
        checker.Add("quillbox");
        checker.Add("na\xC3\xAFve");
        checker.Ignore("sheafer");
        EXPECT_TRUE(checker.Check("quillbox"));
        EXPECT_TRUE(checker.Check("sheafer"));
    }
    // The list holds one word per line in the order added, in UTF-8 although the dictionary is
    // Latin-1. The ignored word is not written, so the later checker rejects it again.
    EXPECT_EQ(ReadFile(list), "quillbox\nna\xC3\xAFve\n");
    HunspellChecker later(folder.Path(), "xx_XX", list);
    EXPECT_TRUE(later.Check("quillbox"));
    EXPECT_TRUE(later.Check("na\xC3\xAFve"));
    EXPECT_FALSE(later.Check("sheafer"));
}

TEST(HunspellChecker, TheSystemsEnglishDictionary) {
    if (!std::filesystem::exists(std::string(kSystemDictionaryFolder) + "/en_US.dic"))
        GTEST_SKIP() << "hunspell-en-us is not installed";
    testsupport::TempDir data;
    // The word list goes into a temporary folder, so the user's own is not touched.
    HunspellChecker checker(kSystemDictionaryFolder, "en_US", data / "words");
    EXPECT_TRUE(checker.Check("spelling"));
    EXPECT_TRUE(checker.Check("don't"));
    EXPECT_FALSE(checker.Check("teh"));
    const std::vector<std::string> suggestions = checker.Suggest("teh");
    // Looked for anywhere in the list, since the order of suggestions depends on the installed
    // dictionary.
    EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), "the"), suggestions.end());
}

TEST(Spelling, IsOnByDefaultOnlyWithADictionary) {
    Settings settings;
    int opened = 0;
    const auto open = [&opened](const std::string&) {
        ++opened;
        return std::make_unique<testing::FakeSpellChecker>();
    };
    // Both objects share these settings, in which nothing has been chosen yet, so the default
    // comes from the dictionaries alone: off with none, on with two.
    Spelling none(settings, {}, "en_US.UTF-8", open);
    EXPECT_FALSE(none.On());
    EXPECT_EQ(none.Checker(), nullptr);
    Spelling spelling(settings, {"de_DE", "en_US"}, "de_DE.UTF-8", open);
    EXPECT_TRUE(spelling.On());
    spelling.SetOn(false);
    EXPECT_EQ(settings.CheckSpelling, false);
    EXPECT_FALSE(spelling.On());
    EXPECT_EQ(spelling.Dictionary(), "de_DE");
    // The checker can be had even with spelling switched off. Asking twice gives the same object,
    // and the count of 1 shows that the object without dictionaries opened nothing.
    SpellChecker* first = spelling.Checker();
    EXPECT_EQ(spelling.Checker(), first);
    EXPECT_EQ(opened, 1);
    const int revision = spelling.Revision();
    spelling.Pick("en_US");
    EXPECT_EQ(settings.SpellDictionary, "en_US");
    EXPECT_GT(spelling.Revision(), revision);
    EXPECT_NE(spelling.Checker(), first);
    // Going back to de_DE must find the checker opened earlier, so two dictionaries and three uses
    // make only two openings.
    spelling.Pick("de_DE");
    EXPECT_EQ(spelling.Checker(), first) << "kept for the run";
    EXPECT_EQ(opened, 2);
}

TEST(Spelling, AddAndIgnoreReachTheCheckerAndMoveTheRevision) {
    Settings settings;
    testing::FakeSpellChecker* fake = nullptr;
    // Ownership passes to the Spelling object; the raw pointer kept for the checks below is good
    // only while that object holds the checker.
    Spelling spelling(settings, {"en_US"}, "", [&fake](const std::string&) {
        auto checker = std::make_unique<testing::FakeSpellChecker>();
        fake = checker.get();
        return checker;
    });
    // Nothing has asked for the checker before this call, yet the word must reach it.
    spelling.Add("quillbox");
    // Read between the two calls, so the rise checked below is the one made by Ignore.
    const int revision = spelling.Revision();
    spelling.Ignore("gaugit");
    EXPECT_GT(spelling.Revision(), revision);
    ASSERT_NE(fake, nullptr);
    EXPECT_EQ(fake->added, std::vector<std::string>{"quillbox"});
    EXPECT_EQ(fake->ignored, std::vector<std::string>{"gaugit"});
}

} // namespace
} // namespace quillbox
