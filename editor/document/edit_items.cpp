// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/edit_items.h"

namespace quillbox {

// Derives the states from the control's undo history, selection and text length; popUpCopyAll is
// not assigned and so keeps its default, true.
EditItemStates EditItemsFor(const TextControl& control, bool clipboardHoldsText) {
    EditItemStates s;
    s.undo = control.CanUndo();
    s.redo = control.CanRedo();
    const bool selected = control.GetSelLength() != 0;
    s.cut = s.copy = s.del = selected;
    s.copyAll = control.GetTextLength() != 0;
    s.paste = clipboardHoldsText;
    return s;
}

} // namespace quillbox
