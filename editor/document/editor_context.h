// SPDX-License-Identifier: GPL-3.0-or-later
// What every editor window works with and none of them owns: the settings, the session,
// the typing engine's shared state, the dialogs, the input queue, the boilerplates, the
// frame, the rescue store, the writer of unsaved texts into it, the help engine and the
// spelling check. The frame owns them all for the whole run.
#pragma once

#include "editor/core/dialog_service.h"
#include "editor/core/frame_commands.h"
#include "editor/core/help_engine.h"
#include "editor/core/input_queue.h"
#include "editor/core/session.h"
#include "editor/core/settings_state.h"
#include "editor/document/recovery_writer.h"
#include "editor/document/rescue_store.h"
#include "editor/document/spelling.h"
#include "editor/document/typing_engine.h"
#include "editor/input/boilerplate_keys.h"

namespace quillbox {

struct EditorContext {
    Settings& settings;
    Session& session;
    TypingState& typing;
    DialogService& dialogs;
    InputQueue& input;
    BoilerplateKeys& boilerplates;
    FrameCommands& frame;
    RescueStore& rescue;
    RecoveryWriter& recovery;
    HelpEngine& help;
    Spelling& spelling;
};

} // namespace quillbox
