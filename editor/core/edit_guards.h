// SPDX-License-Identifier: GPL-3.0-or-later
// Scoped helpers over TextControl: held-back screen updates and one-step undo.
#pragma once

#include "editor/core/text_control.h"

namespace quillbox {

// Holds back the control's screen updates, so that a multi-part edit shows as one change:
// from the object's start, or with openNow false from the first Begin() (so that a key that
// edits nothing leaves the screen alone), until the object ends.
class UpdatesSuspended {
public:
    explicit UpdatesSuspended(TextControl& control, bool openNow = true) : control_(control) {
        if (openNow) Begin();
    }
    ~UpdatesSuspended() {
        if (begun_) control_.ResumeUpdates();
    }
    UpdatesSuspended(const UpdatesSuspended&) = delete;
    UpdatesSuspended& operator=(const UpdatesSuspended&) = delete;

    void Begin() {
        if (!begun_) control_.SuspendUpdates();
        begun_ = true;
    }

private:
    TextControl& control_;
    bool begun_ = false;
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
