// SPDX-License-Identifier: GPL-3.0-or-later
// The status bar's panels hold every caption they show, whole, inside their bevels.
#include "editor/document/qt/status_bar.h"
#include "editor/document/status_line.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillbox {
namespace {

// The size a label needs for caption in the panel's font, bevel and alignment.
QSize NeededFor(const StatusPanel& panel, const std::string& caption) {
    QLabel twin(QString::fromLatin1(caption));
    twin.setFont(panel.font());
    twin.setFrameStyle(panel.frameStyle());
    twin.setLineWidth(panel.lineWidth());
    twin.setAlignment(panel.alignment());
    return twin.sizeHint();
}

TEST(StatusBarPanels, EachHoldsTheCaptionsItShows) {
    using namespace status_text;
    StatusBar bar;
    bar.resize(bar.sizeHint());
    bar.show();
    const struct {
        StatusPanel* panel;
        std::vector<std::string> captions;
    } cases[] = {
        {bar.lineColumn, {kLineColumnInitial, LineColumnCaption(1234, 123)}},
        {bar.tabs,
         {TabCaption(8, NumberField::RightAligned2), TabCaption(16, NumberField::FirstTwo)}},
        {bar.windowNumber, {kWindowNumberInitial, WindowNumberCaption(3), WindowNumberCaption(48)}},
        {bar.wordWrap,
         {kWordWrapOff, WordWrapCaption(true, 5, NumberField::RightAligned2),
          WordWrapCaption(true, 80, NumberField::FirstTwo)}},
        {bar.insertMode, {kInsert, kOverwrite}},
        {bar.dirtySpaces, {kDirtyOn, kDirtyOff}},
        {bar.boilerplates, {kBoilerplates}},
    };
    for (const auto& c : cases)
        for (const std::string& caption : c.captions) {
            const QSize needed = NeededFor(*c.panel, caption);
            EXPECT_GE(c.panel->width(), needed.width()) << caption;
            EXPECT_GE(c.panel->height(), needed.height()) << caption;
        }
    // The button lies inside the rest of the bar, whose bevel stays whole around it.
    const QRect inside = bar.rest->contentsRect();
    EXPECT_TRUE(inside.contains(bar.boilerplates->geometry()));
    // Every panel shows on a bar as wide as its size hint.
    for (const auto& c : cases)
        EXPECT_LE(c.panel->mapTo(&bar, c.panel->rect().bottomRight()).x(), bar.width() - 1);
}

} // namespace
} // namespace quillbox
