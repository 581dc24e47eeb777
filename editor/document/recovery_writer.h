// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the editors' unsaved texts to their copies on a thread of its own, so that a slow
// disk never holds up typing. Only the latest request per slot waits: a newer text takes
// the place of an older one, and a drop the place of any text, so a removal after a save
// is never overtaken by an older text written late. The worker finishes what waits before
// it stops.
#pragma once

#include "editor/core/dialog_service.h"
#include "editor/document/unsaved_copies.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace quillbox {

class RecoveryWriter {
public:
    // Hears, on the worker's thread, that the copies can no longer be kept (once, when the
    // first one fails), or that they are kept again: the box that says so.
    using Notice = std::function<void(const MessageRequest&)>;

    // copies outlives the writer.
    explicit RecoveryWriter(UnsavedCopies& copies, Notice notice = {});
    // Writes what still waits, then stops the worker.
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    // A slot of its own for a new editor.
    int NewSlot();
    // Asks for text to be kept for slot; a text the slot already keeps is not written again.
    // lineEnds are those of the document's file.
    void Keep(int slot, std::string document, std::string text, LineEnds lineEnds = LineEnds::CrLf);
    // Asks for slot's copy to go.
    void Drop(int slot);
    // Waits until nothing waits and the worker is idle.
    void WaitUntilIdle();

private:
    struct Request {
        bool keep = false;
        std::string document;
        std::string text;
        LineEnds lineEnds = LineEnds::CrLf;
    };
    struct Kept {
        std::string document;
        LineEnds lineEnds = LineEnds::CrLf;
        std::uint64_t hash = 0;
        std::size_t size = 0;
    };
    void Run();
    void Carry(int slot, Request& request);
    void Tell(const KeepOutcome& outcome);

    UnsavedCopies& copies_;
    Notice notice_;
    std::mutex mutex_; // guards what follows, up to the worker's own
    std::condition_variable changed_;
    std::map<int, Request> waiting_;
    int nextSlot_ = 0;
    bool busy_ = false;
    bool stopping_ = false;
    std::map<int, Kept> kept_; // the worker's own: what each slot keeps now
    bool failing_ = false;     // the worker's own: the user was told that copies fail
    std::thread worker_;       // last: it starts once the rest is made
};

} // namespace quillbox
