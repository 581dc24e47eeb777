// SPDX-License-Identifier: GPL-3.0-or-later
// What the message box and the prompt decide before anything is drawn: the caption and
// button look a request asks for, the buttons
// of a request in their fixed order with their captions, results and keys, and where
// everything of a message box goes for a measured text and icon. The real dialogs and
// the scripted ones of the tests share this code.
#pragma once

#include "editor/core/dialog_service.h"

#include <optional>
#include <string>
#include <vector>

namespace quillbox {

// The look of a message box.
struct MessageBoxStyle {
    std::string caption;
    bool plainButtons = false;
};

// The request's caption, or the kind's default when it gives none; programFileName is the
// custom kind's caption.
MessageBoxStyle StyleOf(const MessageRequest& request, const std::string& programFileName);

std::string DefaultCaption(MsgKind kind, const std::string& programFileName);
bool KindHasIcon(MsgKind kind);

// The requested buttons, left to right.
std::vector<MsgButton> ButtonsInOrder(MsgButtons buttons);
const char* ButtonCaption(MsgButton button);
MsgResult ButtonResult(MsgButton button);
// The button Enter presses: Yes, else OK; none when neither is there.
std::optional<MsgButton> EnterButton(MsgButtons buttons);
// The button Esc presses: Cancel, else No, else OK; none when none of them is there.
std::optional<MsgButton> EscButton(MsgButtons buttons);
// What a box answers when it is closed with its close button.
inline constexpr MsgResult kClosedResult = MsgResult::Cancel;

// Message-box geometry, in pixels at 96 dots per inch.
struct Extent {
    int width = 0;
    int height = 0;
};
struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    bool operator==(const Box&) const = default;
};

inline constexpr int kButtonWidth = 77;
inline constexpr int kButtonHeight = 27;
inline constexpr int kButtonGap = 8;
inline constexpr int kMinClientWidth = 150;
inline constexpr int kMinClientHeight = 55;

struct MessageBoxLayout {
    Box text;
    std::optional<Box> icon;
    std::vector<Box> buttons; // left to right
    int clientWidth = 0;
    int clientHeight = 0;
};

// What a window manager's title bar takes beside the caption's text: the window's icon,
// the close button (and buttons of its own it may add) and the room around them.
inline constexpr int kTitleBarFurniture = 112;

// Places text (already measured word-wrapped at half the screen width), the icon if the
// kind has one, and buttonCount buttons; the box is also wide enough for a title bar
// that shows a caption captionWidth wide (0: no caption to fit).
MessageBoxLayout LayoutMessageBox(Extent text, std::optional<Extent> icon, int buttonCount,
                                  int captionWidth = 0);

// A message as the box shows it: "&&" stands for one "&", as in the labels of the system
// the texts were written for; a lone "&" (in a file name, say) is shown as it is.
std::string ShownMessageText(const std::string& text);

// The prompt's fixed layout.
inline constexpr int kPromptWidth = 280;
inline constexpr int kPromptHeight = 160;
inline constexpr int kPromptMaxInput = 255;
inline constexpr int kPromptMargin = 10;

// The prompt's width: kPromptWidth, or wider where its label (labelWidth, set in by the
// margin on both sides) or a title bar showing its caption (captionWidth) needs more.
int PromptWidth(int labelWidth, int captionWidth);

// The prompt's answer on OK: the edited text cut to maxLength characters, never inside one.
std::string PromptAnswer(const std::string& edited, int maxLength);

} // namespace quillbox
