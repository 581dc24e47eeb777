// SPDX-License-Identifier: GPL-3.0-or-later
// The Boilerplates List on the real dialog, and the change prompt a pick leads to
// through the key chain.
#include "editor/markup/boilerplates.h"
#include "editor/markup/qt/boilerplate_list_dialog.h"
#include "tests/editor/document/qt/typing_engine_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace quillbox::testing {
namespace {

class BoilerplateListTest : public ScreenFixture {
protected:
    BoilerplateListTest() { boilerplates.real = &markupBoilerplates; }
    Boilerplates markupBoilerplates{settings, dialogs};

    // Runs the "BP" panel's click; once the list is up, `act` works it.
    void ClickBP(std::function<void(BoilerplateListDialog&)> act) {
        QTimer::singleShot(0, [act] {
            auto* dialog = qobject_cast<BoilerplateListDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
        ShowBoilerplateList(settings, boilerplates, chain, &control);
        test::DrainEvents();
    }
};

TEST_F(BoilerplateListTest, ShowsTheBeginningOfEachText) {
    settings.BPlate[1] = std::string(40, 'x');
    settings.BPlate[4] = "five";
    BoilerplateListDialog dialog(settings);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Boilerplates List");
    EXPECT_EQ(dialog.Labels[0]->text(), "CTRL+1: ");
    EXPECT_EQ(dialog.Labels[1]->text(), "CTRL+2: " + QString(30, 'x') + "...");
    EXPECT_EQ(dialog.Labels[4]->text(), "CTRL+5: five");
    EXPECT_EQ(dialog.Labels[1]->y() - dialog.Labels[0]->y(), 32);
    EXPECT_EQ(dialog.okButton->text(), "&OK");
}

// The longest labels, of wide letters and of ordinary words, each show whole, "..." too,
// inside the frame and the window.
TEST_F(BoilerplateListTest, EachLabelShowsWhole) {
    for (const std::string& text :
         {std::string(40, 'W'), std::string("<P ALIGN=\"center\"><FONT SIZE=\"+2\">Welcome to")}) {
        settings.BPlate.fill(text);
        BoilerplateListDialog dialog(settings);
        dialog.show();
        for (const QLabel* label : dialog.Labels) {
            ASSERT_TRUE(label->text().endsWith("...")) << label->text().toStdString();
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            EXPECT_GE(label->height(), label->sizeHint().height());
            EXPECT_TRUE(dialog.bevel->contentsRect().contains(label->geometry()))
                << label->text().toStdString();
        }
        EXPECT_TRUE(dialog.rect().contains(dialog.bevel->geometry()));
        EXPECT_TRUE(dialog.rect().contains(dialog.okButton->geometry()));
        EXPECT_GT(dialog.okButton->y(), dialog.bevel->geometry().bottom());
    }
}

TEST_F(BoilerplateListTest, PickingALabelOpensItsChangePrompt) {
    settings.BPlate[4] = "five";
    Type(""); // the window active, the text control focused
    Load("ab|");
    dialogs.AnswerPrompt("FIVE");
    ClickBP([](BoilerplateListDialog& d) { QTest::mouseClick(d.Labels[4], Qt::LeftButton); });
    ASSERT_EQ(dialogs.Prompts().size(), 1u);
    EXPECT_EQ(dialogs.Prompts()[0].caption, "Boilerplate");
    EXPECT_EQ(dialogs.Prompts()[0].prompt, "Use: Ctrl+5 types | Ctrl+Shift+5 changes.");
    EXPECT_EQ(dialogs.Prompts()[0].value, "five");
    EXPECT_EQ(settings.BPlate[4], "FIVE");
    EXPECT_EQ(Shown(), "ab|"); // the change typed nothing
    // The next key is plain.
    Type("c");
    EXPECT_EQ(Shown(), "abc|");
}

TEST_F(BoilerplateListTest, OkOrCloseQueuesNothing) {
    settings.BPlate[0] = "one";
    Type("");
    ClickBP([](BoilerplateListDialog& d) { QTest::mouseClick(d.okButton, Qt::LeftButton); });
    ClickBP([](BoilerplateListDialog& d) { d.close(); });
    EXPECT_TRUE(dialogs.Prompts().empty());
}

} // namespace
} // namespace quillbox::testing
