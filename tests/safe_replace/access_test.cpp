// SPDX-License-Identifier: GPL-3.0-or-later
// A replace keeps the whole of the old file's access: its ACL, its extended attributes and
// a mode that opens it to nobody new, on every path (renamed over, streamed, a backup
// copy, in place), and at no moment is the new file open to more people than the old one.
// Where an attribute cannot be given the old file is rewritten in place, or nothing is
// replaced. The files lie in the build folder: a tmpfs takes no user attributes.
#include "safe_replace/replace.h"
#include "tests/support/scripted_files.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace safereplace {
namespace {

using testsupport::InodeOf;
using testsupport::NamesIn;
using testsupport::ReadFile;
using testsupport::ScriptedFiles;
using testsupport::WriteFile;
using Call = ScriptedFiles::Call;

// Gives a file an ACL, a user attribute and a mode, replaces its contents by each route and
// compares the access afterwards. The fixture passes its ScriptedFiles through the options, which
// lets a test make chosen calls fail or look at the folder at a named point of the replace.
// ReplaceContents takes the bytes whole, while a Replacement is started, written through its
// descriptor and then committed. The group test runs its replace in a child that has given up
// root, and the parent judges it by exit code and by the file.
constexpr std::uint32_t kNobody = 65534;
constexpr const char* kAcl = "system.posix_acl_access";

// An access ACL in the kernel's form: version 2, then (tag, permissions, id) entries in
// the order of their tags.
std::string Acl(std::initializer_list<std::array<std::uint32_t, 3>> entries) {
    std::string bytes;
    auto put = [&](std::uint32_t value, int size) {
        // The low byte goes first, so put(2, 4) gives 02 00 00 00. With a 4-byte header and 8
        // bytes an entry, the five entries of kNamedUserAcl take 44 bytes.
        for (int i = 0; i < size; ++i)
            bytes.push_back(char((value >> (8 * i)) & 0xff));
    };
    put(2, 4);
    for (const auto& [tag, perm, id] : entries) {
        put(tag, 2);
        put(perm, 2);
        put(id, 4);
    }
    return bytes;
}
// Only the kUser entry below names an id; the others carry kNoId.
constexpr std::uint32_t kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kMask = 0x10,
                        kOther = 0x20, kNoId = 0xffffffff;
// 0640 with user:nobody:rw- and mask::rw-: the mode shows the mask, 0660.
const std::string kNamedUserAcl = Acl({{kUserObj, 6, kNoId},
                                       {kUser, 6, kNobody},
                                       {kGroupObj, 4, kNoId},
                                       {kMask, 6, kNoId},
                                       {kOther, 0, kNoId}});

std::string Attribute(const std::string& path, const char* name) {
    std::string value(4096, '\0');
    const ssize_t n = ::getxattr(path.c_str(), name, value.data(), value.size());
    // Every failure reads as (none), a value over 4096 bytes included, while an attribute that is
    // present but empty gives an empty string.
    if (n < 0) return "(none)";
    value.resize(std::size_t(n));
    return value;
}

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    // The mask drops the file type and keeps the set-id and sticky bits along with the
    // permissions. A failed stat gives 0.
    return st.st_mode & 07777;
}

std::string Bak(const std::string& target) {
    // a.txt becomes a.BAK. The last dot of the whole path is taken, so the file name needs one of
    // its own: the work folder's name has a dot too.
    return target.substr(0, target.rfind('.')) + ".BAK";
}

class AccessTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = std::string(SAFE_REPLACE_TEST_WORK_DIR) + "/access.XXXXXX";
        // mkdtemp writes the final name over the X's, so the pattern is a mutable string and is
        // the folder's path afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir + "/a.txt";
        WriteFile(file, "old text");
        // Setting the ACL below turns this mode into 0660, since the group bits then show the
        // mask.
        ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
        if (::setxattr(file.c_str(), "user.note", "kept", 4, 0) != 0)
            GTEST_SKIP() << "the build folder's file system takes no user attributes";
        if (::setxattr(file.c_str(), kAcl, kNamedUserAcl.data(), kNamedUserAcl.size(), 0) != 0)
            GTEST_SKIP() << "the build folder's file system takes no ACLs";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void ExpectOldAccess(const std::string& path, const std::string& what) const {
        EXPECT_EQ(Attribute(path, kAcl), kNamedUserAcl) << what;
        EXPECT_EQ(Attribute(path, "user.note"), "kept") << what;
        EXPECT_EQ(ModeOf(path), 0660u) << what << ": the mask, never group::rw- alone";
    }

    std::string dir;
    std::string file;
    ScriptedFiles files;
    Options options{{}, InPlace::Never, nullptr, true, &files};
};

