// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the editor's companions by their Windows names in a folder of executables, the
// build's (fs) and the installed one (foliscan) alike, and its helper beside it or installed.
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"
#include "win_services/program_files.h"

#include "quillbox_version.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Checks two program lookups against real folders built in a temporary directory. A row of a table
// becomes one parameterised test, which creates what the row lists, calls the lookup once and
// compares the answer with the expected path or with no answer at all. The first table sets
// Windows names against the files of one folder; the second places one helper in bin/, in the
// helpers' folder, in both or in neither. The text in what names the test, and PrintTo shows a row
// in gtest's output.
struct FindCase {
    const char* what;
    std::vector<const char*> files; // a trailing "/" makes a folder
    const char* windowsName;
    const char* found; // "" for none
};

// The rows fix an order of preference as well as plain matches: the name without its extension
// goes before the name as given, so "TL.EXE" finds tl even where a file TL.EXE exists, and for
// FS.EXE fs goes before foliscan whatever the order of creation.
const FindCase kFindCases[] = {
    {"built name", {"sheafer", "fs"}, "Sheafer.EXE", "sheafer"},
    {"build's fs", {"sheafer", "fs"}, "FS.EXE", "fs"},
    {"installed foliscan", {"sheafer", "foliscan"}, "FS.EXE", "foliscan"},
    {"fs wins over foliscan", {"foliscan", "fs"}, "FS.EXE", "fs"},
    {"other case", {"Sheafer"}, "Sheafer.EXE", "Sheafer"},
    {"lower case extension", {"tl"}, "tl.exe", "tl"},
    {"exact name last", {"TL.EXE"}, "TL.EXE", "TL.EXE"},
    {"base name before exact name", {"TL.EXE", "tl"}, "TL.EXE", "tl"},
    {"a folder is no program", {"sheafer/"}, "Sheafer.EXE", ""},
    {"missing", {"quillbox", "gaugit"}, "TL.EXE", ""},
    {"no other program is foliscan", {"foliscan"}, "Sheafer.EXE", ""},
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of FindCase.
void PrintTo(const FindCase& c, std::ostream* os) {
    *os << c.windowsName << " -> " << (*c.found ? c.found : "(none)");
}

class FindProgramFileTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindProgramFileTest, FindsTheCompanion) {
    const FindCase& c = GetParam();
    testsupport::TempDir dir;
    // Files made here get no execute permission and are still expected to be found, so this lookup
    // goes by name and by not being a folder.
    for (const std::string file : c.files) {
        if (file.ends_with('/'))
            std::filesystem::create_directory(dir / file);
        else
            std::ofstream(dir / file) << "#!/bin/sh\n";
    }
    const auto found = winsvc::FindProgramFile(dir.Path(), c.windowsName);
    // The streamed *found is evaluated only when the expectation fails, which means there is a
    // value to dereference.
    if (*c.found == '\0')
        EXPECT_FALSE(found.has_value()) << *found;
    else
        EXPECT_EQ(found.value_or("(none)"), dir / c.found);
}

INSTANTIATE_TEST_SUITE_P(Cases, FindProgramFileTest, ::testing::ValuesIn(kFindCases),
                         [](const auto& info) { return testsupport::CaseName(info.param.what); });

// The helper in a tree of bin/ and the helpers' folder (libexec/quillbox/ beside bin/).
struct HelperCase {
    const char* what;
    bool beside;       // a quillbox-console in bin/
    // Has an effect only together with beside; the test creates nothing in bin/ when beside is
    // false.
    bool besideIsDir;  // ... that is a folder
    bool installed;    // one in the helpers' folder
    const char* found; // "bin", "helpers" or "" for none
};

const HelperCase kHelperCases[] = {
    {"build folder", true, false, false, "bin"},
    {"installed", false, false, true, "helpers"},
    {"beside wins", true, false, true, "bin"},
    {"a folder beside is no program", true, true, true, "helpers"},
    {"neither", false, false, false, ""},
};

void PrintTo(const HelperCase& c, std::ostream* os) {
    *os << c.what << " -> " << (*c.found ? c.found : "(none)");
}

class FindHelperProgramTest : public ::testing::TestWithParam<HelperCase> {};

TEST_P(FindHelperProgramTest, FindsTheHelperBesideOrInstalled) {
    const HelperCase& c = GetParam();
    testsupport::TempDir dir;
    const std::filesystem::path bin = dir / "bin";
    // Folds ".." as text, without asking the disk, because the result is compared as a string:
    // bin/../libexec/quillbox, for instance, has to read libexec/quillbox to match.
    const std::filesystem::path helpers = (bin / QUILLBOX_HELPERS_FROM_BIN).lexically_normal();
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(helpers);
    if (c.beside && c.besideIsDir) std::filesystem::create_directory(bin / "quillbox-console");
    if (c.beside && !c.besideIsDir) std::ofstream(bin / "quillbox-console") << "#!/bin/sh\n";
    if (c.installed) std::ofstream(helpers / "quillbox-console") << "#!/bin/sh\n";
    const auto found = winsvc::FindHelperProgram(bin.string(), "quillbox-console");
    const std::string where = c.found;
    if (where.empty())
        EXPECT_FALSE(found.has_value()) << *found;
    else
        EXPECT_EQ(found.value_or("(none)"),
                  ((where == "bin" ? bin : helpers) / "quillbox-console").string());
}

INSTANTIATE_TEST_SUITE_P(Cases, FindHelperProgramTest, ::testing::ValuesIn(kHelperCases),
                         [](const auto& info) { return testsupport::CaseName(info.param.what); });

} // namespace
