// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/input/default_actions.h"

#include "editor/core/text_control.h"

#include <algorithm>
#include <string>

namespace quillbox {
namespace {

// Removes the selection, else the character (or CR LF pair) before or after the caret,
// leaving the view where it is.
void DeleteTowards(TextControl& control, bool forward) {
    const int start = control.GetSelStart();
    const int length = control.GetSelLength();
    if (length > 0) {
        control.ReplaceRange(start, start + length, {});
        return;
    }
    // CharacterStep gives the far edge of the neighbouring character, which lies before the caret
    // going back and after it going forward, hence the min and max. With the caret at 5, just
    // after a CR LF, going back gives 3 and the range 3..5 is removed. An unchanged offset means
    // there is nothing to remove.
    const int other = control.CharacterStep(start, forward);
    if (other != start) control.ReplaceRange(std::min(start, other), std::max(start, other), {});
}

} // namespace

void DefaultCharAction(TextControl& control, int ch) {
    if (ch == 13) {
        control.ReplaceSelection("\r\n");
    } else if (ch == 8) {
        // Backspace deletes here, as a character; DefaultKeyAction has no case for its key-down,
        // so one press does not delete twice.
        DeleteTowards(control, false);
    } else if (ch == 9 || (ch >= 32 && ch <= 255)) {
        // One byte goes in as it is: 233 becomes 0xE9. Codes such as 10 or 27 match no branch and
        // change nothing.
        control.TypeText(std::string(1, static_cast<char>(ch)));
    }
}

void DefaultKeyAction(TextControl& control, int key, ShiftState shift) {
    const bool ext = shift & ssShift;
    const bool ctrl = shift & ssCtrl;
    switch (key) {
    case vk::Left:
        control.Move(ctrl ? Motion::WordLeft : Motion::CharLeft, ext);
        break;
    case vk::Right:
        control.Move(ctrl ? Motion::WordRight : Motion::CharRight, ext);
        break;
    case vk::Up:
        control.Move(Motion::LineUp, ext);
        break;
    case vk::Down:
        control.Move(Motion::LineDown, ext);
        break;
    case vk::Home:
        control.Move(ctrl ? Motion::TextStart : Motion::LineStart, ext);
        break;
    case vk::End:
        control.Move(ctrl ? Motion::TextEnd : Motion::LineEnd, ext);
        break;
    case vk::Prior:
        control.Move(Motion::PageUp, ext);
        break;
    case vk::Next:
        control.Move(Motion::PageDown, ext);
        break;
    case vk::Delete:
        if (ext)
            control.CutToClipboard();
        else
            DeleteTowards(control, true);
        break;
    case vk::Insert:
        // Shift is tested before Ctrl, so Ctrl+Shift+Insert pastes; Insert alone does nothing
        // here.
        if (ext)
            control.PasteFromClipboard();
        else if (ctrl)
            control.CopyToClipboard();
        break;
    default:
        break;
    }
}

} // namespace quillbox
