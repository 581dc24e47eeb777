// SPDX-License-Identifier: GPL-3.0-or-later
// A fixture with a real frame shown offscreen: its settings and program folder in a
// temporary folder, scripted dialogs, no posted input, and a starter that records what
// the Tools menu and links start.
#pragma once

#include "editor/shell/qt/frame_window.h"
#include "tests/editor/support/quiet_input.h"
#include "tests/editor/support/recording_starter.h"
#include "tests/editor/support/scripted_dialogs.h"
#include "tests/editor/support/type_keys.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>

namespace quillbox::testing {

class ShownFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameWindow::Options o;
        o.settingsPath = temp / "QUILLBOX.SET";
        o.programFolder = temp.Path();
        o.starter = &starter;
        frame = std::make_unique<FrameWindow>(o, input, &dialogs);
        frame->show();
        test::DrainEvents();
    }
    void TearDown() override {
        frame.reset();
        test::DrainEvents();
    }

    testsupport::TempDir temp;
    QuietInput input;
    ScriptedDialogs dialogs;
    RecordingStarter starter;
    std::unique_ptr<FrameWindow> frame;
};

} // namespace quillbox::testing
