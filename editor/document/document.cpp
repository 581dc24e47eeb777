// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/document.h"

#include "editor/core/dialog_service.h"
#include "editor/core/frame_commands.h"
#include "editor/core/message_text.h"
#include "editor/core/session.h"
#include "editor/document/clean_spaces.h"
#include "editor/document/document_file.h"
#include "editor/document/document_texts.h"
#include "editor/document/file_change_texts.h"

namespace quillbox {

namespace {

// A Yes/No question about the file named name.
MessageRequest FileQuestion(const char* pattern, const std::string& name) {
    // Only the file's base name goes into the question, not its folder.
    return MessageRequest{
        FillIn(pattern, BaseName(name)), MsgKind::Confirmation, mbYes | mbNo, {}, true};
}

} // namespace

// Each pass of the loop tries fileName_ and either returns or replaces it with the user's next
// pick. The window's state is set only after a load has succeeded and any doubt about its content
// is settled, so failed tries leave nothing to undo.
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
            // Read after Reveal, so the count includes this window and gives it the highest
            // number.
            windowNumber_ = frame_.EditorCount();
            EndDangerMode(session_);
            view_.ShowLoaded(loaded.text, BaseName(fileName_), windowNumber_);
            // Remembers the file as it is now; later checks for a change by another program
            // compare against this.
            watch_.Record(fileName_);
            return OpenOutcome::Opened;
        }
        dialogs_.ShowMessageBox(MessageRequest{LoadFailureText(loaded.status, fileName_),
                                               MsgKind::Warning, mbOKOnly,
                                               document_text::kUnableToOpenCaption, true});
        if (mode == OpenMode::ReportOnly) {
            view_.Discard();
            return OpenOutcome::Failed;
        }
        // The frame's dialog supplies the next name. Cancelling it closes the window through
        // Close, whereas the report-only path above discards it without a close query.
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

// Takes the same steps as a successful Open but reads no file. SetModified comes after ShowLoaded,
// which leaves the text unmodified; the other way round the recovered text could be closed without
// a question.
void Document::OpenRecovered(const std::string& name, const std::string& text, LineEnds lineEnds) {
    fileName_ = name;
    lineEnds_ = lineEnds;
    watch_.Clear(); // the kept text is not the file's: its save asks nothing
    view_.Reveal();
    windowNumber_ = frame_.EditorCount();
    view_.ShowLoaded(
        text,
        FillIn(document_text::kRecoveredCaption,
               name.empty() ? std::string(document_text::kUntitledCaption) : BaseName(name)),
        windowNumber_);
    view_.SetModified(true);
}

// With no file name, the first Save goes to Save As.
void Document::OpenUnsaved(const std::string& text) {
    fileName_.clear();
    watch_.Clear();
    view_.Reveal();
    windowNumber_ = frame_.EditorCount();
    view_.ShowLoaded(text, document_text::kUntitledCaption, windowNumber_);
    view_.SetModified(true);
}

void Document::CheckFileOnActivation() {
    if (fileName_.empty() || askingReload_) return;
    const auto change = watch_.ChangeToAsk(fileName_);
    if (!change) return;
    // The message box can itself cause the window to be activated again on closing or while open;
    // the flag makes such a nested call return at once instead of asking twice.
    askingReload_ = true;
    const MsgResult answer =
        dialogs_.ShowMessageBox(FileQuestion(file_change_text::kReloadText, fileName_));
    askingReload_ = false;
    // Either answer settles this change: Reload records the file anew or declines the change when
    // loading fails, and "No" declines it here.
    if (answer == MsgResult::Yes)
        Reload(*change);
    else
        watch_.Decline(*change);
}

