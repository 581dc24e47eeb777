// SPDX-License-Identifier: GPL-3.0-or-later
// The frame's rules, apart from its window: it owns the settings, the session and what else
// every editor window shares for the whole run; loads the settings on its first activation
// and opens the command line's files; opens files from the open dialog (one, with retries,
// or several); keeps the open history; renumbers the editors; runs the tools; and on closing
// asks every editor and writes the settings.
#pragma once

#include "editor/core/session.h"
#include "editor/core/settings_state.h"
#include "editor/document/document.h"
#include "editor/document/recovery_writer.h"
#include "editor/document/rescue_store.h"
#include "editor/document/typing_engine.h"
#include "editor/markup/boilerplates.h"
#include "editor/shell/open_files.h"
#include "editor/shell/settings.h"
#include "editor/shell/system_program_starter.h"
#include "editor/shell/tools.h"

#include <optional>
#include <string>
#include <vector>

namespace quillbox {

class DialogService;

struct FrameOptions {
    std::string settingsPath;            // QUILLBOX.SET
    std::string rescueFolder;            // the rescue store; empty for none
    std::vector<std::string> parameters; // the command line after the program name
    std::string programFolder{};         // the running editor's folder, with its companions
    ProgramStarter* starter = nullptr;   // outlives the frame; none: the system's own
};

// What the frame's rules ask of its window.
class FrameView {
public:
    virtual ~FrameView() = default;
    // A new editor window in the frame, hidden until its document shows it; its document.
    virtual Document& CreateEditor() = 0;
    // The editors' documents in the window system's child order (front to back).
    virtual std::vector<Document*> Documents() const = 0;
    // Brings an editor's window to the front and makes it the active one.
    virtual void Activate(Document& document) = 0;
    // Runs the open dialog; nothing when it is cancelled.
    virtual std::optional<OpenDialogResult> RunOpenDialog(const OpenDialogState& state) = 0;
    virtual FrameBounds Bounds() const = 0;
    virtual void SetBounds(const FrameBounds& bounds) = 0;
    // Shows a message box once the event loop runs; called from any thread.
    virtual void ShowLater(const MessageRequest& request) = 0;
    // Where the frame is on its screen; nothing where no screen is known.
    virtual std::optional<FrameScreen> ScreenOfFrame() const { return std::nullopt; }
};

class Frame final : public SettingsHost {
public:
    // dialogs outlives the frame.
    Frame(FrameOptions options, FrameView& view, DialogService& dialogs);

    Settings& CurrentSettings() { return settings_; }
    Session& CurrentSession() { return session_; }
    TypingState& Typing() { return typing_; }
    BoilerplateKeys& Boilerplates() { return boilerplates_; }
    OpenDialogState& OpenFileDialog() { return openDialog_; }
    RescueStore& Rescue() { return rescue_; }
    RecoveryWriter& Recovery() { return recovery_; }
    quillbox::Tools& Tools() { return tools_; }
    // What every start of another program goes through.
    ProgramStarter& Starter() { return options_.starter ? *options_.starter : systemStarter_; }

    // Whether the first activation is still to come.
    bool FirstActivationPending() const { return firstActivation_; }
    // The first call loads the settings, offers back what stopped runs left in the rescue
    // store, and opens the files the command line names, each name in its turn (a window
    // each, the last in front); later calls do nothing. A settings value
    // that is not a whole number throws ConversionError once every key is read, and leaves the
    // rest of the start undone. A settings file too large to read is said so in a box, and
    // the run keeps the defaults and never writes that file.
    void FirstActivation();

    // Opens a file by name; a failure asks again (AskAgain) or is only reported. A file
    // already open in an editor activates that editor instead; the history takes the name
    // either way.
    void OpenNamedFile(const std::string& name, OpenMode mode = OpenMode::AskAgain);
    // File > Open...: the open dialog, then the picked file or files.
    void OpenChild();
    // Files dropped on the frame, opened as if picked in the open dialog.
    void OpenDropped(const std::vector<std::string>& files);
    // After a failed load: the open dialog again, as the last open left it.
    std::optional<std::string> RePromptOpen();

    int EditorCount() const;
    // After the editor numbered n closed: every editor numbered above n moves down by one.
    void RenumberAbove(int n);

    // Every editor, in child order, may refuse; the first refusal stops the close.
    bool CloseQuery();
    // Writes the settings (not over a file refused at the first activation); throws
    // winsvc::ProfileWriteError when it cannot.
    void WriteSettings();

    // SettingsHost.
    FrameBounds Bounds() const override { return view_.Bounds(); }
    void SetBounds(const FrameBounds& bounds) override { view_.SetBounds(bounds); }
    void SetOpenDialogHistory(const std::vector<std::string>& history) override;
    void SetOpenDialogFileName(const std::string& name) override;

private:
    // One name of the command line, opened as the first activation opens it.
    void OpenCommandLineName(const std::string& parameter);
    std::optional<OpenDialogResult> ShowOpenDialog();
    // The files picked in the open dialog (or dropped), each opened or, when open already,
    // activated.
    void OpenPicked(const std::vector<std::string>& files);
    void AddToHistory(const std::string& name);
    // The open editor of the same real file as name; nothing when none has it.
    Document* EditorOf(const std::string& name) const;
    // When name is open already, activates its editor, puts name in the history and
    // answers true.
    bool ActivateIfOpen(const std::string& name);

    FrameOptions options_;
    FrameView& view_;
    DialogService& dialogs_;
    Settings settings_;
    Session session_;
    TypingState typing_;
    quillbox::Boilerplates boilerplates_;
    OpenDialogState openDialog_;
    RescueStore rescue_;
    // Stops before the store goes; tells of copies that fail in a box.
    RecoveryWriter recovery_{rescue_, [this](const MessageRequest& r) { view_.ShowLater(r); }};
    bool firstActivation_ = true;
    bool settingsRefused_ = false; // the settings file was too large to read: left alone
    SystemProgramStarter systemStarter_;
    quillbox::Tools tools_;
};

} // namespace quillbox
