// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/key_remap.h"

#include "editor/core/dialog_service.h"
#include "editor/core/input_queue.h"
#include "editor/shell/shell_texts.h"

#include <string>

namespace quillbox {
namespace {

// Turns a few Ctrl combinations into queued keystrokes and steps through the editor windows until
// the one with a given number is active. RemapApplicationKey builds its replacements from Tap,
// which queues a press and then its release. BringEditorToFront reaches its beep and message box
// only when n exceeds the number of editors.
void Tap(InputQueue& input, int key) {
    input.PressKey(key, false);
    input.PressKey(key, true);
}

} // namespace

bool RemapApplicationKey(int key, ShiftState shift, InputQueue& input) {
    if (!(shift & ssCtrl)) return false;
    switch (key) {
    case vk::Tab:
        // F8 is Tab Insert: Ctrl+Tab runs it.
        input.MarkKeyUp(vk::Control);
        Tap(input, vk::F8);
        return true;
    case vk::LeftBracket:
        input.MarkKeyUp(vk::Control);
        Tap(input, vk::LeftBracket);
        Tap(input, vk::RightBracket);
        Tap(input, vk::Left);
        return true;
    case vk::Quote:
        input.MarkKeyUp(vk::Control);
        // Shift is down for both quote taps and up before Left, so the arrow is not a shifted one.
        input.PressKey(vk::Shift, false);
        Tap(input, vk::Quote);
        Tap(input, vk::Quote);
        input.PressKey(vk::Shift, true);
        Tap(input, vk::Left);
        return true;
    default:
        return false;
    }
}

void BringEditorToFront(int n, WindowSwitcher& windows, DialogService& dialogs, InputQueue& input) {
    const int count = windows.EditorCount();
    if (count >= n) {
        // At most count - 1 steps; once n is active the remaining passes do nothing.
        for (int i = 0; i < count - 1; ++i)
            if (windows.ActiveWindowNumber() != n) windows.ActivateNext();
        return;
    }
    input.Beep();
    dialogs.ShowMessageBox(
        {.text = shell_text::kNoWindowBefore + std::to_string(n) + shell_text::kNoWindowAfter,
         .kind = MsgKind::Warning,
         .buttons = mbOK,
         .caption = shell_text::kWindowCallCaption,
         .plainButtons = true});
}

} // namespace quillbox
