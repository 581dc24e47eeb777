// SPDX-License-Identifier: GPL-3.0-or-later
// An editor's text control offscreen with the whole keyboard behind it: key commands,
// typing engine, the application-wide hook, the Qt input queue and one menu shortcut
// (F8, Tab Insert), in a window of its own. Documents are written with "|" for the caret.
#pragma once

#include "editor/core/session.h"
#include "editor/core/settings_state.h"
#include "editor/document/clean_spaces.h"
#include "tests/editor/document/engine_fixture.h"
#include "editor/document/key_commands.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/document/status_line.h"
#include "editor/document/typing_engine.h"
#include "editor/input/key_chain.h"
#include "editor/markup/boilerplates.h"
#include "editor/shell/qt/application_key_filter.h"
#include "editor/shell/qt/qt_input_queue.h"
#include "tests/editor/support/scripted_dialogs.h"
#include "tests/editor/support/type_keys.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillbox::testing {

// Wires a text control to the key handling so that tests can type keys and compare the text and
// caret that result. Type sends the keys to the control, which works with the chain; the chain is
// given the commands, the engine and the key-up recorder as its handlers. The fixture is itself
// the site the commands call back, and notes help requests and the insert mode caption. Load and
// Shown are each other's reverse for a text with one "|".
class KeyFixture : public ::testing::Test, public KeyCommandSite {
protected:
    KeyFixture() {
        window.setCentralWidget(control);
        auto* tabInsert = new QAction("Tab Insert", &window);
        tabInsert->setShortcut(Qt::Key_F8);
        window.addAction(tabInsert);
        QObject::connect(tabInsert, &QAction::triggered, [this] { engine.StartTabInsert(); });
        chain.SetHandlers(&commands, &engine, &keyUps);
        control->SetKeyChain(&chain);
        control->SetKeyboard(&input.Keyboard());
        hook = InstallApplicationKeyFilter(*qApp, input);
        window.resize(600, 300);
    }
    // The window, and the control with it, outlives the chain, so the control must let go of the
    // chain first. The hook is taken off the application before it is deleted, and the last events
    // run while the members still exist.
    ~KeyFixture() override {
        control->SetKeyChain(nullptr);
        qApp->removeEventFilter(hook);
        delete hook;
        test::DrainEvents();
    }

    // KeyCommandSite.
    void CleanSpaces() override { quillbox::CleanSpaces(*control, session, false); }
    void ShowInsertMode() override { panel5 = InsertCaption(session.OverwriteMode); }
    void ShowHelp(bool search) override { help.push_back(search); }

    // "ab|c" loads "abc" with the caret at 2. Without a bar the caret goes to 0; only the first
    // bar is taken out.
    void Load(const std::string& shown) {
        std::string text = shown;
        const auto caret = text.find('|');
        if (caret != std::string::npos) text.erase(caret, 1);
        control->LoadText(text);
        control->SetSelStart(caret == std::string::npos ? 0 : static_cast<int>(caret));
    }
    std::string Shown() const {
        std::string text = control->GetTextBuffer();
        text.insert(static_cast<std::size_t>(control->GetSelStart()), "|");
        return text;
    }
    void Type(const QString& keys) { test::TypeKeys(control, keys); }

    Settings settings;
    Session session;
    TypingState typing;
    ScriptedDialogs dialogs;
    QMainWindow window;
    // Owned by the window once it is the central widget, so nothing here deletes it.
    QsciTextControl* control = new QsciTextControl;
    QtInputQueue input;
    KeyChain chain{*control};
    TypingEngine engine{chain, settings, session, typing, dialogs, input};
    Boilerplates boilerplates{settings, dialogs};
    KeyCommands commands{chain, session, dialogs, *this, boilerplates};
    RecordedKeyUps keyUps;
    ApplicationKeyFilter* hook = nullptr;
    std::string panel5;
    std::vector<bool> help;
};

} // namespace quillbox::testing
