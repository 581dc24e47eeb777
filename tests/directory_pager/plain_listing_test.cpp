// SPDX-License-Identifier: GPL-3.0-or-later
// The plain-text listing (standard output not a terminal), on the fake and on a real
// directory.
#include "directory_pager/dos_pager_system.h"
#include "directory_pager/plain_listing.h"
#include "dos_services/program.h"
#include "fake_pager_system.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace foliscan {
namespace {

// Collects the listing in memory. Writes are appended, so a test that runs several listings must
// empty it with str("") in between.
class StringOutput : public PlainOutput {
public:
    void Write(std::string_view bytes) override { text_ += bytes; }
    const std::string& str() const { return text_; }
    void str(const std::string& text) { text_ = text; }

private:
    std::string text_;
};

// A final newline adds no empty line, so the count is the header, the entries and the disk line,
// without one to spare.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(PlainListing, EveryEntryWithHeaderAndDiskLine) {
    testing::FakePagerSystem system;
    // Names run from f1000 to f1249, so listing number n shows f followed by 999 + n: number 250
    // is f1249.
    for (int n = 0; n < 250; ++n)
        system.directories["/d/"].push_back(testing::File("f" + std::to_string(1000 + n)));
    system.label = "DATA";
    StringOutput out;
    EXPECT_EQ(RunPlainListing("", system, out), 0);
    const auto lines = Lines(out.str());
    // 1 header, 250 entries and 1 disk line.
    ASSERT_EQ(lines.size(), 252u); // no paging: every entry, not only 180
    EXPECT_EQ(lines[0], " Foliscan  Jan 5, 2005  Dir: /d/*.*  Volume Label: DATA");
    // The values that File gives by default, with the whole name repeated after the attributes.
    EXPECT_EQ(lines[1], "     1: f1000               0     1/5/5   1:07 pm  [A    ] f1000");
    EXPECT_EQ(lines[250].substr(0, 13), "   250: f1249");
    EXPECT_EQ(lines[251], " Free disk space: 512000 bytes.   RAM for load: 567.0 K.");
}

TEST(PlainListing, NoMatch) {
    testing::FakePagerSystem system;
    system.directories["/d/"] = {testing::File("a.txt")};
    StringOutput out;
    // a.txt is in the directory but does not match the mask. That is an ordinary result: the
    // return value stays 0 and the message follows the header.
    EXPECT_EQ(RunPlainListing("*.htm", system, out), 0);
    EXPECT_EQ(Lines(out.str()).at(1), "  No Directory entries that match /d/*.htm");
}

// Gives each test a new directory under /tmp and removes it with all its contents afterwards.
class RealDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be a writable array: mkdtemp replaces the X characters in place with the name it
        // chose.
        char pattern[] = "/tmp/fs_plain_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // The byte count is what the size column of the listing has to show.
    void Make(const std::string& name, std::size_t bytes = 0) {
        std::ofstream(dir_ / name) << std::string(bytes, 'x');
    }
    std::filesystem::path dir_;
};

TEST_F(RealDirectory, NamesShowSafelyAndMasksMatchTheWholeName) {
    Make("report-final-2024.txt", 12);
    Make("rep2024.txt");
    Make("with space.TXT", 3);
    // A legal file name on Linux that would switch a terminal to red text if it were written as it
    // is.
    Make("esc\x1b[31mred.txt");
    std::filesystem::create_directory(dir_ / "sub.txt");
    DosPagerSystem system;
    StringOutput out;
    RunPlainListing((dir_ / "rep*2024.txt").string(), system, out);
    auto lines = Lines(out.str());
    // The header, two matches and the disk line. The "*" also matches nothing at all, as in
    // rep2024.txt, and the text after it must reach the end of the name.
    ASSERT_EQ(lines.size(), 4u) << out.str();
    // A name that fits 8.3 is spread over 12 columns: rep2024 filled up to eight, then the dot and
    // the extension.
    EXPECT_EQ(lines[1].substr(0, 29), "     1: rep2024 .txt        0");
    // A longer name is cut to 11 characters and a "~", which keeps the 12 columns and the sizes
    // aligned.
    EXPECT_EQ(lines[2].substr(0, 29), "     2: report-fina~       12");
    // The whole name follows the attributes, so grep finds it.
    EXPECT_TRUE(lines[2].ends_with("] report-final-2024.txt")) << lines[2];

    out.str("");
    RunPlainListing((dir_ / "*.txt").string(), system, out);
    lines = Lines(out.str());
    // All five entries match, including the one ending in .TXT, because masks ignore case; with
    // the header and the disk line that makes 7.
    ASSERT_EQ(lines.size(), 7u) << out.str();
    EXPECT_EQ(out.str().find('\x1b'), std::string::npos);
    // The Esc character became "?", one column for one character, so the cut at 11 falls just
    // after "red".
    EXPECT_EQ(lines[1].substr(8, 12), "esc?[31mred~");
    EXPECT_TRUE(lines[1].ends_with("] esc?[31mred.txt")) << lines[1];
    // A directory has a word in place of its size.
    EXPECT_EQ(lines[4].substr(8, 21), "sub     .txt subdirec");
    EXPECT_EQ(lines[5].substr(8, 21), "with space.~        3");
    EXPECT_TRUE(lines[5].ends_with("] with space.TXT")) << lines[5];

    // Naming the directory with a trailing "/" lists its contents, "." and ".." first.
    out.str("");
    RunPlainListing(dir_.string() + "/", system, out);
    lines = Lines(out.str());
    // The same five entries and the two dot entries, with the header and the disk line.
    ASSERT_EQ(lines.size(), 9u) << out.str();
    EXPECT_EQ(lines[1].substr(8, 12), "        .   ");
    EXPECT_EQ(lines[2].substr(8, 12), "        ..  ");
}

// A missing path shows that nothing matches, then ends the run with the error.
TEST_F(RealDirectory, AMissingPathMatchesNothingAndFails) {
    DosPagerSystem system;
    StringOutput out;
    // The directory above x is missing too, so there is nothing for the search to open.
    const std::string missing = (dir_ / "missing" / "x").string();
    try {
        RunPlainListing(missing, system, out);
        // Reached only when the listing returns normally. Without this line the test would pass
        // although no error was thrown.
        ADD_FAILURE() << "no failure";
    } catch (const dossvc::FileError& error) {
        EXPECT_EQ(error.ErrorNumber(), ENOENT);
        EXPECT_EQ(error.Path(), missing);
    }
    // Checked after the exception, since the header and the message have to be written before the
    // error ends the run.
    EXPECT_EQ(Lines(out.str()).at(1), "  No Directory entries that match " + missing);
}

// A listing that cannot be written ends with the write's error, not with success: on a
// full device the first block already fails, and a short listing fails at its end.
TEST(PlainListingOutput, AFailedWriteEndsTheRunWithItsError) {
    testing::FakePagerSystem system;
    system.directories["/d/"] = {testing::File("a.txt")};
    // On Linux this device opens normally but fails every write with ENOSPC, which is 28.
    const int fd = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(fd, 0);
    // The second argument is the name that the error message gives to the output.
    DescriptorOutput out(fd, "standard output");
    try {
        RunPlainListing("", system, out);
        ADD_FAILURE() << "the listing reported success";
    } catch (const dossvc::FileError& error) {
        EXPECT_EQ(error.ErrorNumber(), ENOSPC);
        EXPECT_STREQ(error.what(), "Error 28 (No space left on device) writing standard output");
    }
    ::close(fd);
}

} // namespace
} // namespace foliscan
