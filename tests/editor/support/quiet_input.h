// SPDX-License-Identifier: GPL-3.0-or-later
// An input queue that posts nothing and stays quiet, for tests whose editors take no queued
// keys and whose beeps are not counted.
#pragma once

#include "editor/core/input_queue.h"

namespace quillbox::testing {

class QuietInput : public InputQueue {
public:
    void PressKey(int, bool) override {}
    void Beep() override {}
};

} // namespace quillbox::testing
