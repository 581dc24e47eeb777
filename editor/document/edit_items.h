// SPDX-License-Identifier: GPL-3.0-or-later
// Which items of the Edit menu and the text's pop-up menu can act now. Both menus are
// brought up to date by the same rule whenever either of them opens.
#pragma once

#include "editor/core/text_control.h"

namespace quillbox {

struct EditItemStates {
    bool undo = false; // the control can undo (the Edit menu's and the pop-up's Undo)
    bool redo = false; // the control can redo (the Edit menu's and the pop-up's Redo)
    bool cut = false;  // Cut, Copy and Delete: something is selected
    bool copy = false;
    bool del = false;
    bool copyAll = false;     // the Edit menu's Copy All: the text is not empty
    bool paste = false;       // the clipboard holds text
    bool popUpCopyAll = true; // the pop-up's Copy All is always there
};

EditItemStates EditItemsFor(const TextControl& control, bool clipboardHoldsText);

} // namespace quillbox
