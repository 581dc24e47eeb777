// SPDX-License-Identifier: GPL-3.0-or-later
// The rescue store: a folder (by default ~/.local/state/quillbox/) readable by the user
// alone, with an entry of its own for each running Quillbox. A run holds a lock on its
// entry while it runs; the lock dies with the process, so an entry whose lock is free
// belongs to a run that has stopped, whatever became of its process number.
//
// An entry holds markers, each naming a document and the copy of a text kept for it:
// - a save marker: the document was being rewritten in place; the copy is its text from
//   before the save, and the marker gives the size and hash of the text being written;
// - an unsaved marker: the copy is a text the user had not saved yet, kept under the
//   number of its editor's slot (UnsavedCopies), and the marker gives the line ends its
//   file is written with (none given: CR LF).
#pragma once

#include "editor/document/unsaved_copies.h"
#include "safe_replace/kept_copies.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillbox {

enum class RescueKind { Save, Unsaved };

struct RescueEntry {
    RescueKind kind = RescueKind::Save;
    std::string marker;                     // the marker's own file
    std::string document;                   // the file it is about
    std::string copy;                       // the kept text
    safereplace::ContentStamp newContent{}; // a save's text being written
    LineEnds lineEnds = LineEnds::CrLf;     // an unsaved text's document's line ends
};

// The store folder: $XDG_STATE_HOME/quillbox, or ~/.local/state/quillbox.
std::string DefaultRescueFolder();

// The text an entry kept, or nothing when its copy cannot be read or is not the user's
// own regular file (a link, another user's file, a pipe).
std::optional<std::string> KeptText(const RescueEntry& entry);

// What the look at the stopped runs' entries found.
struct StoppedEntries {
    std::vector<RescueEntry> entries; // to offer, in a stable order
    // What is not the user's own and is left alone, each "PATH: reason": the store itself,
    // entries, markers or copies that others may have planted.
    std::vector<std::string> leftAlone;
};

// A marker's bytes, and back; nothing from bytes that are no marker.
std::string MarkerText(const RescueEntry& entry);
bool ParseMarker(std::string_view text, RescueEntry& entry);

// Thread-safe: the unsaved copies are written by the recovery writer's thread while the
// editor's thread saves.
class RescueStore final : public safereplace::KeptCopies, public UnsavedCopies {
public:
    // Nothing is made in folder until a copy is first kept.
    explicit RescueStore(std::string folder);
    // Removes this run's entry when nothing is left in it.
    ~RescueStore() override;
    RescueStore(const RescueStore&) = delete;
    RescueStore& operator=(const RescueStore&) = delete;

    const std::string& Folder() const { return folder_; }

    // KeptCopies: the copies and markers go into this run's entry.
    std::string NewCopyPath(const std::string& document) override;
    std::string Mark(const std::string& document, const std::string& copy,
                     safereplace::ContentStamp newContent) override;

    // Takes the entries of stopped runs (locking them, so that no other starting run takes
    // them too). Only what is the user's own is trusted: the store and each entry must be
    // the user's folders that nobody else may write, each lock, marker and copy the user's
    // regular file, none of them a link (each checked on its opened descriptor); anything
    // else is left alone and named. A save marker whose document already holds the new
    // text, and a copy whose text the document already holds, are removed silently.
    StoppedEntries ClaimStoppedEntries();

    // UnsavedCopies: the copy is replaced whole and flushed before its marker is first
    // written (again only when the document's name changes); the marker goes first when
    // it is dropped. The store folder is used only when it is the user's own folder and no
    // link; one that others may write is made the user's alone first.
    KeepOutcome Keep(int slot, const std::string& document, std::string_view text,
                     LineEnds lineEnds = LineEnds::CrLf) override;
    void Drop(int slot) override;

    // Removes an entry's marker and its copy (a copy outside the store, a backup, stays).
    void Remove(const RescueEntry& entry);
    // Lets go of the claimed entries; their folders go when nothing is left in them.
    void ReleaseClaims();

private:
    // This run's entry, made when missing; false with the problem's text. With mutex_ held.
    bool MakeEntry(std::string& problem);
    bool InStore(const std::string& path) const;

    std::string folder_;
    std::mutex mutex_;  // guards what follows
    std::string entry_; // this run's entry, once made
    int lockFd_ = -1;
    int counter_ = 0;
    struct Claim {
        std::string folder;
        int lockFd;
    };
    std::vector<Claim> claims_;
    struct Marked {
        std::string document;
        LineEnds lineEnds;
        bool operator==(const Marked&) const = default;
    };
    std::map<int, Marked> unsavedMarked_; // slot: what its marker says
};

} // namespace quillbox
