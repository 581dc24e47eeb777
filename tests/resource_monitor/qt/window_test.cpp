// SPDX-License-Identifier: GPL-3.0-or-later
#include "resource_monitor/gaugit_texts.h"
#include "resource_monitor/qt/gaugit_window.h"

#include "tests/resource_monitor/gaugit_fakes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace gaugit {
namespace {

// Puts a GaugitWindow through painting, a right press and a double click, and checks what the user
// and the shared objects see. The fixture owns a state and scripted readings which the window uses
// while it paints, so a test can read the paint count and the log of readings afterwards. The
// members are built in order, state and readings before the window that takes them, and main
// creates the application before any fixture builds a widget.
class GaugitWindowTest : public ::testing::Test {
protected:
    GaugitWindowTest() : window(state, readings) {
        state.CopyLabel = kFirstCopyLabel;
        readings.freeKB = {5000};
        readings.gdi = {90};
        readings.user = {80};
    }
    MonitorState state;
    ScriptedReadings readings;
    GaugitWindow window;
};

TEST_F(GaugitWindowTest, TitlePlaceAndClientArea) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), "Gaugit");
    EXPECT_EQ(window.size(), QSize(410, 225));
    EXPECT_EQ(window.pos(), QPoint(100, 100));
    EXPECT_FALSE(window.windowIcon().isNull());
}

TEST_F(GaugitWindowTest, EveryPaintTakesReadingsAndDrawsTheDisplay) {
    QImage first = window.grab().toImage();
    EXPECT_EQ(state.PaintCount, 1);
    EXPECT_EQ(readings.log, (std::vector<std::string>{"mem", "gdi", "user"}));
    // The icon is drawn at 350, 10 and black text stands on the line at y 65.
    EXPECT_NE(first.pixelColor(366, 26), QColor(Qt::white));
    // Glyph shapes depend on the font, so one dark pixel anywhere in the strip counts; a lightness
    // under 80 admits smoothed edges.
    bool blackText = false;
    for (int x = 20; x < 200 && !blackText; ++x)
        for (int y = 65; y < 80 && !blackText; ++y)
            blackText = first.pixelColor(x, y).lightness() < 80;
    EXPECT_TRUE(blackText);
    window.grab();
    EXPECT_EQ(state.PaintCount, 2);
}

TEST_F(GaugitWindowTest, RightButtonShowsTheAboutBox) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::Critical;
    int buttons = 0;
    // The timer is armed before the press because a modal box keeps control until it is closed. It
    // fires inside the box's own event loop, copies the fields and accepts the box, which lets the
    // press return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = int(box->standardButtons());
        box->accept();
    });
    QTest::mousePress(&window, Qt::RightButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(caption, "Gaugit");
    EXPECT_EQ(text.count('\n'), 3) << "four lines";
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(buttons, int(QMessageBox::Ok));
}

TEST_F(GaugitWindowTest, LeftDoubleClickMinimises) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseDClick(&window, Qt::RightButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_FALSE(window.isMinimized());
    QTest::mouseDClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_TRUE(window.isMinimized());
}

} // namespace
} // namespace gaugit

int main(int argc, char** argv) {
    // Test discovery runs this program without the test environment: widgets stay offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen when the application is constructed, so the variable has to be set by
    // now.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
