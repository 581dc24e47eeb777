// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/windows_ahead.h"

#include "dos_services/mapping_faults.h"

#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <system_error>
#include <unistd.h>

namespace dossvc {
namespace {

// Maps a file window by window for a reader that goes through it in order. Next() hands the
// windows out by index, while the threads in Help() map later ones through Map() into a ring of
// slots and unmap those the reader has left in done_. The counters, the ring, done_ and stopping_
// are shared under mutex_, and changed_ wakes helpers and reader alike. Mapping, page reads and
// unmapping run with the mutex released, so slow ones hold up no other thread.
void Unmap(const WindowsAhead::Window& window) {
    if (!window.data) return;
    // Before the munmap: once the range is free, another helper's mmap may get the same address
    // and register it.
    UnregisterWindow(window.data);
    ::munmap(const_cast<char*>(window.data), window.size);
}

} // namespace

// The count rounds up: 10 bytes in windows of 4 give (10 + 3) / 4 = 3. windowBytes must not be 0.
WindowsAhead::WindowsAhead(int fd, std::uint64_t size, std::size_t windowBytes)
    : fd_(::fcntl(fd, F_DUPFD_CLOEXEC, 0)), size_(size), windowBytes_(windowBytes),
      count_(static_cast<std::size_t>((size + windowBytes - 1) / windowBytes)), slots_(kAhead + 1) {
    if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "duplicating");
    // Started with every signal blocked but SIGBUS (a fault of a page the file lost is taken
    // where it happens, by the mapping fault handler), which the helpers keep.
    sigset_t all;
    // New threads inherit the mask of the thread that starts them, so it is set here and put back
    // afterwards.
    sigset_t previous;
    ::sigfillset(&all);
    ::sigdelset(&all, SIGBUS);
    ::pthread_sigmask(SIG_SETMASK, &all, &previous);
    try {
        for (std::size_t i = 0; i < kHelpers; ++i)
            helpers_.emplace_back([this] { Help(); });
    } catch (...) {
        ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        // The destructor does not run for a constructor that throws, and destroying a joinable
        // thread would terminate the program.
        Stop();
        throw;
    }
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

WindowsAhead::~WindowsAhead() {
    Stop();
}

void WindowsAhead::Stop() {
    {
        // Set under the mutex, so that a helper between testing its condition and going to sleep
        // cannot miss the wake-up.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& helper : helpers_)
        helper.join();
    helpers_.clear();
    // With the helpers joined no lock is needed. A mapped window is now in one place only: a ready
    // slot, done_ or current_.
    for (const Slot& slot : slots_)
        if (slot.ready) Unmap(slot.window);
    for (const Window& window : done_)
        Unmap(window);
    Unmap(current_);
    ::close(fd_);
}

WindowsAhead::Window WindowsAhead::Map(std::size_t index) const {
    const std::uint64_t start = std::uint64_t(index) * windowBytes_;
    const std::uint64_t left = size_ - start;
    Window window;
    // The last window may be short: with 10 bytes in windows of 4, window 2 starts at 8 and holds
    // 2.
    window.size = left < windowBytes_ ? static_cast<std::size_t>(left) : windowBytes_;
    void* map =
        ::mmap(nullptr, window.size, PROT_READ, MAP_PRIVATE, fd_, static_cast<off_t>(start));
    if (map == MAP_FAILED) return Window{nullptr, window.size};
    if (!RegisterWindow(static_cast<const char*>(map), window.size)) {
        ::munmap(map, window.size); // a window no fault handler knows is not read
        return Window{nullptr, window.size};
    }
    ::madvise(map, window.size, MADV_SEQUENTIAL);
    // One read a page brings the window in.
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    window.data = static_cast<const char*>(map);
    // The volatile read keeps the compiler from dropping a loop whose sum nobody uses.
    char sum = 0;
    for (std::size_t at = 0; at < window.size; at += page)
        sum = static_cast<char>(sum + *static_cast<const volatile char*>(window.data + at));
    (void)sum;
    return window;
}

void WindowsAhead::Help() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] {
            return stopping_ || !done_.empty() || (taken_ < count_ && taken_ < given_ + kAhead);
        });
        if (stopping_) return;
        // Unmapping comes before mapping more, and the loop then tests everything again, since the
        // state may have changed while unlocked.
        if (!done_.empty()) {
            const Window window = done_.back();
            done_.pop_back();
            lock.unlock();
            Unmap(window);
            lock.lock();
            continue;
        }
        // Claimed under the lock, so no two helpers map the same window. They may finish out of
        // order; the slot index restores the order.
        const std::size_t index = taken_++;
        lock.unlock();
        const Window window = Map(index);
        lock.lock();
        // A failed window is published too, with null data; otherwise the reader would wait for it
        // forever.
        slots_[index % slots_.size()] = Slot{window, true};
        changed_.notify_all();
    }
}

WindowsAhead::Window WindowsAhead::Next() {
    std::unique_lock<std::mutex> lock(mutex_);
    // From here on a helper may unmap the previous window, so the reader must no longer use its
    // pointer.
    if (current_.data) done_.push_back(current_);
    Slot& slot = slots_[given_ % slots_.size()];
    changed_.wait(lock, [&slot] { return slot.ready; });
    current_ = slot.window;
    slot.ready = false;
    // Moves the limit in Help() on by one, which is why the helpers are notified below.
    ++given_;
    lock.unlock();
    changed_.notify_all();
    return current_;
}

} // namespace dossvc
