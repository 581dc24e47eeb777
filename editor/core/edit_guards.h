// Scoped helpers over TextControl: held-back screen updates and one-step undo.
#pragma once

#include "editor/core/text_control.h"

namespace quillbox {

// Holds back the control's screen updates for the life of the object.
class UpdatesSuspended {
public:
    explicit UpdatesSuspended(TextControl& control) : control_(control) {
        control_.SuspendUpdates();
    }
    ~UpdatesSuspended() { control_.ResumeUpdates(); }
    UpdatesSuspended(const UpdatesSuspended&) = delete;
    UpdatesSuspended& operator=(const UpdatesSuspended&) = delete;

private:
    TextControl& control_;
};

// One undo step, begun on the first Open() (so that a key that edits nothing leaves the
// control's own undo grouping alone) and ended with the object.
class UndoStep {
public:
    explicit UndoStep(TextControl& control, bool openNow = false) : control_(control) {
        if (openNow) Open();
    }
    ~UndoStep() {
        if (open_) control_.EndUndoAction();
    }
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

    void Open() {
        if (!open_) control_.BeginUndoAction();
        open_ = true;
    }
    bool IsOpen() const { return open_; }

private:
    TextControl& control_;
    bool open_ = false;
};

} // namespace quillbox
