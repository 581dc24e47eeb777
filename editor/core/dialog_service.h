// SPDX-License-Identifier: GPL-3.0-or-later
// The message box and the one-line prompt as the editor's logic sees them. Each call
// carries everything the dialog needs. The Qt implementation shows real dialogs; tests
// script the answers and record what was shown.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quillbox {

enum class MsgKind { Warning, Error, Information, Confirmation, Custom };

// A request is a set of buttons; they always appear in this order, left to right.
enum MsgButton : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
};
using MsgButtons = unsigned;
inline constexpr MsgButtons mbOKOnly = mbOK;
inline constexpr MsgButtons mbOKCancel = mbOK | mbCancel;
inline constexpr MsgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;

enum class MsgResult { Yes, No, OK, Cancel };

struct MessageRequest {
    std::string text{};
    MsgKind kind = MsgKind::Warning;
    MsgButtons buttons = mbOK;
    std::string caption{};     // empty: the kind's default caption
    bool plainButtons = false; // buttons without pictures
    int helpContext = 0;
};

struct PromptRequest {
    std::string caption{};
    std::string prompt{};
    std::string value{}; // the text the edit box starts with
    int maxLength = 255; // characters
    bool plainButtons = false;
};

// A box with a text, a list of lines each with a check box, and buttons.
struct ChecklistRequest {
    std::string caption{};
    std::string text{}; // above the list
    std::vector<std::string> lines{};
    std::vector<bool> checked{}; // each line's box as the list opens
    MsgButtons buttons = mbYes | mbCancel;
};

struct ChecklistAnswer {
    MsgResult button = MsgResult::Cancel;
    std::vector<bool> checked{}; // each line's box as the user left it
};

class DialogService {
public:
    virtual ~DialogService() = default;
    // Modal; the button pressed.
    virtual MsgResult ShowMessageBox(const MessageRequest& request) = 0;
    // Modal; on OK the edited text (UTF-8, as typed: core/typed_text.h turns it into a
    // document's bytes) cut to maxLength characters, nothing on Cancel.
    virtual std::optional<std::string> PromptForText(const PromptRequest& request) = 0;
    // Modal; the button pressed (Esc and the close button: Cancel) and the boxes.
    virtual ChecklistAnswer ShowChecklist(const ChecklistRequest& request) = 0;
};

} // namespace quillbox
