// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/recovery_writer.h"

#include "editor/core/message_text.h"
#include "editor/document/document_texts.h"
#include "safe_replace/kept_copies.h"

#include <cstdint>

namespace quillbox {

RecoveryWriter::RecoveryWriter(UnsavedCopies& copies, Notice notice)
    : copies_(copies), notice_(std::move(notice)), worker_([this] { Run(); }) {}

RecoveryWriter::~RecoveryWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

int RecoveryWriter::NewSlot() {
    const std::lock_guard lock(mutex_);
    return ++nextSlot_;
}

void RecoveryWriter::Keep(int slot, std::string document, std::string text, LineEnds lineEnds) {
    {
        const std::lock_guard lock(mutex_);
        waiting_[slot] = Request{true, std::move(document), std::move(text), lineEnds};
    }
    changed_.notify_all();
}

void RecoveryWriter::Drop(int slot) {
    {
        const std::lock_guard lock(mutex_);
        // A default Request has keep false, which Carry reads as a drop.
        waiting_[slot] = Request{};
    }
    changed_.notify_all();
}

void RecoveryWriter::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.empty() && !busy_; });
}

void RecoveryWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) return; // stopping, and everything is written
        auto next = waiting_.begin();
        const int slot = next->first;
        Request request = std::move(next->second);
        waiting_.erase(next);
        // Set before the lock is let go: the map may now be empty while a write is still under
        // way, and WaitUntilIdle must not take that for idle.
        busy_ = true;
        lock.unlock();
        Carry(slot, request);
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

// On the worker's thread, without the lock.
void RecoveryWriter::Carry(int slot, Request& request) {
    if (!request.keep) {
        if (kept_.erase(slot)) copies_.Drop(slot);
        return;
    }
    const Kept now{request.document, request.lineEnds, safereplace::ContentHash(request.text),
                   request.text.size()};
    const auto found = kept_.find(slot);
    if (found != kept_.end() && found->second.document == now.document &&
        found->second.lineEnds == now.lineEnds && found->second.hash == now.hash &&
        found->second.size == now.size)
        return;
    // A failed write may have left part behind, which a drop still removes; the next text
    // is written whatever it is.
    const KeepOutcome outcome =
        copies_.Keep(slot, request.document, request.text, request.lineEnds);
    kept_[slot] = outcome ? now : Kept{{}, LineEnds::CrLf, 0, SIZE_MAX};
    Tell(outcome);
}

// Unsaved work that silently goes unprotected is lost in the next crash: the first failure
// is told, and so is the first copy kept after it.
void RecoveryWriter::Tell(const KeepOutcome& outcome) {
    if (!outcome && !failing_ && !outcome.problem.empty()) {
        failing_ = true;
        if (notice_)
            notice_(MessageRequest{FillIn(document_text::kNotKeptText, outcome.problem),
                                   MsgKind::Warning, mbOKOnly, document_text::kUnsavedWorkCaption,
                                   true});
    } else if (outcome && failing_) {
        failing_ = false;
        if (notice_)
            notice_(MessageRequest{document_text::kKeptAgainText, MsgKind::Information, mbOKOnly,
                                   document_text::kUnsavedWorkCaption, true});
    }
}

} // namespace quillbox
