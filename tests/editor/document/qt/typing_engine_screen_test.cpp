// SPDX-License-Identifier: GPL-3.0-or-later
// What the real text control shows after a typed key, and what it paints: the new text,
// and only the changed line unless the key wraps.
#include "tests/editor/document/qt/typing_engine_fixture.h"
#include "tests/support/case_name.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>

namespace quillbox::testing {
namespace {

// ---- What the screen shows after a key ------------------------------------------------

// Counts the paints of a control's text area and scroll bars, and keeps the text area's
// painted region.
struct Painted {
    int textPaints = 0;
    int scrollBarPaints = 0;
    QRegion textRegion;
};

class PaintLog : public QObject, public Painted {
public:
    explicit PaintLog(QsciTextControl& control) : viewport_(control.viewport()) {
        viewport_->installEventFilter(this);
        for (QScrollBar* bar : {control.verticalScrollBar(), control.horizontalScrollBar()})
            bar->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            if (watched == viewport_) {
                ++textPaints;
                textRegion += static_cast<QPaintEvent*>(e)->region();
            } else {
                ++scrollBarPaints;
            }
        }
        return false;
    }

private:
    QWidget* viewport_;
};

struct ScreenCase {
    const char* name;
    std::string line; // the caret's line, between lines of filler; "|" marks the caret
    const char* keys;
    bool wraps;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << Brief(c.line) << ", keys " << Brief(c.keys) << (c.wraps ? ", wraps" : "");
}

class KeyOnScreen : public ScreenFixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // Runs the timers and posted events, the paints among them, until nothing is left.
    static void Settle() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            test::DrainEvents();
        }
    }
    // What the window shows now, painted bit by bit, and what a fresh paint of all of it
    // shows.
    QImage OnScreen() const {
        return control.screen()
            ->grabWindow(control.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    QImage Fresh() { return control.grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

TEST_P(KeyOnScreen, TheScreenShowsTheNewTextAndOnlyWhatChangedIsPainted) {
    const ScreenCase& c = GetParam();
    settings.WrdWrapOn = true;
    control.SendScintilla(QsciScintillaBase::SCI_SETCARETPERIOD, 0UL); // a steady caret
    control.resize(640, 300);
    std::string filler;
    for (int i = 0; i < 40; ++i)
        filler += "filler line " + std::to_string(i) + "\r\n";
    Load("top line\r\n" + c.line + "\r\n" + filler);
    Settle();
    PaintLog log(control);
    Type(c.keys);
    Settle();
    const Painted painted = log; // before the fresh paint below adds its own

    EXPECT_EQ(OnScreen(), Fresh());
    EXPECT_EQ(painted.textPaints, 1);
    const int lineHeight =
        static_cast<int>(control.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL));
    if (!c.wraps) {
        EXPECT_LE(painted.textRegion.boundingRect().height(), lineHeight);
        EXPECT_EQ(painted.scrollBarPaints, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Column72, KeyOnScreen,
    ::testing::Values(ScreenCase{"LetterInAShortLine", "ab cd|", "e", false},
                      ScreenCase{"SpaceInAShortLine", "ab cd|", " ", false},
                      ScreenCase{"LetterMovesLastWordDown", kLine72 + "|", "s", true},
                      ScreenCase{"SpaceOpensEmptyLine", kLine72 + "|", " ", true},
                      ScreenCase{"MidLineBreak", "aaaa|" + kSpaceAt61.substr(4), "x", true},
                      ScreenCase{"LineWithoutSpacesMovesDown", Rep('x', 72) + "|", "z", true}),
    kByName);

} // namespace
} // namespace quillbox::testing
