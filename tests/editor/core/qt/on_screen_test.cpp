// SPDX-License-Identifier: GPL-3.0-or-later
// Windows opened beside the frame lie wholly on the frame's screen when they show: placed
// over the frame or in the screen's middle, kept where they were when they fit, moved in
// from an edge and shrunk to the screen where they are larger.
#include "editor/core/qt/on_screen.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace quillbox {
namespace {

struct PlaceCase {
    const char* what;
    QRect frame;     // the frame's place, as a share of the area: x, y, width, height in %
    QSize size;      // the window's size, in % of the area
    FirstPlace first;
    QPoint moved;    // where the window was moved before it shows, in %; (-1, -1) for not
};

QRect Scaled(const QRect& area, int x, int y, int w, int h) {
    return {area.x() + area.width() * x / 100, area.y() + area.height() * y / 100,
            area.width() * w / 100, area.height() * h / 100};
}

TEST(KeepOnFrameScreen, TheWindowShowsWhollyOnTheFramesScreen) {
    const QRect area = QApplication::primaryScreen()->availableGeometry();
    const PlaceCase cases[] = {
        {"over a frame low on the screen", {0, 60, 100, 40}, {80, 86}, FirstPlace::OverFrame,
         {-1, -1}},
        {"over a frame at the right edge", {70, 0, 30, 50}, {60, 40}, FirstPlace::OverFrame,
         {-1, -1}},
        {"in the screen's middle", {0, 0, 50, 50}, {40, 40}, FirstPlace::ScreenCentre, {-1, -1}},
        {"moved below the bottom edge", {0, 0, 50, 50}, {50, 60}, FirstPlace::AsItIs, {10, 70}},
        {"larger than the screen", {0, 0, 50, 50}, {150, 130}, FirstPlace::OverFrame, {-1, -1}},
    };
    for (const PlaceCase& c : cases) {
        QWidget frame;
        frame.setObjectName("FrameWindow");
        frame.setGeometry(Scaled(area, c.frame.x(), c.frame.y(), c.frame.width(),
                                 c.frame.height()));
        frame.show();
        auto window = std::make_unique<QWidget>(&frame, Qt::Window);
        window->resize(area.width() * c.size.width() / 100,
                       area.height() * c.size.height() / 100);
        if (c.moved.x() >= 0)
            window->move(Scaled(area, c.moved.x(), c.moved.y(), 0, 0).topLeft());
        KeepOnFrameScreen(window.get(), c.first);
        window->show();
        QApplication::processEvents();
        const QRect shown = window->frameGeometry();
        EXPECT_TRUE(area.contains(shown)) << c.what << ": " << shown.x() << "," << shown.y()
                                          << " " << shown.width() << "x" << shown.height();
        if (c.size.width() <= 100 && c.size.height() <= 100) {
            EXPECT_EQ(window->size(), QSize(area.width() * c.size.width() / 100,
                                            area.height() * c.size.height() / 100))
                << c.what;
        }
        if (c.first == FirstPlace::ScreenCentre) {
            EXPECT_EQ(shown.center(), area.center()) << c.what;
        }
        if (c.moved.x() >= 0) {
            EXPECT_EQ(shown.x(), Scaled(area, 10, 0, 0, 0).x()) << c.what;
        }
    }
}

// A window shown again keeps the place it was left at, brought back where it would leave
// the screen; a dialog without a frame goes onto the primary screen.
TEST(KeepOnFrameScreen, AWindowShownAgainKeepsItsPlaceAsFarAsItFits) {
    const QRect area = QApplication::primaryScreen()->availableGeometry();
    QDialog dialog;
    dialog.resize(area.width() / 4, area.height() / 4);
    KeepOnFrameScreen(&dialog);
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(dialog.frameGeometry()));
    dialog.hide();
    const QPoint left(area.x() + 5, area.y() + 7);
    dialog.move(left);
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.pos(), left);
    dialog.hide();
    dialog.move(area.right() - 10, area.bottom() - 10);
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(dialog.frameGeometry()));
}

} // namespace
} // namespace quillbox
