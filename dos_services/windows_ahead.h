// SPDX-License-Identifier: GPL-3.0-or-later
// The windows of a file mapped in order ahead of their reader. Helper threads map the next
// few windows and bring their pages in (the page faults happen there, not in the reader),
// and unmap the windows the reader is done with, so the reader finds each window ready.
// The helpers block every signal but SIGBUS: interrupts are taken by the program's own
// thread, and a page the file lost faults into the mapping fault handler (mapping_faults.h)
// where it is touched.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace dossvc {

class WindowsAhead {
public:
    struct Window {
        const char* data = nullptr; // none: the window could not be mapped
        std::size_t size = 0;
    };

    // The windows of windowBytes (whole pages) over the first size bytes of fd. The
    // descriptor is duplicated: the caller may close its own. Throws std::system_error when
    // no helper can be started.
    WindowsAhead(int fd, std::uint64_t size, std::size_t windowBytes);
    ~WindowsAhead(); // stops the helpers and unmaps every window
    WindowsAhead(const WindowsAhead&) = delete;
    WindowsAhead& operator=(const WindowsAhead&) = delete;

    // The next window in order, waited for; the window given before goes. Call only while
    // windows are left.
    Window Next();

private:
    static constexpr std::size_t kHelpers = 2;
    static constexpr std::size_t kAhead = 3; // windows mapped beyond the reader's

    struct Slot {
        Window window;
        bool ready = false;
    };

    void Help();
    void Stop();
    Window Map(std::size_t index) const;

    int fd_;
    std::uint64_t size_;
    std::size_t windowBytes_;
    std::size_t count_;     // windows in all
    std::size_t taken_ = 0; // the next window a helper maps
    std::size_t given_ = 0; // the next window the reader gets
    bool stopping_ = false;
    std::vector<Slot> slots_;  // window i in slot i % slots_.size()
    std::vector<Window> done_; // given windows the reader is done with, to unmap
    Window current_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::thread> helpers_;
};

} // namespace dossvc
