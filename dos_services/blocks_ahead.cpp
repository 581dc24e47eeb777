// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/blocks_ahead.h"

#include "dos_services/file_bytes.h"
#include "dos_services/program.h"

#include <cerrno>
#include <csignal>
#include <pthread.h>
#include <system_error>
#include <unistd.h>

namespace dossvc {

// Gives a file's blocks to one reader in order while helper threads fill a ring of slots with the
// blocks that follow. Each call of Next releases the slot of the block given before and lets the
// helpers go one block further; Stop ends and joins them. The counters and ready flags change
// under mutex_, but a slot's bytes are read in without it, which works because a slot belongs to
// one thread at a time.
BlocksAhead::BlocksAhead(int fd, const std::string& path, std::uint64_t size,
                         std::size_t blockBytes)
    : fd_(fd), path_(path), size_(size), blockBytes_(blockBytes),
      count_(static_cast<std::size_t>((size + blockBytes - 1) / blockBytes)), slots_(kAhead + 1) {
    for (Slot& slot : slots_)
        slot.bytes.resize(blockBytes_);
    // Started with every signal blocked, which the helpers keep.
    sigset_t all;
    sigset_t previous;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, &previous);
    try {
        for (std::size_t i = 0; i < kHelpers; ++i)
            helpers_.emplace_back([this] { Help(); });
    } catch (...) {
        ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        // No destructor runs for an object whose constructor throws, and destroying a joinable
        // std::thread terminates the program, so a helper that did start is joined here.
        Stop();
        throw;
    }
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

BlocksAhead::~BlocksAhead() {
    Stop();
}

void BlocksAhead::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& helper : helpers_)
        helper.join();
    helpers_.clear();
}

std::size_t BlocksAhead::SizeOf(std::size_t index) const {
    // The last block may be shorter: 10 bytes in blocks of 4 make 3 blocks, the last with 10 - 8 =
    // 2 bytes.
    const std::uint64_t left = size_ - std::uint64_t(index) * blockBytes_;
    return left < blockBytes_ ? static_cast<std::size_t>(left) : blockBytes_;
}

void BlocksAhead::Read(std::size_t index, Slot& slot) const {
    const std::size_t want = SizeOf(index);
    const off_t start = static_cast<off_t>(std::uint64_t(index) * blockBytes_);
    slot.got = 0;
    slot.error = 0;
    while (slot.got < want) {
        const ssize_t n = ::pread(fd_, slot.bytes.data() + slot.got, want - slot.got,
                                  start + static_cast<off_t>(slot.got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) slot.error = errno;
        if (n <= 0) return; // short: the file was cut
        slot.got += static_cast<std::size_t>(n);
    }
}

void BlocksAhead::Help() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // With 5 blocks given, the reader holds block 4 in slot 0 and helpers may take blocks 5 to
        // 7 into slots 1 to 3; block 8 needs slot 0 and waits for the next call of Next.
        changed_.wait(lock, [this] { return stopping_ || (taken_ < count_ && taken_ < given_ + kAhead); });
        if (stopping_) return;
        const std::size_t index = taken_++;
        Slot& slot = slots_[index % slots_.size()];
        lock.unlock();
        Read(index, slot);
        lock.lock();
        slot.ready = true;
        changed_.notify_all();
    }
}

// Call only while More() is true: helpers stop taking blocks at count_, so the wait past the last
// one would not end.
std::string_view BlocksAhead::Next() {
    std::unique_lock<std::mutex> lock(mutex_);
    // The block given before is done with: its slot may be read into again.
    if (given_ > 0) slots_[(given_ - 1) % slots_.size()].ready = false;
    Slot& slot = slots_[given_ % slots_.size()];
    changed_.wait(lock, [&slot] { return slot.ready; });
    const std::size_t want = SizeOf(given_);
    ++given_;
    lock.unlock();
    changed_.notify_all();
    // Tested before the length, since a failed read leaves the block short as well.
    if (slot.error != 0) throw FileError(slot.error, "reading", path_);
    if (slot.got != want) throw FileChanged(path_);
    return {slot.bytes.data(), slot.got};
}

} // namespace dossvc
