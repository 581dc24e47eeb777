// SPDX-License-Identifier: GPL-3.0-or-later
// Where the frame goes back to: a remembered place that no screen shows any more (a
// monitor removed, a smaller desktop) is moved onto a screen.
#pragma once

#include "editor/core/screen_fit.h"
#include "editor/shell/settings.h"

#include <vector>

namespace quillbox {

// The place unchanged when some screen shows any part of it; otherwise moved to the
// default place's distance from the top left corner of the screen nearest to it, shrunk
// to fit that screen where it is larger. With no screens the place stays as it is.
FrameBounds BroughtOnScreen(const FrameBounds& place, const std::vector<ScreenArea>& screens);

} // namespace quillbox
