// SPDX-License-Identifier: GPL-3.0-or-later
// Every window the editor opens lies wholly on the screen that holds the frame.
#pragma once

class QWidget;

namespace quillbox {

// Where a window goes before it is fitted: where it is, over the middle of the frame (as a
// dialog goes), or in the middle of the frame's screen.
enum class FirstPlace { AsItIs, OverFrame, ScreenCentre };

// Moves the window w wholly onto the area for windows of the screen that holds the frame
// (the window of anchor, else of w's parent, else the editor's main window, else the
// primary screen), shrinking it where it is larger; it keeps the place first given as far
// as it fits. The window
// manager's frame round w counts: before w shows, as large as the frame's own.
void PlaceOnFrameScreen(QWidget* w, FirstPlace first, const QWidget* anchor = nullptr);

// Places w so each time it shows, once its size is known: at first the first time, as it
// is (where it was left) after that.
void KeepOnFrameScreen(QWidget* w, FirstPlace first = FirstPlace::OverFrame,
                       const QWidget* anchor = nullptr);

} // namespace quillbox
