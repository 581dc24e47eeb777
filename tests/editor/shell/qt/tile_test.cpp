// SPDX-License-Identifier: GPL-3.0-or-later
// Tile and cascade keep the editor windows inside the frame: an editor window may be as
// narrow as its share of the frame, so six of them in a 1280 x 1024 frame need no scroll bar.
#include "editor/core/input_queue.h"
#include "editor/document/qt/editor_window.h"
#include "editor/document/qt/status_bar.h"
#include "editor/shell/qt/frame_window.h"
#include "tests/editor/support/quiet_input.h"
#include "tests/editor/support/scripted_dialogs.h"
#include "tests/support/temp_dir.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace quillbox {
namespace {

struct ArrangeCase {
    const char* name;
    void (FrameWindow::*arrange)();
};

void PrintTo(const ArrangeCase& c, std::ostream* os) {
    *os << c.name;
}

class SixEditors : public ::testing::TestWithParam<ArrangeCase> {
protected:
    SixEditors() {
        options_.settingsPath = dir_.Path() + "/QUILLBOX.SET";
        frame_ = std::make_unique<FrameWindow>(options_, input_, &dialogs_);
        frame_->show();
        frame_->OnActivated(); // the settings' place first, then the test's
        frame_->SetBounds({0, 0, 1024, 1280});
        for (int i = 0; i < 6; ++i)
            frame_->NewChild();
        QApplication::processEvents();
    }

    testsupport::TempDir dir_;
    FrameWindow::Options options_;
    testing::QuietInput input_;
    testing::ScriptedDialogs dialogs_;
    std::unique_ptr<FrameWindow> frame_;
};

TEST_P(SixEditors, FitTheFrameWithoutScrollBars) {
    ASSERT_EQ(frame_->size(), QSize(1280, 1024));
    (frame_.get()->*GetParam().arrange)();
    QApplication::processEvents();
    QMdiArea* area = frame_->MdiArea();
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    const QRect inside = area->viewport()->rect();
    ASSERT_EQ(frame_->Editors().size(), 6u);
    for (EditorWindow* e : frame_->Editors())
        EXPECT_TRUE(inside.contains(e->geometry())) << e->geometry().x() << ',' << e->geometry().y()
                                                    << ' ' << e->width() << 'x' << e->height();
}

INSTANTIATE_TEST_SUITE_P(Arrange, SixEditors,
                         ::testing::Values(ArrangeCase{"Tile", &FrameWindow::Tile},
                                           ArrangeCase{"Cascade", &FrameWindow::Cascade}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StatusBarWidth, AsksForNoWidthAndCutsItsLastPanelsOff) {
    StatusBar bar;
    EXPECT_EQ(bar.minimumSizeHint().width(), 0);
    bar.resize(200, StatusBar::kHeight);
    bar.show();
    QApplication::processEvents();
    // The panels keep their widths; those past the bar's edge are cut off.
    EXPECT_EQ(bar.lineColumn->width(), 89);
    EXPECT_EQ(bar.tabs->geometry().left(), 89);
    EXPECT_GT(bar.dirtySpaces->geometry().right(), bar.width());
    // Wide, the rest of the bar stretches to its edge.
    bar.resize(900, StatusBar::kHeight);
    QApplication::processEvents();
    EXPECT_EQ(bar.rest->mapTo(&bar, QPoint(bar.rest->width(), 0)).x(), 900);
}

} // namespace
} // namespace quillbox
