// SPDX-License-Identifier: GPL-3.0-or-later
// The blocks of a regular file read in order ahead of their reader. Helper threads pread(2)
// the next few blocks into a ring of buffers (the copies out of the page cache happen
// there, beside the reader's own work), so the reader finds each block ready; the ring's
// buffers are all the memory it takes. A block that comes short (the file was cut behind
// the reader) ends the reading with FileChanged; a failing read with FileError. The
// helpers block every signal: interrupts are taken by the program's own thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace dossvc {

class BlocksAhead {
public:
    // The blocks of blockBytes over the first size bytes of fd (which stays the caller's
    // and must outlive this); path names the file in errors. Throws std::system_error when
    // no helper can be started.
    BlocksAhead(int fd, const std::string& path, std::uint64_t size, std::size_t blockBytes);
    ~BlocksAhead(); // stops the helpers
    BlocksAhead(const BlocksAhead&) = delete;
    BlocksAhead& operator=(const BlocksAhead&) = delete;

    // Whether blocks are left.
    bool More() const { return given_ < count_; }
    // The next block in order, waited for; the view holds until the next call.
    std::string_view Next();

private:
    static constexpr std::size_t kHelpers = 2;
    static constexpr std::size_t kAhead = 3; // blocks read beyond the reader's

    struct Slot {
        std::vector<char> bytes;
        std::size_t got = 0;
        int error = 0; // errno of a failed read
        bool ready = false;
    };

    void Help();
    void Stop();
    void Read(std::size_t index, Slot& slot) const;
    std::size_t SizeOf(std::size_t index) const;

    int fd_;
    const std::string& path_;
    std::uint64_t size_;
    std::size_t blockBytes_;
    std::size_t count_;     // blocks in all
    std::size_t taken_ = 0; // the next block a helper reads
    std::size_t given_ = 0; // the next block the reader gets
    bool stopping_ = false;
    std::vector<Slot> slots_; // block i in slot i % slots_.size()
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::thread> helpers_;
};

} // namespace dossvc
