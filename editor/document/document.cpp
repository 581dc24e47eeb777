// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/document.h"

#include "editor/core/dialog_service.h"
#include "editor/core/frame_commands.h"
#include "editor/core/message_text.h"
#include "editor/core/session.h"
#include "editor/document/clean_spaces.h"
#include "editor/document/document_file.h"
#include "editor/document/document_texts.h"

namespace quillbox {
OpenOutcome Document::Open(const std::string& name, OpenMode mode) {
    fileName_ = name;
    for (;;) {
        const LoadResult loaded = LoadDocument(fileName_);
        if (loaded.status == LoadStatus::Loaded) {
            if (!loaded.looksLikeText && !AgreesToOpenNonText()) {
                view_.Discard();
                return OpenOutcome::Declined;
            }
            lineEnds_ = loaded.lineEnds;
            view_.Reveal(); // counted among the editors from now on
            windowNumber_ = frame_.EditorCount();
            EndDangerMode(session_);
            view_.ShowLoaded(loaded.text, BaseName(fileName_), windowNumber_);
            return OpenOutcome::Opened;
        }
        dialogs_.ShowMessageBox(MessageRequest{LoadFailureText(loaded.status, fileName_),
                                               MsgKind::Warning, mbOKOnly,
                                               document_text::kUnableToOpenCaption, true});
        if (mode == OpenMode::ReportOnly) {
            view_.Discard();
            return OpenOutcome::Failed;
        }
        const auto picked = frame_.RePromptOpen();
        if (!picked) {
            view_.Close();
            return OpenOutcome::GaveUp;
        }
        fileName_ = *picked;
    }
}

bool Document::AgreesToOpenNonText() {
    return dialogs_.ShowMessageBox(MessageRequest{
               FillIn(document_text::kNotTextText, BaseName(fileName_)), MsgKind::Confirmation,
               mbYes | mbNo, document_text::kNotTextCaption, true}) == MsgResult::Yes;
}

void Document::OpenRecovered(const std::string& name, const std::string& text, LineEnds lineEnds) {
    fileName_ = name;
    lineEnds_ = lineEnds;
    view_.Reveal();
    windowNumber_ = frame_.EditorCount();
    view_.ShowLoaded(
        text,
        FillIn(document_text::kRecoveredCaption,
               name.empty() ? std::string(document_text::kUntitledCaption) : BaseName(name)),
        windowNumber_);
    view_.SetModified(true);
}

bool Document::Save() {
    if (fileName_.empty() || IsReadOnlyFile(fileName_)) return SaveAs();
    WriteTo(fileName_);
    view_.SetCaption(BaseName(fileName_)); // a recovered text is no longer marked
    return true;
}

// A read-only pick is said so and the dialog asks again, starting from that pick. The
// window takes the new name only once the text is saved under it: a save that fails leaves
// the name, the caption and the current file as they were.
bool Document::SaveAs() {
    std::string name = fileName_;
    do {
        const auto picked = view_.AskSaveName(name, session_.FilterIndex);
        if (!picked) return false;
        name = *picked;
    } while (IsReadOnlyFile(name));
    WriteTo(name);
    fileName_ = name;
    view_.SetCaption(BaseName(fileName_));
    return true;
}

void Document::WriteTo(const std::string& name) {
    const SaveOutcome saved =
        SaveDocument(name, FileBytes(view_.Text(), lineEnds_), session_.AutoBackup, keptCopies_);
    view_.SetModified(false);
    if (saved.backupMissing)
        dialogs_.ShowMessageBox(MessageRequest{FillIn(document_text::kNoBackupText, BaseName(name)),
                                               MsgKind::Warning, mbOKOnly,
                                               document_text::kAutoBackupCaption, true});
}

bool Document::IsReadOnlyFile(const std::string& name) {
    if (!IsReadOnly(name)) return false;
    dialogs_.ShowMessageBox(MessageRequest{FillIn(document_text::kReadOnlyText, BaseName(name)),
                                           MsgKind::Warning, mbOKOnly,
                                           document_text::kUnableToSaveCaption, true});
    return true;
}

bool Document::CloseQuery() {
    if (!view_.Modified()) return true;
    switch (dialogs_.ShowMessageBox(MessageRequest{
        FillIn(document_text::kSaveChangesText, view_.Caption()), MsgKind::Confirmation,
        mbYesNoCancel, document_text::kClosingModifiedCaption, true})) {
    case MsgResult::Yes: // a cancelled save dialog keeps the window; a failed save throws
        return Save();
    case MsgResult::No:
        return true;
    default:
        return false;
    }
}

void Document::Closed() {
    if (windowNumber_ > 0) frame_.RenumberAbove(windowNumber_);
}

} // namespace quillbox
