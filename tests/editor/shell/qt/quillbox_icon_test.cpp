// SPDX-License-Identifier: GPL-3.0-or-later
// Quillbox's own icon on the frame, its editor windows and the About box.
#include "editor/shell/qt/quillbox_icon.h"

#include "editor/core/input_queue.h"
#include "editor/document/qt/editor_window.h"
#include "editor/shell/qt/about_box.h"
#include "editor/shell/qt/frame_window.h"
#include "tests/editor/support/quiet_input.h"
#include "tests/editor/support/scripted_dialogs.h"
#include "tests/support/temp_dir.h"

#include <QImage>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

namespace quillbox {
namespace {

// Checks that the program's icon holds its four drawn sizes and that the frame, an editor window
// and the About box carry that same icon. Icons are compared by their pixels: At renders one at a
// given size and converts it to ARGB32, so that the comparisons and the alpha count work on one
// pixel format.
QImage At(const QIcon& icon, int size) {
    return icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(QuillboxIcon, HasEverySizeDrawn) {
    const QIcon icon = QuillboxIcon();
    QList<QSize> expected;
    for (const int size : {16, 32, 48, 64})
        expected << QSize(size, size);
    // The lists are compared in order, so the sizes must come smallest first.
    EXPECT_EQ(icon.availableSizes(), expected);
    // Drawn, not empty: the page's navy rim shows at the smallest size.
    const QImage small = At(icon, 16);
    // A 16 by 16 image has 256 pixels. Each with an alpha above 200 adds 1, so a fully transparent
    // image would count 0 and fail.
    int opaque = 0;
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x)
            opaque += qAlpha(small.pixel(x, y)) > 200;
    EXPECT_GT(opaque, 40);
}

TEST(QuillboxIcon, FrameEditorsAndAboutBoxShowIt) {
    testsupport::TempDir dir;
    FrameWindow::Options options;
    options.settingsPath = dir.Path() + "/QUILLBOX.SET";
    testing::QuietInput input;
    testing::ScriptedDialogs dialogs;
    FrameWindow frame(options, input, &dialogs);
    frame.NewChild();
    const QImage own = At(QuillboxIcon(), 32);
    EXPECT_EQ(At(frame.windowIcon(), 32), own);
    ASSERT_EQ(frame.Editors().size(), 1u);
    EXPECT_EQ(At(frame.Editors().front()->windowIcon(), 32), own);

    QPointer<AboutBox> box = new AboutBox(&frame);
    EXPECT_EQ(At(box->windowIcon(), 32), own);
    EXPECT_EQ(box->ProgramIcon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32), own);
    delete box;
}

} // namespace
} // namespace quillbox
