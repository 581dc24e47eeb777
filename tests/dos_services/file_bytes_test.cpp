// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes of a file in views: every byte in order, and a file that shrinks or grows while
// it is read ends the reading with FileChanged, not a crash.
#include "dos_services/file_bytes.h"
#include "dos_services/text_file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

using dossvc::FileBytes;

constexpr std::size_t kBuffer = 4096;

// A file of 10.5 buffers in which every byte tells its place.
std::string MakeFile(const std::string& path) {
    std::string bytes(kBuffer * 21 / 2, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>('a' + (i * 7 + i / kBuffer) % 26);
    testsupport::WriteFile(path, bytes);
    return bytes;
}

TEST(FileBytes, GivesEveryByteInOrder) {
    for (std::size_t window : {kBuffer, std::size_t{1} << 20}) { // mapped ahead, and whole
        testsupport::TempDir dir;
        const std::string bytes = MakeFile(dir / "file");
        const int fd = ::open((dir / "file").c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        const std::string path = dir / "file";
        FileBytes file(fd, path, window);
        std::string read;
        for (std::string_view view; !(view = file.Next(kBuffer / 3 + 1)).empty();) {
            EXPECT_LE(view.size(), kBuffer / 3 + 1);
            read.append(view);
        }
        EXPECT_TRUE(read == bytes) << window;
        EXPECT_TRUE(file.Next(1).empty());
        ::close(fd);
    }
}

// A file cut behind its mapping: the lost pages fault, the run goes on, and the reading
// ends with FileChanged instead of SIGBUS.
TEST(FileBytes, AFileCutBehindItsMappingEndsWithFileChanged) {
    for (std::size_t window : {kBuffer, std::size_t{1} << 20}) {
        testsupport::TempDir dir;
        const std::string path = dir / "file";
        MakeFile(path);
        const int fd = ::open(path.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        FileBytes file(fd, path, window);
        ASSERT_FALSE(file.Next(kBuffer).empty());
        ASSERT_EQ(::truncate(path.c_str(), kBuffer * 2 + 10), 0);
        std::size_t read = kBuffer;
        EXPECT_THROW(
            {
                for (std::string_view view; !(view = file.Next(kBuffer)).empty();) {
                    volatile char sum = 0;
                    for (char c : view) // every byte touched, as a reader does
                        sum = static_cast<char>(sum + c);
                    read += view.size();
                }
            },
            dossvc::FileChanged)
            << window;
        EXPECT_LE(read, kBuffer * 21 / 2);
        ::close(fd);
    }
}

// Each change, made after the first view was given.
struct Change {
    const char* name;
    std::function<void(const std::string& path)> make;
};

void PrintTo(const Change& c, std::ostream* os) {
    *os << c.name;
}

class FileChangedWhileRead : public ::testing::TestWithParam<Change> {};

TEST_P(FileChangedWhileRead, EndsTheReadingWithFileChanged) {
    testsupport::TempDir dir;
    const std::string path = dir / "file";
    MakeFile(path);
    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    FileBytes file(fd, path, kBuffer);
    ASSERT_FALSE(file.Next(kBuffer).empty());
    GetParam().make(path);
    try {
        for (std::string_view view; !(view = file.Next(kBuffer)).empty();) {
            volatile char sum = 0;
            for (char c : view)
                sum = static_cast<char>(sum + c);
        }
        ADD_FAILURE() << "no FileChanged";
    } catch (const dossvc::FileChanged& changed) {
        EXPECT_EQ(std::string(changed.what()), path + " changed while it was read");
    }
    ::close(fd);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FileChangedWhileRead,
    ::testing::Values(Change{"shrunk",
                             [](const std::string& p) {
                                 ASSERT_EQ(::truncate(p.c_str(), kBuffer * 3), 0);
                             }},
                      Change{"cut_to_nothing",
                             [](const std::string& p) { ASSERT_EQ(::truncate(p.c_str(), 0), 0); }},
                      Change{"grown",
                             [](const std::string& p) {
                                 const int fd = ::open(p.c_str(), O_WRONLY | O_APPEND);
                                 ASSERT_EQ(::write(fd, "more", 4), 4);
                                 ::close(fd);
                             }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// The readers of whole files report the change; the text reader carries it out of a copy.
TEST(FileChangedWhileRead, TextReaderCopyEndsWithFileChanged) {
    testsupport::TempDir dir;
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    testsupport::WriteFile(dir / "in", text);
    dossvc::TextReader reader(dir / "in", kBuffer);
    dossvc::TextWriter out(dir / "out", dossvc::TextWriter::Mode::Create);
    EXPECT_EQ(reader.CopyLines(10, out), 10u);
    ASSERT_EQ(::truncate((dir / "in").c_str(), 100), 0);
    EXPECT_THROW(reader.CopyLines(5000, out), dossvc::FileChanged);
}

} // namespace
