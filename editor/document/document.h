// SPDX-License-Identifier: GPL-3.0-or-later
// The life of one document in its editor window, apart from the window: opening with its
// failure and retry rules, saving (Save As for a new or read-only file), the close query
// and the renumbering of the other windows when it closes.
#pragma once

#include "editor/document/file_identity.h"
#include "editor/document/line_ends.h"

#include <optional>
#include <string>

namespace safereplace {
class KeptCopies;
}

namespace quillbox {

class DialogService;
class FrameCommands;
struct Session;

// How an open ends: the file is loaded; the load failed and the window is already gone
// (a file among several, or from a command-line pattern); or the load failed, the user gave
// up asking for another file, and the window closed; or the file is no text and the user
// chose not to open it, and the window is already gone.
enum class OpenOutcome { Opened, Failed, GaveUp, Declined };
// Whether a failed load asks for another file (a single open) or only reports it.
enum class OpenMode { AskAgain, ReportOnly };

// What the document asks of its editor window.
class DocumentView {
public:
    virtual ~DocumentView() = default;
    // Shows the window: a window made for a file stays hidden until the file is loaded, so
    // that a load that fails never shows it.
    virtual void Reveal() = 0;
    // Shows a freshly loaded text (caret at the start, not modified, no undo step) in a
    // window set up as a new one numbered windowNumber, with Danger mode off.
    virtual void ShowLoaded(const std::string& text, const std::string& caption,
                            int windowNumber) = 0;
    // Replaces the text with the file's as loaded again: caret at the start, not modified,
    // no undo step; the caption and panels stay.
    virtual void ShowReloaded(const std::string& text) = 0;
    virtual std::string Text() const = 0;
    virtual bool Modified() const = 0;
    virtual void SetModified(bool modified) = 0;
    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    // The save dialog: the picked name, or nothing when cancelled.
    virtual std::optional<std::string> AskSaveName(const std::string& fileName,
                                                   int filterIndex) = 0;
    // Closes the window through its close query.
    virtual void Close() = 0;
    // Removes the window at once: no close query, no renumbering, no longer an editor.
    virtual void Discard() = 0;
};

class Document {
public:
    // keptCopies holds a file's old text while a save rewrites it in place; files tells
    // whether another program changed the file since it was read or saved.
    Document(DocumentView& view, Session& session, DialogService& dialogs, FrameCommands& frame,
             safereplace::KeptCopies& keptCopies, FileProbe& files = SystemFileProbe())
        : view_(view), session_(session), dialogs_(dialogs), frame_(frame), keptCopies_(keptCopies),
          watch_(files) {}

    const std::string& FileName() const { return fileName_; }
    // The line ends a save writes: the file's when it was read (kept by a Save As), CR LF
    // for a new document.
    LineEnds FileLineEnds() const { return lineEnds_; }
    // 1 to the number of editors; 0 before the window is set up.
    int WindowNumber() const { return windowNumber_; }
    void SetWindowNumber(int n) { windowNumber_ = n; }

    // Loads name. A failure is reported; then, by mode, the window goes at once, or the
    // frame's open dialog asks again and the pick is loaded, or the window closes when it
    // is cancelled. A file that does not look like text opens only when the user agrees.
    OpenOutcome Open(const std::string& name, OpenMode mode);
    // Shows a text kept from a stopped run as name's unsaved, modified text, the caption
    // marking it as recovered until it is saved; lineEnds are those it had.
    void OpenRecovered(const std::string& name, const std::string& text,
                       LineEnds lineEnds = LineEnds::CrLf);
    // Shows text as a new untitled window's unsaved, modified text.
    void OpenUnsaved(const std::string& text);
    // Run when the window is activated: when another program changed the file since it was
    // read or saved, asks once per change whether to reload it. A reload replaces the text
    // and its undo history; unsaved changes first go to a new untitled window.
    void CheckFileOnActivation();
    // Saves under the file name, or asks for one (Save As) when there is none or the file
    // is read-only; says so when Auto Backup could make no backup. Throws SaveError; the
    // text then stays modified, and a Save As keeps the window's old name. When another
    // program changed or deleted the file since it was read or saved, asks first.
    bool Save(); // false: the save dialog or that question was cancelled
    bool SaveAs();
    // True (after saying so) when name exists and is read-only.
    bool IsReadOnlyFile(const std::string& name);
    // Whether the window may close: unmodified, or "Yes" and the text saved, or "No".
    bool CloseQuery();
    // The window closed: the windows numbered above it move down. A window that never had a
    // number (its open was given up) moves none.
    void Closed();

private:
    // Asks whether a file that does not look like text opens all the same.
    bool AgreesToOpenNonText();
    // Writes the text to name (Auto Backup first), once the user agrees to save over a
    // change made by another program; false when they do not. Throws SaveError.
    bool WriteTo(const std::string& name);
    // Whether the user wants to save over the file another program changed or deleted.
    bool MaySaveOver(const std::string& name);
    // Reloads the file as change shows it.
    void Reload(const FileIdentity& change);

    DocumentView& view_;
    Session& session_;
    DialogService& dialogs_;
    FrameCommands& frame_;
    safereplace::KeptCopies& keptCopies_;
    std::string fileName_;
    LineEnds lineEnds_ = LineEnds::CrLf;
    int windowNumber_ = 0;
    FileWatch watch_;
    bool askingReload_ = false; // the reload question is open: an activation under it asks none
};

} // namespace quillbox
