// SPDX-License-Identifier: GPL-3.0-or-later
// The application-wide key hook and the window keys: Ctrl+Tab, Ctrl+[ and Ctrl+' become
// other keystrokes for whatever window has the focus; Alt+1..9 bring an editor window to
// the front.
#pragma once

#include "editor/core/virtual_keys.h"

namespace quillbox {

class DialogService;
class InputQueue;

// Sees every key-down before it is dispatched. True when the key was turned into queued
// keystrokes and must be dropped.
bool RemapApplicationKey(int key, ShiftState shift, InputQueue& input);

// The frame's editor windows as the window keys see them.
class WindowSwitcher {
public:
    virtual ~WindowSwitcher() = default;
    virtual int EditorCount() const = 0;
    // The window number of the active editor, 0 when there is none.
    virtual int ActiveWindowNumber() const = 0;
    virtual void ActivateNext() = 0;
};

// Alt+n (the hidden Tools items, one a window): editor n comes to the front, or a
// beep and the "Window call" box when there is no editor n.
void BringEditorToFront(int n, WindowSwitcher& windows, DialogService& dialogs, InputQueue& input);

} // namespace quillbox
