// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/frame.h"

#include "editor/core/dialog_service.h"
#include "editor/shell/rescue_offer.h"

#include <filesystem>
#include <system_error>

namespace quillbox {

Frame::Frame(FrameOptions options, FrameView& view, DialogService& dialogs)
    : options_(std::move(options)), view_(view), dialogs_(dialogs),
      boilerplates_(settings_, dialogs), rescue_(options_.rescueFolder),
      tools_(settings_, session_, dialogs, Starter(), options_.programFolder) {
    tools_.SetFrameScreen([this] { return view_.ScreenOfFrame(); });
}

void Frame::FirstActivation() {
    if (!firstActivation_) return;
    firstActivation_ = false;
    if (const auto refusal = LoadSettings(options_.settingsPath, settings_, session_, *this)) {
        settingsRefused_ = true;
        dialogs_.ShowMessageBox(MessageRequest{*refusal, MsgKind::Warning, mbOKOnly, {}, true});
    }
    OfferRescues(rescue_, dialogs_,
                 [this](const std::string& name, const std::string& text, LineEnds lineEnds) {
                     view_.CreateEditor().OpenRecovered(name, text, lineEnds);
                     // The text is in this run's entry, flushed, before the stopped
                     // run's copy goes.
                     recovery_.WaitUntilIdle();
                 });
    for (const std::string& parameter : options_.parameters)
        OpenCommandLineName(parameter);
}

// A pattern opens each ordinary file it matches, a failure only reported; a name opens its
// file when it exists; anything else is passed over without a word.
void Frame::OpenCommandLineName(const std::string& parameter) {
    // Made absolute here, so that the history names the same file from any folder.
    std::error_code ec;
    const std::filesystem::path given = parameter;
    const std::filesystem::path absolute = std::filesystem::absolute(given, ec);
    const std::string name = ec ? given.string() : absolute.string();
    if (IsWildcardPattern(name)) {
        for (const std::string& match : ExpandPattern(name))
            OpenNamedFile(match, OpenMode::ReportOnly);
    } else if (std::error_code ec; std::filesystem::is_regular_file(name, ec)) {
        OpenNamedFile(name);
    }
}

// Names keep their case: on this system another case names another file.
void Frame::OpenNamedFile(const std::string& name, OpenMode mode) {
    openDialog_.fileName = name;
    if (ActivateIfOpen(name)) return;
    Document& editor = view_.CreateEditor();
    // A failed load may have destroyed the editor; a file not opened enters no history.
    const OpenOutcome outcome = editor.Open(openDialog_.fileName, mode);
    if (outcome != OpenOutcome::Failed && outcome != OpenOutcome::Declined) AddToHistory(name);
}

void Frame::OpenChild() {
    openDialog_.filterIndex = session_.FilterIndex;
    const auto picked = ShowOpenDialog();
    if (!picked || picked->files.empty()) return;
    OpenPicked(picked->files);
}

void Frame::OpenDropped(const std::vector<std::string>& files) {
    if (files.empty()) return;
    openDialog_.fileName = files.front();
    OpenPicked(files);
}

void Frame::OpenPicked(const std::vector<std::string>& files) {
    if (files.size() > 1) {
        for (const std::string& s : files) {
            openDialog_.fileName = s;
            if (s.empty()) continue;
            if (ActivateIfOpen(s)) {
                session_.FilterIndex = FilterIndexFor(s);
                continue;
            }
            if (view_.CreateEditor().Open(s, OpenMode::ReportOnly) != OpenOutcome::Opened) continue;
            session_.FilterIndex = FilterIndexFor(s);
            AddToHistory(s);
        }
        return;
    }
    if (ActivateIfOpen(files.front())) {
        session_.FilterIndex = FilterIndexFor(files.front());
        return;
    }
    Document& editor = view_.CreateEditor();
    if (editor.Open(files.front(), OpenMode::AskAgain) == OpenOutcome::Declined) return;
    // After a failed load the editor may have run the dialog again: its name is the last
    // pick. (An editor given up goes only once the event loop runs again.)
    const std::string name = editor.FileName();
    session_.FilterIndex = FilterIndexFor(name);
    AddToHistory(name);
}

std::optional<std::string> Frame::RePromptOpen() {
    const auto picked = ShowOpenDialog();
    if (!picked || picked->files.empty()) return std::nullopt;
    return picked->files.front();
}

std::optional<OpenDialogResult> Frame::ShowOpenDialog() {
    auto result = view_.RunOpenDialog(openDialog_);
    // A cancelled dialog leaves the stored name and filter as they were.
    if (result) {
        openDialog_.filterIndex = result->filterIndex;
        if (!result->files.empty()) openDialog_.fileName = result->files.front();
    }
    return result;
}

void Frame::AddToHistory(const std::string& name) {
    AddToOpenHistory(settings_.OpenHistory, name);
    // The dialog state has its own history field, so it is set again after each addition.
    SetOpenDialogHistory(settings_.OpenHistory);
}

Document* Frame::EditorOf(const std::string& name) const {
    for (Document* d : view_.Documents())
        if (SameRealFile(d->FileName(), name)) return d;
    return nullptr;
}

bool Frame::ActivateIfOpen(const std::string& name) {
    Document* open = EditorOf(name);
    if (!open) return false;
    view_.Activate(*open);
    AddToHistory(name);
    return true;
}

int Frame::EditorCount() const {
    return static_cast<int>(view_.Documents().size());
}

void Frame::RenumberAbove(int n) {
    // If window 2 of 4 closed, 3 becomes 2 and 4 becomes 3, whatever their child order.
    for (Document* d : view_.Documents())
        if (d->WindowNumber() > n) d->SetWindowNumber(d->WindowNumber() - 1);
}

bool Frame::CloseQuery() {
    for (Document* d : view_.Documents())
        if (!d->CloseQuery()) return false;
    return true;
}

void Frame::WriteSettings() {
    if (settingsRefused_) return;
    SaveSettings(options_.settingsPath, settings_, *this);
}

void Frame::SetOpenDialogHistory(const std::vector<std::string>& history) {
    openDialog_.history = history;
}

void Frame::SetOpenDialogFileName(const std::string& name) {
    openDialog_.fileName = name;
}

} // namespace quillbox
