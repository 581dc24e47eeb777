// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/windows_ahead.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using dossvc::WindowsAhead;

// Reads a patterned file through WindowsAhead in windows of one page and checks what Next() gives:
// the pieces in file order, a shorter last one, and null data where mapping fails. Helper threads
// work behind the object, so other tests look at /proc/self/task to see that they end with it and
// which signals they block. One page is the window size because a mapping's offset must be a
// multiple of the page size.
const std::size_t kPage = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));

// A file of 10.5 pages in which every byte tells its place.
std::string MakeFile(const std::string& path) {
    // Multiplying before dividing keeps the half page: with 4096-byte pages this is 43008 bytes,
    // ten pages and 2048 bytes more.
    std::string bytes(kPage * 21 / 2, '\0');
    // The page number shifts the pattern: with 4096-byte pages, page 0 starts with 'a' and page 1
    // with 'v', so swapped windows change the text.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>('a' + (i * 7 + i / kPage) % 26);
    testsupport::WriteFile(path, bytes);
    return bytes;
}

TEST(WindowsAhead, GivesEveryWindowInOrderAfterTheCallerClosedItsDescriptor) {
    testsupport::TempDir dir;
    const std::string bytes = MakeFile(dir / "file");
    const int fd = ::open((dir / "file").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // The descriptor is closed right after construction, so no later window may depend on the
    // caller's copy.
    WindowsAhead windows(fd, bytes.size(), kPage);
    ::close(fd);
    std::string read;
    // Ten full windows and the half one.
    for (std::size_t i = 0; i < 11; ++i) {
        const WindowsAhead::Window window = windows.Next();
        ASSERT_NE(window.data, nullptr) << "window " << i;
        EXPECT_EQ(window.size, i < 10 ? kPage : kPage / 2) << "window " << i;
        read.append(window.data, window.size);
    }
    EXPECT_TRUE(read == bytes);
}

TEST(WindowsAhead, AReaderThatStopsHalfWayLeavesNothingRunning) {
    testsupport::TempDir dir;
    const std::string bytes = MakeFile(dir / "file");
    const int fd = ::open((dir / "file").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    {
        // One window of eleven is taken, so the destructor runs with most of the file unread and
        // must have ended the helpers when it returns.
        WindowsAhead windows(fd, bytes.size(), kPage);
        EXPECT_EQ(windows.Next().data[0], bytes[0]);
    }
    ::close(fd);
    // Only this test's own thread is left.
    DIR* tasks = ::opendir("/proc/self/task");
    ASSERT_NE(tasks, nullptr);
    int threads = 0;
    while (const dirent* entry = ::readdir(tasks))
        threads += entry->d_name[0] != '.';
    ::closedir(tasks);
    // The count covers the whole process: a thread started by anything else in this test program
    // would fail it too.
    EXPECT_EQ(threads, 1);
}

TEST(WindowsAhead, AWindowThatCannotBeMappedHasNoData) {
    testsupport::TempDir dir;
    const std::string bytes = MakeFile(dir / "file");
    const int fd = ::open((dir / "file").c_str(), O_WRONLY); // no reading mapping of it
    ASSERT_GE(fd, 0);
    WindowsAhead windows(fd, bytes.size(), kPage);
    // A failed mapping shows as null data rather than as an exception, so callers must check it
    // before reading.
    EXPECT_EQ(windows.Next().data, nullptr);
    ::close(fd);
}

// The signal masks of the threads other than this one.
std::vector<unsigned long long> HelperMasks() {
    std::vector<unsigned long long> masks;
    // The thread's id, not the process's, so that the calling thread is the one left out.
    const std::string self = std::to_string(::gettid());
    DIR* tasks = ::opendir("/proc/self/task");
    while (const dirent* entry = ::readdir(tasks)) {
        const std::string tid = entry->d_name;
        if (tid[0] == '.' || tid == self) continue;
        // A thread may end between the listing and this open; the stream then gives no line and
        // the thread adds no mask.
        std::ifstream status("/proc/self/task/" + tid + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("SigBlk:", 0) == 0)
                masks.push_back(std::stoull(line.substr(7), nullptr, 16));
    }
    ::closedir(tasks);
    return masks;
}

TEST(WindowsAhead, TheHelpersBlockEverySignalButAFault) {
    testsupport::TempDir dir;
    const std::string bytes = MakeFile(dir / "file");
    const int fd = ::open((dir / "file").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    WindowsAhead windows(fd, bytes.size(), kPage);
    // A thread starts with every signal blocked until it takes the mask it was given: the
    // masks are looked at once every helper has taken its own.
    auto bit = [](unsigned long long mask, int signal) { return (mask >> (signal - 1)) & 1; };
    std::vector<unsigned long long> masks;
    // Waits about a second at most, 200 times 5 ms; after that the assertions below judge the last
    // masks read.
    for (int tries = 0; tries < 200; ++tries) {
        masks = HelperMasks();
        // none_of is true for an empty list, so without the size check the loop could stop before
        // a helper was seen.
        if (masks.size() >= 2 &&
            std::none_of(masks.begin(), masks.end(), [&](auto m) { return bit(m, SIGBUS); }))
            break;
        ::usleep(5000);
    }
    ASSERT_GE(masks.size(), 2u);
    for (unsigned long long mask : masks) {
        // A signal sent to the process goes to a thread that does not block it, so these stay away
        // from the helpers. Signal n is bit n - 1 of the mask: SIGINT, 2, is bit 1.
        for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGTSTP, SIGCONT, SIGWINCH})
            EXPECT_TRUE(bit(mask, signal)) << signal;
        EXPECT_FALSE(bit(mask, SIGBUS)); // a fault of a lost page is taken where it happens
    }
    ::close(fd);
}

} // namespace
