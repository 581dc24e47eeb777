// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/rescue_offer.h"

#include "editor/core/dialog_service.h"
#include "editor/core/message_text.h"
#include "editor/document/document_file.h"
#include "editor/document/document_texts.h"
#include "editor/document/rescue_trust.h"
#include "editor/shell/rescue_texts.h"

#include <optional>

namespace quillbox {

namespace {

// The box that names what is left alone, one line each.
std::string LeftAloneText(const std::vector<std::string>& lines) {
    std::string text = rescue_text::kLeftAloneHeading;
    text += "\r\n";
    for (const std::string& line : lines)
        text += "\r\n" + line;
    return text;
}

// Puts a file's text from before a cut-short save back; the error's text, or nothing. A
// document that is not the user's own takes nothing.
std::optional<std::string> PutBack(const RescueEntry& entry, RescueStore& store) {
    if (const auto untrusted = UntrustedDocument(entry.document))
        return LeftAloneText({*untrusted});
    const auto text = KeptText(entry);
    if (!text) return rescue_text::kCannotReadCopy + entry.copy;
    try {
        SaveDocument(entry.document, *text, false, store);
    } catch (const SaveError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

void Warn(DialogService& dialogs, const std::string& text) {
    dialogs.ShowMessageBox(MessageRequest{text, MsgKind::Warning, mbOKOnly,
                                          document_text::kUnableToSaveCaption, true});
}

} // namespace

std::string RescueOfferText(const std::vector<RescueEntry>& entries) {
    std::string text = rescue_text::kHeading;
    text += "\r\n";
    for (const RescueEntry& entry : entries) {
        const std::string name =
            entry.document.empty() ? std::string(document_text::kUntitledCaption) : entry.document;
        text += "\r\n";
        text += FillIn(entry.kind == RescueKind::Save ? rescue_text::kSaveLine
                                                      : rescue_text::kUnsavedLine,
                       name);
    }
    text += "\r\n\r\n";
    text += rescue_text::kClosing;
    return text;
}

void OfferRescues(
    RescueStore& store, DialogService& dialogs,
    const std::function<void(const std::string&, const std::string&, LineEnds)>& reopen) {
    const StoppedEntries found = store.ClaimStoppedEntries();
    if (!found.leftAlone.empty())
        dialogs.ShowMessageBox(MessageRequest{LeftAloneText(found.leftAlone), MsgKind::Warning,
                                              mbOKOnly, rescue_text::kCaption, true});
    const std::vector<RescueEntry>& entries = found.entries;
    if (!entries.empty()) {
        const MsgResult answer =
            dialogs.ShowMessageBox(MessageRequest{RescueOfferText(entries), MsgKind::Confirmation,
                                                  mbYesNoCancel, rescue_text::kCaption, true});
        for (const RescueEntry& entry : entries) {
            if (answer == MsgResult::No) {
                store.Remove(entry);
            } else if (answer == MsgResult::Yes && entry.kind == RescueKind::Save) {
                if (const auto error = PutBack(entry, store))
                    Warn(dialogs, *error);
                else
                    store.Remove(entry);
            } else if (answer == MsgResult::Yes) {
                if (const auto text = KeptText(entry)) {
                    reopen(entry.document, *text, entry.lineEnds);
                    store.Remove(entry);
                } else {
                    Warn(dialogs, rescue_text::kCannotReadCopy + entry.copy);
                }
            }
        }
    }
    store.ReleaseClaims();
}

} // namespace quillbox
