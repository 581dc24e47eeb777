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

} // namespace
} // namespace quillbox::testing
