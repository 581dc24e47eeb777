// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl+1..8 and Ctrl+Shift+1..8 through the key commands to the boilerplates, on the
// memory control.
#include "editor/markup/boilerplates.h"
#include "tests/editor/document/engine_fixture.h"

namespace quillbox::testing {
namespace {

class BoilerplateKeysTest : public EngineFixture {
protected:
    BoilerplateKeysTest() { boilerplates.real = &markupBoilerplates; }
    Boilerplates markupBoilerplates{settings, dialogs};
};

TEST_F(BoilerplateKeysTest, BoilerplateKeysDefineTypeAndChange) {
    Load("|");
    dialogs.AnswerPrompt("Dear Sir");
    Type("{C-3}"); // empty: defines it
    ASSERT_EQ(dialogs.Prompts().size(), 1u);
    EXPECT_EQ(dialogs.Prompts()[0].caption, "Boilerplate");
    EXPECT_EQ(dialogs.Prompts()[0].prompt, "Use: Ctrl+3 types | Ctrl+Shift+3 changes.");
    EXPECT_EQ(dialogs.Prompts()[0].value, "");
    EXPECT_EQ(dialogs.Prompts()[0].maxLength, 255);
    EXPECT_TRUE(dialogs.Prompts()[0].plainButtons);
    EXPECT_EQ(settings.BPlate[2], "Dear Sir");
    EXPECT_EQ(Shown(), "|");

    Type("{C-3}"); // defined: types it
    EXPECT_EQ(Shown(), "Dear Sir|");
    EXPECT_EQ(dialogs.Prompts().size(), 1u);

    dialogs.AnswerPrompt("");
    Type("{C-S-3}"); // always the prompt, preset to the text; cleared undefines it
    ASSERT_EQ(dialogs.Prompts().size(), 2u);
    EXPECT_EQ(dialogs.Prompts()[1].value, "Dear Sir");
    EXPECT_EQ(settings.BPlate[2], "");

    dialogs.CancelPrompt();
    Type("{C-3}");
    EXPECT_EQ(dialogs.Prompts().size(), 3u);
    EXPECT_EQ(settings.BPlate[2], "");
}

TEST_F(BoilerplateKeysTest, TypedBoilerplateUndoesAsOneStep) {
    settings.BPlate[0] = "one two";
    Load("x|");
    Type("{C-1}");
    EXPECT_EQ(Shown(), "xone two|");
    control.UndoLast();
    EXPECT_EQ(control.GetTextBuffer(), "x");
}

// Outside Danger mode a plain document takes a boilerplate's letters beyond ASCII as its
// display's bytes, through wrap and overwrite as typed letters go; a letter the display
// lacks is left out with one beep.
TEST_F(BoilerplateKeysTest, APlainDocumentTakesLettersBeyondAsciiAsItsDisplaysBytes) {
    struct Case {
        const char* name;
        bool windows1252, overwrite;
        std::string before, after;
        int refusals;
    } cases[] = {
        {"utf8", false, false, "x|y", "xcaf\xC3\xA9 \xE2\x82\xAC\xC5\x82|y", 0},
        {"windows1252", true, false, "x|y", "xcaf\xE9 \x80|y", 1},
        {"overwrite", false, true, "|abcdefghij", "caf\xC3\xA9 \xE2\x82\xAC\xC5\x82|hij", 0},
    };
    for (const Case& c : cases) {
        settings.BPlate[0] = "caf\xC3\xA9 \xE2\x82\xAC\xC5\x82";
        session.OverwriteMode = c.overwrite;
        Load(c.before);
        control.display = c.windows1252 ? DisplayEncoding::Windows1252 : DisplayEncoding::Utf8;
        control.refusals = 0;
        Type("{C-1}");
        EXPECT_EQ(Shown(), c.after) << c.name;
        EXPECT_EQ(control.refusals, c.refusals) << c.name;
        control.UndoLast();
        EXPECT_EQ(control.GetTextBuffer(), testing::FromShown(c.before).text) << c.name;
    }
}

TEST_F(BoilerplateKeysTest, ABoilerplateWrapsAtItsLettersBeyondAscii) {
    settings.WrdWrapOn = true;
    settings.BPlate[0] = "\xC3\xA9t\xC3\xA9";
    Load(kLine72 + "|");
    Type("{C-1}");
    EXPECT_EQ(Shown(), Rep('a', 67) + "\r\nword\xC3\xA9t\xC3\xA9|");
}

} // namespace
} // namespace quillbox::testing