// A file that can no longer be loaded is said so, and its change is not asked again.
void Document::Reload(const FileIdentity& change) {
    // Loaded before anything is touched, so a failure leaves the text and its line ends as they
    // were.
    const LoadResult loaded = LoadDocument(fileName_);
    if (loaded.status != LoadStatus::Loaded) {
        watch_.Decline(change);
        dialogs_.ShowMessageBox(MessageRequest{LoadFailureText(loaded.status, fileName_),
                                               MsgKind::Warning, mbOKOnly,
                                               document_text::kUnableToOpenCaption, true});
        return;
    }
    // Has to run before ShowReloaded, which replaces the text and would lose the unsaved changes.
    if (view_.Modified()) frame_.NewChildHolding(view_.Text());
    lineEnds_ = loaded.lineEnds;
    view_.ShowReloaded(loaded.text);
    watch_.Record(fileName_);
}

bool Document::Save() {
    // An empty name goes to Save As without the read-only test. For a read-only file,
    // IsReadOnlyFile has already told the user why the save dialog follows.
    if (fileName_.empty() || IsReadOnlyFile(fileName_)) return SaveAs();
    if (!WriteTo(fileName_)) return false;
    view_.SetCaption(BaseName(fileName_)); // a recovered text is no longer marked
    return true;
}

// A read-only pick is said so and the dialog asks again, starting from that pick. The
// window takes the new name only once the text is saved under it: a save that fails leaves
// the name, the caption and the current file as they were.
bool Document::SaveAs() {
    // A local copy, so that cancelling after a refused pick leaves fileName_ alone.
    std::string name = fileName_;
    do {
        const auto picked = view_.AskSaveName(name, session_.FilterIndex);
        if (!picked) return false;
        name = *picked;
    } while (IsReadOnlyFile(name));
    // Runs while fileName_ still holds the old name; MaySaveOver relies on that to tell a save to
    // another file from one over the file that was read.
    if (!WriteTo(name)) return false;
    fileName_ = name;
    view_.SetCaption(BaseName(fileName_));
    return true;
}

bool Document::MaySaveOver(const std::string& name) {
    if (name != fileName_) return true; // Save As to another file: not the one read
    const char* question = nullptr;
    // Asks nothing when the file is unchanged; the other two results differ only in the question's
    // wording.
    switch (watch_.Check(name)) {
    case FileChange::Same:
        return true;
    case FileChange::Changed:
        question = file_change_text::kSaveOverText;
        break;
    case FileChange::Deleted:
        question = file_change_text::kSaveDeletedText;
        break;
    }
    return dialogs_.ShowMessageBox(FileQuestion(question, name)) == MsgResult::Yes;
}

// The modified mark is cleared and the file recorded only after SaveDocument returns, so an
// exception from it leaves both as they were. Save and SaveAs update the name or caption only when
// this returns true.
bool Document::WriteTo(const std::string& name) {
    if (!MaySaveOver(name)) return false;
    const SaveOutcome saved =
        SaveDocument(name, FileBytes(view_.Text(), lineEnds_), session_.AutoBackup, keptCopies_);
    view_.SetModified(false);
    // Records the file as just written; otherwise this save would later look like a change by
    // another program.
    watch_.Record(name);
    // A missing backup is only a warning: the text is already saved, so the result is still true.
    if (saved.backupMissing)
        dialogs_.ShowMessageBox(MessageRequest{FillIn(document_text::kNoBackupText, BaseName(name)),
                                               MsgKind::Warning, mbOKOnly,
                                               document_text::kAutoBackupCaption, true});
    return true;
}

bool Document::IsReadOnlyFile(const std::string& name) {
    if (!IsReadOnly(name)) return false;
    dialogs_.ShowMessageBox(MessageRequest{FillIn(document_text::kReadOnlyText, BaseName(name)),
                                           MsgKind::Warning, mbOKOnly,
                                           document_text::kUnableToSaveCaption, true});
    return true;
}

// False keeps the window open. That covers "Cancel" and any other result, and also a "Yes" whose
// save was called off.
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
    // Windows start at number 1, so 0 means this one never joined the numbering and leaves no gap
    // to close.
    if (windowNumber_ > 0) frame_.RenumberAbove(windowNumber_);
}

} // namespace quillbox