TEST_F(AccessTest, EveryPathKeepsTheACLAndTheAttributes) {
    struct Case {
        const char* what;
        bool streamed;
        bool backup;
        bool hardLinked;
    } cases[] = {
        {"renamed over", false, false, false},
        {"streamed", true, false, false},
        {"renamed over, with a backup", false, true, false},
        {"rewritten in place", false, false, true},
    };
    for (const Case& c : cases) {
        // The options outlive a case, so both fields are set again each time. The file does too: a
        // case starts from the access the one before it left.
        options.backupName = c.backup ? Bak : nullptr;
        options.inPlace = c.hardLinked ? InPlace::Allowed : InPlace::Never;
        if (c.hardLinked) {
            // With a second name the file must keep its inode, so this case goes by way of the
            // rewrite in place.
            ASSERT_EQ(::link(file.c_str(), (dir + "/b.txt").c_str()), 0);
        }
        // The new file as it is just before it takes the old one's place.
        std::string seenAcl;
        mode_t seenMode = 0;
        // The replace calls this hook at its named points. The temporary is known by its leading
        // dot; a case that makes none leaves seenAcl empty. The hook refers to this round's locals
        // and so is set anew.
        files.atPoint = [&](Point point) {
            if (point != Point::TemporaryWritten) return;
            for (const std::string& name : NamesIn(dir))
                if (name.front() == '.') {
                    seenAcl = Attribute(dir + "/" + name, kAcl);
                    seenMode = ModeOf(dir + "/" + name);
                }
        };
        std::optional<Failure> failure;
        if (c.streamed) {
            Replacement replacement(file, options);
            ASSERT_FALSE(replacement.StartFailure()) << c.what;
            ASSERT_EQ(::write(replacement.Descriptor(), "new", 3), 3);
            failure = replacement.Commit().failure;
        } else {
            failure = ReplaceContents(file, "new", options).failure;
        }
        EXPECT_FALSE(failure) << c.what;
        EXPECT_EQ(ReadFile(file), "new") << c.what;
        ExpectOldAccess(file, c.what);
        if (!c.hardLinked) {
            EXPECT_EQ(seenAcl, kNamedUserAcl) << c.what << ": the ACL is there before the rename";
            EXPECT_EQ(seenMode, 0660u) << c.what;
        }
        if (c.backup) ExpectOldAccess(Bak(file), std::string(c.what) + ": the backup");
        ::unlink((dir + "/b.txt").c_str());
        ::unlink(Bak(file).c_str());
    }
}

TEST_F(AccessTest, ABackupMadeAsACopyKeepsTheACLToo) {
    options.backupName = Bak;
    files.FailEvery(Call::Link, EPERM); // a file system without hard links
    EXPECT_FALSE(ReplaceContents(file, "new", options).failure);
    ExpectOldAccess(Bak(file), "the backup's copy");
    EXPECT_EQ(ReadFile(Bak(file)), "old text");
}

TEST_F(AccessTest, AFileWithoutAnACLGetsNoneFromItsFoldersDefault) {
    ASSERT_EQ(::removexattr(file.c_str(), kAcl), 0);
    // Taking the ACL away leaves the mode at 0660, where the mask was shown, so 0640 has to be set
    // again.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const std::string folderDefault = kNamedUserAcl;
    // A file created in the folder now starts with this ACL, the temporary included, so the
    // replace has to take it off.
    ASSERT_EQ(::setxattr(dir.c_str(), "system.posix_acl_default", folderDefault.data(),
                         folderDefault.size(), 0),
              0);
    EXPECT_FALSE(ReplaceContents(file, "new", options).failure);
    EXPECT_EQ(Attribute(file, kAcl), "(none)") << "nobody may read it now who could not before";
    EXPECT_EQ(ModeOf(file), 0640u);
}

