// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/markup/rtf_commands.h"

#include "editor/core/edit_guards.h"
#include "editor/core/session.h"
#include "editor/core/settings_state.h"
#include "editor/core/text_control.h"
#include "editor/input/key_chain.h"
#include "editor/markup/primitives.h"

#include <string>

namespace quillbox {
namespace {

// Carries out the RTF commands on the editor's text, mixing direct insertion with typed keys where
// the caret must end inside the new text, and switches the editing modes that suit RTF on and off
// together.
constexpr int kBracesCode = 3;       // Ctrl+C
constexpr int kPictureNameSteps = 6; // back over ".bmp\}"

} // namespace

bool ToggleRtfSetup(Session& session, const Settings& settings, ModeToggles& toggles) {
    session.RtfSetupOn = !session.RtfSetupOn;
    if (session.RtfSetupOn) {
        if (!session.DirtySpaces) toggles.ToggleDirtySpaces();
        // Saved before the toggle below, which flips the very setting read here.
        session.RtfSavedState = settings.WrdWrapOn;
        if (settings.WrdWrapOn) toggles.ToggleWordWrap();
    } else {
        // Dirty Spaces goes off whatever it was before; word wrap comes back only if the
        // set-up took it away.
        if (session.DirtySpaces) toggles.ToggleDirtySpaces();
        if (!settings.WrdWrapOn && session.RtfSavedState) toggles.ToggleWordWrap();
        session.RtfSavedState = false;
    }
    return session.RtfSetupOn;
}

void SendBraces(KeyChain& keys) {
    keys.Char(kBracesCode);
}

void TypeGroupSkeleton(KeyChain& keys, std::string_view head) {
    // Joins the inserted head, the typed brace and the new line into one undo step.
    UndoStep step(keys.Control(), true);
    InsertText(keys.Control(), std::string(head) + "\r\n");
    TypeChars(keys, "}");
    // The caret is on the line of the "}", so the empty line opens above it, between head and
    // brace.
    InsertLine(keys);
}

void InsertControlWord(TextControl& control, std::string_view word) {
    InsertText(control, word);
}

void InsertPictureReference(const MarkupContext& m) {
    InsertText(m.control, "\\{bmc .bmp\\}");
    // Queued, so the caret moves only after the running command has returned.
    for (int i = 0; i < kPictureNameSteps; ++i)
        QueueLeft(m.keys);
}

void InsertFootnote(KeyChain& keys) {
    UndoStep step(keys.Control(), true);
    InsertText(keys.Control(), "{\\footnote }");
    StepLeft(keys);
}

} // namespace quillbox
