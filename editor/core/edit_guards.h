// Scoped helpers over TextControl: held-back screen updates and one-step undo.
#pragma once

#include "editor/core/text_control.h"

namespace quillbox {

// Holds back the control's screen updates for the life of the object.
class UpdatesSuspended {
public:
    explicit UpdatesSuspended(TextControl& memo) : memo_(memo) { memo_.SuspendUpdates(); }
    ~UpdatesSuspended() { memo_.ResumeUpdates(); }
    UpdatesSuspended(const UpdatesSuspended&) = delete;
    UpdatesSuspended& operator=(const UpdatesSuspended&) = delete;

private:
    TextControl& memo_;
};

// One undo step, begun on the first Open() (so that a key that edits nothing leaves the
// control's own undo grouping alone) and ended with the object.
class UndoStep {
public:
    explicit UndoStep(TextControl& memo, bool openNow = false) : memo_(memo) {
        if (openNow) Open();
    }
    ~UndoStep() {
        if (open_) memo_.EndUndoAction();
    }
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

    void Open() {
        if (!open_) memo_.BeginUndoAction();
        open_ = true;
    }
    bool IsOpen() const { return open_; }

private:
    TextControl& memo_;
    bool open_ = false;
};

} // namespace quillbox
