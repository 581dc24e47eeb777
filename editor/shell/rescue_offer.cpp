// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/rescue_offer.h"

#include "editor/core/message_text.h"
#include "editor/core/text_encoding.h"
#include "editor/document/document_file.h"
#include "editor/document/document_texts.h"
#include "editor/document/rescue_trust.h"
#include "editor/shell/rescue_texts.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>

namespace quillbox {

namespace {

// The characters of an untitled text's first line that name it in the list.
constexpr std::size_t kFirstLineCharacters = 40;

// The box that names what is left alone, one line each.
std::string LeftAloneText(const std::vector<std::string>& lines) {
    std::string text = rescue_text::kLeftAloneHeading;
    text += "\r\n";
    for (const std::string& line : lines)
        text += "\r\n" + line;
    return text;
}

// An untitled text's first line as UTF-8, cut to its first characters.
std::string FirstLine(std::string_view text) {
    const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
    const std::string shown = DisplayEncodingOf(text) == DisplayEncoding::Utf8
                                  ? std::string(line)
                                  : Windows1252ToUtf8(line);
    return shown.substr(0, Utf8PrefixLength(shown, kFirstLineCharacters));
}

std::string LocalTime(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char shown[32];
    const std::size_t n = std::strftime(shown, sizeof shown, rescue_text::kKeptAtFormat, &local);
    return std::string(shown, n);
}

// When the entry was kept: the later of its marker's and its copy's changes (a save marks
// after its copy is made, an unsaved text's copy is rewritten under the same marker).
std::time_t KeptAt(const RescueEntry& entry) {
    std::time_t latest = 0;
    for (const std::string* path : {&entry.marker, &entry.copy}) {
        struct stat st {};
        if (::stat(path->c_str(), &st) == 0) latest = std::max(latest, st.st_mtime);
    }
    return latest;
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

// The list until it is cancelled, or answered Yes with whatever it leaves unchecked
// agreed to go.
ChecklistAnswer AskWhatToRecover(DialogService& dialogs, ChecklistRequest request) {
    for (;;) {
        ChecklistAnswer answer = dialogs.ShowChecklist(request);
        answer.checked.resize(request.lines.size(), false);
        if (answer.button != MsgResult::Yes) return answer;
        const auto unchecked = static_cast<std::size_t>(
            std::count(answer.checked.begin(), answer.checked.end(), false));
        if (unchecked == 0) return answer;
        if (dialogs.ShowMessageBox(MessageRequest{DropQuestionText(unchecked), MsgKind::Warning,
                                                  mbYes | mbNo, rescue_text::kCaption, true}) ==
            MsgResult::Yes)
            return answer;
        request.checked = answer.checked;
    }
}

// Recovers one entry; its copy goes once its text is back.
void Recover(const RescueEntry& entry, RescueStore& store, DialogService& dialogs,
             const std::function<void(const std::string&, const std::string&, LineEnds)>& reopen) {
    if (entry.kind == RescueKind::Save) {
        if (const auto error = PutBack(entry, store))
            Warn(dialogs, *error);
        else
            store.Remove(entry);
    } else if (const auto text = KeptText(entry)) {
        reopen(entry.document, *text, entry.lineEnds);
        store.Remove(entry);
    } else {
        Warn(dialogs, rescue_text::kCannotReadCopy + entry.copy);
    }
}

} // namespace

std::string RescueLine(const RescueEntry& entry, std::string_view keptText, std::time_t keptAt) {
    std::string line;
    if (!entry.document.empty()) {
        line = entry.document;
    } else {
        line = document_text::kUntitledCaption;
        if (const std::string first = FirstLine(keptText); !first.empty())
            line += FillIn(rescue_text::kUntitledFirstLine, first);
    }
    line += FillIn(rescue_text::kKeptAt, LocalTime(keptAt));
    line += entry.kind == RescueKind::Save ? rescue_text::kSaveLine : rescue_text::kUnsavedLine;
    return line;
}

std::vector<RescueFate> RescueFates(const ChecklistAnswer& answer) {
    std::vector<RescueFate> fates;
    for (const bool checked : answer.checked)
        fates.push_back(answer.button != MsgResult::Yes ? RescueFate::Keep
                        : checked                       ? RescueFate::Recover
                                                        : RescueFate::Drop);
    return fates;
}

std::string DropQuestionText(std::size_t unchecked) {
    return unchecked == 1 ? std::string(rescue_text::kDropOne)
                          : FillIn(rescue_text::kDropMany, std::to_string(unchecked));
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
        ChecklistRequest request;
        request.caption = rescue_text::kCaption;
        request.text = rescue_text::kHeading;
        for (const RescueEntry& entry : entries) {
            const std::string text =
                entry.kind == RescueKind::Unsaved ? KeptText(entry).value_or("") : "";
            request.lines.push_back(RescueLine(entry, text, KeptAt(entry)));
        }
        request.checked.assign(entries.size(), true);
        const std::vector<RescueFate> fates = RescueFates(AskWhatToRecover(dialogs, request));
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (fates[i] == RescueFate::Recover)
                Recover(entries[i], store, dialogs, reopen);
            else if (fates[i] == RescueFate::Drop)
                store.Remove(entries[i]);
        }
    }
    store.ReleaseClaims();
}

} // namespace quillbox
