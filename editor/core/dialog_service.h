// The message box and the one-line prompt as the editor's logic sees them. The Qt
// implementation shows real dialogs; tests script the answers and record what was shown.
#pragma once

#include <string>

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

class DialogService {
public:
    virtual ~DialogService() = default;
    // Modal. Consumes the one-shot caption and plain-button fields of AppState.
    virtual MsgResult ShowMessageBox(const std::string& text, MsgKind kind, MsgButtons buttons,
                                     int helpContext = 0) = 0;
    // Modal. True on OK, and then value holds the edited text cut to maxLength.
    virtual bool PromptForText(const std::string& caption, const std::string& prompt,
                               std::string& value, int maxLength) = 0;
};

} // namespace quillbox
