// SPDX-License-Identifier: GPL-3.0-or-later
// How a message box meets a window manager: a dialog window transient for its owner that
// asks for a title and a close button only, wide enough for its caption, and "&&" shown as
// the one "&" it means.
#include "editor/document/typing_engine_texts.h"
#include "editor/markup/markup_texts.h"
#include "editor/shell/qt/qt_dialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace quillbox {
namespace {

// Runs look on the message box once it is up, then closes it.
void WhileShown(std::function<void(MessageBoxWindow*)> look) {
    QTimer::singleShot(0, [look] {
        auto* box = qobject_cast<MessageBoxWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        look(box);
        QTest::keyClick(box, Qt::Key_Escape);
    });
}

int BoldAdvance(const QString& text) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(text);
}

TEST(MessageBoxLook, ADialogTransientForTheFrameWithTitleAndCloseOnly) {
    QMainWindow frame;
    frame.show();
    QtDialogs dialogs;
    dialogs.SetParentWindow(&frame);
    Qt::WindowFlags flags;
    QWindow* transientParent = nullptr;
    WhileShown([&](MessageBoxWindow* box) {
        flags = box->windowFlags();
        transientParent = box->windowHandle()->transientParent();
    });
    dialogs.ShowMessageBox({.text = "a.txt exceeds 32KB",
                            .kind = MsgKind::Warning,
                            .buttons = mbOKOnly,
                            .caption = "Unable to Open"});
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint); // only the hints asked for
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(transientParent, frame.windowHandle());
}

TEST(MessageBoxLook, WideEnoughForItsCaption) {
    QtDialogs dialogs;
    for (const char* caption :
         {"Unable to Open", "A caption much longer than the message it has"}) {
        int width = 0;
        WhileShown([&](MessageBoxWindow* box) { width = box->width(); });
        dialogs.ShowMessageBox(
            {.text = "x", .kind = MsgKind::Warning, .buttons = mbOKOnly, .caption = caption});
        EXPECT_GE(width, BoldAdvance(QString::fromLatin1(caption)) + kTitleBarFurniture) << caption;
    }
}

// The markup prompts with the longest captions and labels: each label shows whole, inside
// the window beside its edit box, and the caption has room in a title bar.
TEST(PromptLook, ItsLabelShowsWholeAndItsCaptionHasRoom) {
    using namespace markup_text;
    const std::pair<const char*, const char*> prompts[] = {
        {kImageAlignCaption, kImageAlignPrompt}, {kRuleSizeCaption, kRuleSizePrompt},
        {kRuleWidthCaption, kRuleWidthPrompt},   {kRuleAlignCaption, kRuleAlignPrompt},
        {kRuleShadeCaption, kRuleShadePrompt},   {kAnchorAddressCaption, kAnchorAddressPrompt},
        {kHeadingCaption, kHeadingPrompt},
    };
    for (const auto& [caption, prompt] : prompts) {
        PromptWindow window(caption, prompt, QString(), false, nullptr);
        const auto* label = window.findChild<QLabel*>();
        ASSERT_NE(label, nullptr);
        EXPECT_GE(label->width(), label->sizeHint().width()) << prompt;
        EXPECT_LE(label->geometry().right(), window.width() - 1 - kPromptMargin) << prompt;
        EXPECT_LE(window.Edit()->geometry().right(), window.width() - 1) << prompt;
        EXPECT_GE(window.width(), BoldAdvance(QString::fromLatin1(caption)) + kTitleBarFurniture)
            << caption;
        EXPECT_GE(window.width(), kPromptWidth);
    }
}

TEST(MessageBoxLook, DoubledAmpersandShowsOne) {
    QtDialogs dialogs;
    QString shown;
    WhileShown([&](MessageBoxWindow* box) { shown = box->TextLabel()->text(); });
    dialogs.ShowMessageBox({.text = typing_text::kLongLineWrap,
                            .kind = MsgKind::Custom,
                            .buttons = mbOKOnly,
                            .caption = typing_text::kEmergencyCaption});
    EXPECT_TRUE(shown.endsWith("You may wish to discard & reOpen.")) << shown.toStdString();
}

} // namespace
} // namespace quillbox