TEST_F(AccessTest, AnAttributeThatCannotBeGivenKeepsTheOldFileOrStopsTheReplace) {
    for (InPlace inPlace : {InPlace::Allowed, InPlace::Never}) {
        for (bool streamed : {false, true}) {
            WriteFile(file, "old text");
            const ino_t inode = InodeOf(file);
            options.inPlace = inPlace;
            files.FailEvery(Call::SetAttribute, EPERM);
            std::optional<Failure> failure;
            if (streamed) {
                Replacement replacement(file, options);
                // The refusal may come at the start, when there is no descriptor to write to, or
                // only at the commit; both count.
                if (replacement.StartFailure()) {
                    EXPECT_EQ(replacement.Descriptor(), -1);
                    failure = replacement.StartFailure();
                } else {
                    ASSERT_EQ(::write(replacement.Descriptor(), "new", 3), 3);
                    failure = replacement.Commit().failure;
                }
            } else {
                failure = ReplaceContents(file, "new", options).failure;
            }
            ExpectOldAccess(file, streamed ? "streamed" : "direct");
            // A rewrite in place keeps the inode and with it the attributes, so none has to be
            // given.
            if (inPlace == InPlace::Allowed) {
                EXPECT_FALSE(failure);
                EXPECT_EQ(ReadFile(file), "new");
                EXPECT_EQ(InodeOf(file), inode) << "rewritten in place";
            } else {
                ASSERT_TRUE(failure);
                EXPECT_EQ(failure->step, Step::KeepingAccess);
                EXPECT_EQ(failure->error, EPERM);
                EXPECT_EQ(ReadFile(file), "old text");
            }
            EXPECT_EQ(NamesIn(dir), std::vector<std::string>{"a.txt"});
        }
    }
}

// A writer who may not give the new file the old one's group would hand the group's
// permissions to a group of their own.
TEST(GroupTest, AGroupThatCannotBeGivenKeepsTheOldFileOrStopsTheReplace) {
    if (::geteuid() != 0) GTEST_SKIP() << "a file of a group its owner is not in needs root";
    testsupport::TempDir dir;
    // The child runs as another user and must be able to create files here.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    const std::string file = dir / "a.txt";
    for (InPlace inPlace : {InPlace::Allowed, InPlace::Never}) {
        WriteFile(file, "old text");
        ASSERT_EQ(::chown(file.c_str(), kNobody, 0), 0); // nobody's, of root's group
        ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
        const ino_t inode = InodeOf(file);
        const pid_t child = ::fork();
        if (child == 0) {
            // Groups go first and the user last, since without root the groups can no longer be
            // changed. Group 0 must be gone from the supplementary list too, or the child could
            // still give it to a file.
            if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
                ::setresuid(kNobody, kNobody, kNobody) != 0)
                ::_exit(99);
            Options options;
            options.inPlace = inPlace;
            const auto failure = ReplaceContents(file, "new", options).failure;
            // _exit ends the child without destructors, so dir stays for the parent. 0 is a
            // replace that went through, 1 the expected refusal, 2 another failure, 99 a failed
            // change of user.
            if (!failure) ::_exit(0);
            ::_exit(failure->step == Step::KeepingAccess && failure->error == EPERM ? 1 : 2);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        struct stat st {};
        ::stat(file.c_str(), &st);
        EXPECT_EQ(st.st_gid, 0u) << "the group stays";
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        if (inPlace == InPlace::Allowed) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(ReadFile(file), "new");
            EXPECT_EQ(st.st_ino, inode);
        } else {
            EXPECT_EQ(WEXITSTATUS(status), 1) << "refused as a failure to keep the access";
            EXPECT_EQ(ReadFile(file), "old text");
        }
        EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"a.txt"});
    }
}

} // namespace
} // namespace safereplace
