// SPDX-License-Identifier: GPL-3.0-or-later
// What an editor window works with, for tests that make one without a frame: the
// settings, session and typing state, scripted dialogs and frame, a rescue store in a
// folder of its own with its writer, an input queue (by default one that posts nothing and
// stays quiet), the boilerplates, a help engine that records what it is asked.
#pragma once

#include "editor/core/session.h"
#include "editor/core/settings_state.h"
#include "editor/document/editor_context.h"
#include "editor/document/recovery_writer.h"
#include "editor/document/rescue_store.h"
#include "editor/document/typing_engine.h"
#include "editor/markup/boilerplates.h"
#include "tests/editor/support/fake_spell_checker.h"
#include "tests/editor/support/quiet_input.h"
#include "tests/editor/support/recorded_help.h"
#include "tests/editor/support/scripted_dialogs.h"
#include "tests/editor/support/scripted_frame.h"
#include "tests/support/temp_dir.h"

namespace quillbox::testing {

template <class Input> struct EditorPartsWith {
    EditorContext Context() {
        return {settings, session, typing,   dialogs, input,   boilerplates,
                frame,    rescue,  recovery, help,    spelling};
    }

    Settings settings;
    Session session;
    TypingState typing;
    ScriptedDialogs dialogs;
    ScriptedFrame frame;
    testsupport::TempDir rescueFolder;
    RescueStore rescue{rescueFolder / "quillbox"};
    RecoveryWriter recovery{rescue};
    Input input;
    RecordedHelp help;
    Boilerplates boilerplates{settings, dialogs};
    // One dictionary, whose checker takes "teh" and "wrold" as misspelt.
    Spelling spelling{settings, {"en_US"}, "", [](const std::string&) {
                          auto checker = std::make_unique<FakeSpellChecker>(
                              std::set<std::string>{"teh", "wrold"});
                          checker->suggestions["teh"] = {"the", "tea", "ten"};
                          return checker;
                      }};
};

using EditorParts = EditorPartsWith<QuietInput>;

} // namespace quillbox::testing
