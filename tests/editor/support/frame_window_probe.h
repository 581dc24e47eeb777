// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests see of the frame beyond what other areas need: its menus and menu items.
#pragma once

#include "editor/shell/qt/frame_window.h"

namespace quillbox::testing {

// Gives tests the menus and actions of a FrameWindow by reading its members through a reference.
// Each accessor reads the member anew on every call, so a kept probe follows the window's current
// pointers. The probe owns nothing. Tests can get one from the Probe overloads at the end, which
// take the window by pointer or by reference.
class FrameWindowProbe {
public:
    explicit FrameWindowProbe(FrameWindow& w) : w_(w) {}
    // The const covers only the probe: the caller gets the window's own object and can alter it.
    // Writing auto* needs the member to be a raw pointer.
    auto* fileMenu() const { return w_.fileMenu; }
    auto* windowMenu() const { return w_.windowMenu; }
    auto* helpMenu() const { return w_.helpMenu; }
    auto* newAction() const { return w_.newAction; }
    auto* openAction() const { return w_.openAction; }
    auto* exitAction() const { return w_.exitAction; }
    auto* tileAction() const { return w_.tileAction; }
    auto* cascadeAction() const { return w_.cascadeAction; }
    auto* arrangeIconsAction() const { return w_.arrangeIconsAction; }
    auto* contentsAction() const { return w_.contentsAction; }
    auto* searchHelpAction() const { return w_.searchHelpAction; }
    auto* aboutAction() const { return w_.aboutAction; }
    auto* toolBoxAction() const { return w_.toolBoxAction; }
    auto* lastUseAction() const { return w_.lastUseAction; }
    auto* next2LastUseAction() const { return w_.next2LastUseAction; }
    auto* textPagerAction() const { return w_.textPagerAction; }
    auto* clipboardAction() const { return w_.clipboardAction; }
    auto* htmlTestAction() const { return w_.htmlTestAction; }
    auto* mailerAction() const { return w_.mailerAction; }
    auto* wordCounterAction() const { return w_.wordCounterAction; }
    auto* directoryPagerAction() const { return w_.directoryPagerAction; }
    auto* clockAction() const { return w_.clockAction; }
    auto* htmlPreviewAction() const { return w_.htmlPreviewAction; }
    auto* checkHtmlAction() const { return w_.checkHtmlAction; }

private:
    // Held by reference, so the window must outlive the probe.
    FrameWindow& w_;
};

} // namespace quillbox::testing

namespace quillbox {

// Dereferences w unchecked, so it must not be null.
inline testing::FrameWindowProbe Probe(FrameWindow* w) {
    return testing::FrameWindowProbe(*w);
}
inline testing::FrameWindowProbe Probe(FrameWindow& w) {
    return testing::FrameWindowProbe(w);
}

} // namespace quillbox
