// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/dialog_names.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quillbox {
namespace {

namespace fs = std::filesystem;

// Checks how text typed into a file dialog turns into names, then into full paths, and then into a
// verdict on what a save there would meet. The first two tests are tables over plain strings. The
// other two build real folders, because links and existing files decide the result.
TEST(NamesInNameBox, OneNameOrEachQuotedOne) {
    const struct {
        const char* text;
        std::vector<std::string> names;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"notes.txt", {"notes.txt"}},
        {"my notes.txt", {"my notes.txt"}}, // blanks belong to the name
        {"\"a.txt\" \"b c.txt\"", {"a.txt", "b c.txt"}},
        {"\"a.txt\" \"\" \"b.txt", {"a.txt", "b.txt"}}, // an empty name dropped, an open quote ends
    };
    for (const auto& c : cases)
        EXPECT_EQ(NamesInNameBox(c.text), c.names) << c.text;
}

TEST(PathOfTypedName, UnderTheFolderOrHomeOrAsItStands) {
    const struct {
        const char* name;
        const char* path;
    } cases[] = {
        {"c.txt", "/w/x/c.txt"},
        {"sub/d.txt", "/w/x/sub/d.txt"},
        {"/w/y/e.txt", "/w/y/e.txt"},
        {"/w//x/./c.txt", "/w/x/c.txt"},
        {"~/notes.txt", "/home/ann/notes.txt"},
        {"~", "/home/ann"},
        {"~ann.txt", "/w/x/~ann.txt"}, // only "~" and "~/" mean the home folder
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathOfTypedName(c.name, "/w/x", "/home/ann"), c.path) << c.name;
}

// ".." is resolved by the system, through a link as opening the file would; the file keeps
// its own name.
TEST(PathOfTypedName, UpwardsThroughTheSystem) {
    testsupport::TempDir temp;
    // The expected paths are compared as strings, so a link on the way to the temporary folder has
    // to be resolved first.
    const std::string root = fs::canonical(temp.Path()).string();
    fs::create_directories(root + "/real/x");
    fs::create_directories(root + "/y");
    fs::create_directory_symlink(root + "/real/x", root + "/link");
    // No folder root/x was created, yet the name still climbs from it to root.
    EXPECT_EQ(PathOfTypedName("../y/e.txt", root + "/x", "/h"), root + "/y/e.txt");
    // link leads to real/x, whose parent is real; cutting "link/.." out of the text would give
    // root/e.txt instead.
    EXPECT_EQ(PathOfTypedName("../e.txt", root + "/link", "/h"), root + "/real/e.txt");
}

TEST(SaveTargetOf, WhatAPickedNameLeadsTo) {
    testsupport::TempDir temp;
    fs::create_directories(temp / "dir");
    testsupport::WriteFile(temp / "old.txt", "old");
    EXPECT_EQ(SaveTargetOf(temp / "new.txt"), SaveTarget::NewFile);
    EXPECT_EQ(SaveTargetOf(temp / "old.txt"), SaveTarget::ExistingFile);
    EXPECT_EQ(SaveTargetOf(temp / "dir"), SaveTarget::Folder);
    EXPECT_EQ(SaveTargetOf(temp / "gone/new.txt"), SaveTarget::MissingFolder);
    // The parent exists but is a file, which counts as a missing folder too.
    EXPECT_EQ(SaveTargetOf(temp / "old.txt/new.txt"), SaveTarget::MissingFolder);
}

} // namespace
} // namespace quillbox
