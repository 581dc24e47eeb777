// SPDX-License-Identifier: GPL-3.0-or-later
// What an editor window may ask of the frame that holds it, showing an untrapped error in
// the frame's error window included. The frame implements it; editor windows never
// include the frame itself.
#pragma once

#include "editor/core/error_reporter.h"

#include <optional>
#include <string>

namespace quillbox {

class FrameCommands : public ErrorReporter {
public:
    virtual ~FrameCommands() = default;
    virtual void NewChild() = 0;  // File > New
    virtual void OpenChild() = 0; // File > Open...
    virtual void Exit() = 0;      // File > Exit: close the frame
    // A new untitled window holding text as its unsaved, modified text.
    virtual void NewChildHolding(const std::string& text) = 0;
    // Runs the frame's open dialog again as the last open left it (after a failed load);
    // the picked file name, or nothing when cancelled.
    virtual std::optional<std::string> RePromptOpen() = 0;
    // The number of editor windows now open.
    virtual int EditorCount() const = 0;
    // After a window numbered n closed: every editor numbered above n moves down by one.
    virtual void RenumberAbove(int n) = 0;
    // Brings the editor at the back of the window order to the front.
    virtual void ActivatePreviousChild() = 0;
};

} // namespace quillbox
