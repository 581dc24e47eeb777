// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/dialog_logic.h"

#include "editor/core/text_encoding.h"
#include "editor/shell/dialog_texts.h"

#include <algorithm>

namespace quillbox {

namespace {

// Works out what a message box or prompt needs before it is drawn: its style, its buttons and
// their keys, and its pixel geometry. The functions share no state and touch no window; they work
// from their arguments and the constants of the header. The order below fixes the row from left to
// right, and LayoutMessageBox places as many buttons as it is told from sizes measured beforehand.
// ShownMessageText prepares text for display, PromptAnswer trims what comes back.
constexpr MsgButton kButtonOrder[] = {mbYes, mbNo, mbOK, mbCancel};

} // namespace

std::string DefaultCaption(MsgKind kind, const std::string& programFileName) {
    switch (kind) {
    case MsgKind::Warning:
        return dialog_text::kWarningCaption;
    case MsgKind::Error:
        return dialog_text::kErrorCaption;
    case MsgKind::Information:
        return dialog_text::kInformationCaption;
    case MsgKind::Confirmation:
        return dialog_text::kConfirmationCaption;
    case MsgKind::Custom:
        break;
    }
    return programFileName;
}

bool KindHasIcon(MsgKind kind) {
    return kind != MsgKind::Custom;
}

MessageBoxStyle StyleOf(const MessageRequest& request, const std::string& programFileName) {
    MessageBoxStyle style;
    style.plainButtons = request.plainButtons;
    style.caption =
        request.caption.empty() ? DefaultCaption(request.kind, programFileName) : request.caption;
    return style;
}

// The result follows the table and not the request, so Cancel with Yes gives Yes, Cancel; bits
// outside the table are dropped.
std::vector<MsgButton> ButtonsInOrder(MsgButtons buttons) {
    std::vector<MsgButton> order;
    for (MsgButton b : kButtonOrder)
        if (buttons & b) order.push_back(b);
    return order;
}

const char* ButtonCaption(MsgButton button) {
    switch (button) {
    case mbYes:
        return dialog_text::kYes;
    case mbNo:
        return dialog_text::kNo;
    case mbOK:
        return dialog_text::kOK;
    case mbCancel:
        break;
    }
    return dialog_text::kCancel;
}

MsgResult ButtonResult(MsgButton button) {
    switch (button) {
    case mbYes:
        return MsgResult::Yes;
    case mbNo:
        return MsgResult::No;
    case mbOK:
        return MsgResult::OK;
    case mbCancel:
        break;
    }
    return MsgResult::Cancel;
}

std::optional<MsgButton> EnterButton(MsgButtons buttons) {
    if (buttons & mbYes) return mbYes;
    if (buttons & mbOK) return mbOK;
    return std::nullopt;
}

std::optional<MsgButton> EscButton(MsgButtons buttons) {
    if (buttons & mbCancel) return mbCancel;
    if (buttons & mbNo) return mbNo;
    if (buttons & mbOK) return mbOK;
    return std::nullopt;
}

MessageBoxLayout LayoutMessageBox(Extent text, std::optional<Extent> icon, int buttonCount,
                                  int captionWidth) {
    MessageBoxLayout layout;
    int contentWidth = text.width + 20;
    int contentHeight = text.height + 10;
    if (icon) {
        contentWidth += icon->width + 10;
        contentHeight = std::max(icon->height + 10, text.height + 10);
    }
    const int n = std::max(buttonCount, 0);
    // The 30 is a margin of 15 at each end: two buttons need 2 * 77 + 8 + 30 = 192. The clamp
    // keeps a row without buttons from subtracting a gap.
    const int rowWidth = n * kButtonWidth + std::max(n - 1, 0) * kButtonGap + 30;
    const int titleWidth = captionWidth > 0 ? captionWidth + kTitleBarFurniture : 0;
    layout.clientWidth = std::max({kMinClientWidth, contentWidth, rowWidth, titleWidth});
    // contentHeight already holds the 10 pixels above the content; the 45 is the gap of 10 before
    // the buttons, their height of 27 and 8 below.
    layout.clientHeight = std::max(kMinClientHeight, contentHeight + 45);

    layout.text = {10, 10, text.width, text.height};
    if (icon) {
        Box iconBox{10, 10, icon->width, icon->height};
        // The shorter of the two is centred on the taller, which stays at 10. Text 20 high beside
        // an icon 32 high gets the top 10 + 16 - 10 = 16.
        if (icon->height > text.height)
            layout.text.top = iconBox.top + icon->height / 2 - text.height / 2;
        else
            iconBox.top = layout.text.top + text.height / 2 - icon->height / 2;
        layout.text.left = iconBox.Right() + 10;
        layout.icon = iconBox;
    }

    const int bottom =
        layout.icon ? std::max(layout.text.Bottom(), layout.icon->Bottom()) : layout.text.Bottom();
    // Centres the row, then steps over its left margin. In a box 192 wide, two buttons start at 96
    // - 96 + 15 = 15 and at 15 + 85 = 100.
    int left = layout.clientWidth / 2 - rowWidth / 2 + 15;
    for (int i = 0; i < n; ++i) {
        layout.buttons.push_back({left, bottom + 10, kButtonWidth, kButtonHeight});
        left += kButtonWidth + kButtonGap;
    }
    return layout;
}

int PromptWidth(int labelWidth, int captionWidth) {
    const int titleWidth = captionWidth > 0 ? captionWidth + kTitleBarFurniture : 0;
    return std::max({kPromptWidth, labelWidth + 2 * kPromptMargin, titleWidth});
}

std::string ShownMessageText(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    // Pairs are taken from the left, so "&&&" is shown as "&&": the first two merge and the third
    // stands alone.
    for (std::size_t i = 0; i < text.size(); ++i) {
        shown += text[i];
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&') ++i;
    }
    return shown;
}

// A negative maxLength counts as 0; cast without the clamp it would turn into a huge size and cut
// nothing.
std::string PromptAnswer(const std::string& edited, int maxLength) {
    return edited.substr(
        0, Utf8PrefixLength(edited, static_cast<std::size_t>(std::max(maxLength, 0))));
}

} // namespace quillbox
