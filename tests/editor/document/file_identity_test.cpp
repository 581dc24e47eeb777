// SPDX-License-Identifier: GPL-3.0-or-later
// Telling a file changed or deleted by another program from the same file: on a fake file
// system with its own clock, and on real files.
#include "editor/document/file_identity.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

namespace quillbox {
namespace {

constexpr std::int64_t kSecond = 1'000'000'000;

class FakeFiles : public FileProbe {
public:
    struct File {
        FileStamp stamp;
        std::string bytes;
    };
    std::optional<FileStamp> Stat(const std::string& path) override {
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second.stamp;
    }
    std::optional<std::string> Read(const std::string& path) override {
        ++reads;
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second.bytes;
    }
    std::int64_t NowNs() override { return now; }

    std::map<std::string, File> files;
    std::int64_t now = 100 * kSecond;
    int reads = 0;
};

// The file recorded at `now`, its modification time `age` before it; then `edit` runs.
struct Case {
    const char* what;
    std::int64_t age;
    void (*edit)(FakeFiles::File&);
    FileChange expected;
};

TEST(FileIdentity, ChangedDeletedOrTheSame) {
    const Case cases[] = {
        {"untouched, written long ago", 10 * kSecond, [](FakeFiles::File&) {}, FileChange::Same},
        {"untouched, written just now", 0, [](FakeFiles::File&) {}, FileChange::Same},
        {"another size", 10 * kSecond, [](FakeFiles::File& f) { f.stamp.size += 1; },
         FileChange::Changed},
        {"another time", 10 * kSecond, [](FakeFiles::File& f) { f.stamp.modifiedNs += 1; },
         FileChange::Changed},
        {"another inode (replaced)", 10 * kSecond, [](FakeFiles::File& f) { f.stamp.inode++; },
         FileChange::Changed},
        {"another device", 10 * kSecond, [](FakeFiles::File& f) { f.stamp.device++; },
         FileChange::Changed},
        // The same size and time: only the hash, taken within the timestamp step, shows it.
        {"same stamp, other bytes, written just now", kSecond,
         [](FakeFiles::File& f) { f.bytes = "ABC"; }, FileChange::Changed},
        {"same stamp, other bytes, time in the future", -kSecond,
         [](FakeFiles::File& f) { f.bytes = "ABC"; }, FileChange::Changed},
        // Past the step the time is trusted and no content is read.
        {"same stamp, other bytes, written long ago", 2 * kSecond,
         [](FakeFiles::File& f) { f.bytes = "ABC"; }, FileChange::Same},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeFiles fs;
        fs.files["/d/f"] = {{3, fs.now - c.age, 7, 1}, "abc"};
        FileWatch watch(fs);
        watch.Record("/d/f");
        c.edit(fs.files["/d/f"]);
        fs.now += 60 * kSecond;
        EXPECT_EQ(watch.Check("/d/f"), c.expected);
    }
}

TEST(FileIdentity, ADeletedFileIsDeletedAndAFileNeverRecordedIsTheSame) {
    FakeFiles fs;
    fs.files["/d/f"] = {{3, 0, 7, 1}, "abc"};
    FileWatch watch(fs);
    EXPECT_EQ(watch.Check("/d/f"), FileChange::Same);
    watch.Record("/d/f");
    fs.files.erase("/d/f");
    EXPECT_EQ(watch.Check("/d/f"), FileChange::Deleted);
    EXPECT_FALSE(watch.ChangeToAsk("/d/f")); // a deletion is asked about at the save only
    watch.Clear();
    EXPECT_EQ(watch.Check("/d/f"), FileChange::Same);
}

TEST(FileIdentity, OnlyARecentTimeReadsTheContent) {
    FakeFiles fs;
    fs.files["/d/old"] = {{3, fs.now - 5 * kSecond, 7, 1}, "abc"};
    fs.files["/d/new"] = {{3, fs.now, 8, 1}, "abc"};
    EXPECT_FALSE(TakeIdentity(fs, "/d/old")->contentHash);
    EXPECT_EQ(fs.reads, 0);
    EXPECT_TRUE(TakeIdentity(fs, "/d/new")->contentHash);
    EXPECT_EQ(fs.reads, 1);
}

// Each change is asked once: a declined one stays quiet until the file changes again.
TEST(FileIdentity, AChangeIsAskedOncePerChange) {
    FakeFiles fs;
    fs.files["/d/f"] = {{3, 0, 7, 1}, "abc"};
    FileWatch watch(fs);
    watch.Record("/d/f");
    EXPECT_FALSE(watch.ChangeToAsk("/d/f"));

    fs.files["/d/f"] = {{4, 10 * kSecond, 7, 1}, "abcd"};
    const auto first = watch.ChangeToAsk("/d/f");
    ASSERT_TRUE(first);
    watch.Decline(*first);
    EXPECT_FALSE(watch.ChangeToAsk("/d/f"));
    EXPECT_EQ(watch.Check("/d/f"), FileChange::Changed); // the save still asks

    fs.now = 20 * kSecond; // declined within the step of its write
    fs.files["/d/f"] = {{5, 20 * kSecond, 7, 1}, "abcde"};
    const auto second = watch.ChangeToAsk("/d/f");
    ASSERT_TRUE(second);
    watch.Decline(*second);

    // Another write within the timestamp step of the declined one: the same stamp, other
    // bytes.
    fs.files["/d/f"] = {{5, 20 * kSecond, 7, 1}, "vwxyz"};
    const auto third = watch.ChangeToAsk("/d/f");
    ASSERT_TRUE(third);
    watch.Decline(*third);
    EXPECT_FALSE(watch.ChangeToAsk("/d/f"));

    // A record (a reload, a save) forgets what was declined.
    watch.Record("/d/f");
    EXPECT_EQ(watch.Check("/d/f"), FileChange::Same);
}

TEST(FileIdentity, RealFiles) {
    testsupport::TempDir temp;
    const std::string path = temp / "doc.txt";
    testsupport::WriteFile(path, "one");
    FileWatch watch;
    watch.Record(path);
    EXPECT_EQ(watch.Check(path), FileChange::Same);
    // Written again at once, with the same length: within the timestamp step.
    testsupport::WriteFile(path, "two");
    EXPECT_EQ(watch.Check(path), FileChange::Changed);
    watch.Record(path);
    EXPECT_EQ(watch.Check(path), FileChange::Same);
    // Replaced by another file under its name.
    const std::string other = temp / "other.txt";
    testsupport::WriteFile(other, "two");
    ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);
    EXPECT_EQ(watch.Check(path), FileChange::Changed);
    watch.Record(path);
    ASSERT_EQ(std::remove(path.c_str()), 0);
    EXPECT_EQ(watch.Check(path), FileChange::Deleted);
}

} // namespace
} // namespace quillbox
