// SPDX-License-Identifier: GPL-3.0-or-later
// Text typed into the shell's real prompt for a markup command, and a boilerplate, go into
// the document as the bytes of its display encoding: UTF-8 as it is, Windows-1252 one byte
// per character, where a character the code page lacks is left out with a beep; into a
// page or an RTF document as references.
#include "editor/markup/inline_commands.h"
#include "editor/markup/markup_context.h"
#include "editor/shell/qt/qt_dialogs.h"
#include "tests/editor/shell/qt/markup_fixture.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <deque>
#include <vector>

namespace quillbox::testing {
namespace {

// Answers the real prompts that open next, one text each, typed key by key.
void TypeIntoPrompts(std::deque<QString> answers) {
    if (answers.empty()) return;
    QTimer::singleShot(0, [answers]() mutable {
        auto* prompt = qobject_cast<PromptWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr);
        const QString text = answers.front();
        answers.pop_front();
        TypeIntoPrompts(answers);     // the next prompt opens once this one is closed
        for (const QChar ch : text) { // as a keyboard that has the character types it
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(prompt->Edit(), &press);
        }
        QTest::keyClick(prompt->Edit(), Qt::Key_Return);
    });
}

// "café €ł": ł is not in Windows-1252.
const QString kTyped = QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC\xC5\x82");

// One document, what it holds after the text went in, and the beeps on the way.
struct TypedCase {
    const char* name;
    std::string document;
    std::string after;
    int beeps;
};

class TypedTextTest : public MarkupFixture {
protected:
    MarkupContext RealPrompts() {
        return {*control, editor->Keys(), realDialogs, input, settings, session};
    }
    // Runs the text's way in into each case's document. A beep is the input queue's or a
    // refusal's, which the control sounds itself.
    template <class Action> void Expect(const std::vector<TypedCase>& cases, Action typeIn) {
        int refusals = 0;
        control->onRefused = [&refusals] { ++refusals; };
        for (const TypedCase& c : cases) {
            Load(c.document);
            input.beeps = 0;
            refusals = 0;
            typeIn();
            EXPECT_EQ(Shown(), c.after) << c.name;
            EXPECT_EQ(input.beeps + refusals, c.beeps) << c.name;
        }
        control->onRefused = nullptr;
    }
    QtDialogs realDialogs;
};

TEST_F(TypedTextTest, APromptsAnswerGoesInAsTheDocumentsBytes) {
    Expect({{"utf8", "|", "<A x> caf\xC3\xA9 \xE2\x82\xAC\xC5\x82 </A>|", 0},
            {"windows1252", "\xFC|", "\xFC<A x> caf\xE9 \x80 </A>|", 1}},
           [this] {
               TypeIntoPrompts({"x", kTyped});
               InsertAnchor(RealPrompts());
           });
}

TEST_F(TypedTextTest, ABoilerplateIsTypedAsTheDocumentsBytes) {
    settings.BPlate[0] = "caf\xC3\xA9 \xE2\x82\xAC\xC5\x82";
    session.DangerMode = true; // a command's bytes above 127 pass the 7-bit filter only so
    Expect({{"utf8", "|", "caf\xC3\xA9 \xE2\x82\xAC\xC5\x82|", 0},
            {"windows1252", "\xFC|",
             "\xFC"
             "caf\xE9 \x80|",
             1}},
           [this] { Type("{C-1}"); });
}

// In a page or an RTF document, outside Danger mode, the characters above ASCII go in as
// references, so that nothing is left out.
TEST_F(TypedTextTest, APageOrRtfDocumentTakesReferencesFromPromptsAndBoilerplates) {
    settings.BPlate[0] = "caf\xC3\xA9 \xE2\x82\xAC\xC5\x82";
    const struct {
        const char* fileName;
        std::string prompted;
        std::string boilerplate;
    } kinds[] = {
        {"page.htm", "<A x> caf&eacute; &euro;&#322; </A>|", "caf&eacute; &euro;&#322;|"},
        {"letter.rtf", "<A x> caf\\'e9 \\'80\\u322? </A>|", "caf\\'e9 \\'80\\u322?|"},
    };
    for (const auto& k : kinds) {
        control->fileName = [&k] { return std::string(k.fileName); };
        Expect({{k.fileName, "|", k.prompted, 0}}, [this] {
            TypeIntoPrompts({"x", kTyped});
            InsertAnchor(RealPrompts());
        });
        Expect({{k.fileName, "|", k.boilerplate, 0}}, [this] { Type("{C-1}"); });
    }
    control->fileName = nullptr;
}

} // namespace
} // namespace quillbox::testing
