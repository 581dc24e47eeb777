// SPDX-License-Identifier: GPL-3.0-or-later
// A window's redrawing suspended while the object lives, then restored to what it was, so
// that suspensions nest.
#pragma once

#include <QWidget>

namespace quillbox {

class RedrawSuspended {
public:
    explicit RedrawSuspended(QWidget* w) : w_(w), was_(w->updatesEnabled()) {
        w_->setUpdatesEnabled(false);
    }
    ~RedrawSuspended() { w_->setUpdatesEnabled(was_); }
    RedrawSuspended(const RedrawSuspended&) = delete;
    RedrawSuspended& operator=(const RedrawSuspended&) = delete;

private:
    QWidget* w_;
    bool was_;
};

} // namespace quillbox
