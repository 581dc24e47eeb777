// SPDX-License-Identifier: GPL-3.0-or-later
// The fixture of Sheafer's runs: a folder of its own, a scripted console, and the texts
// the tests look for.
#pragma once

#include "tests/support/memory_console.h"
#include "tests/support/temp_dir.h"
#include "text_pager/sheafer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sheafertest {

namespace fs = std::filesystem;
using dossvc::MemoryConsole;
using testsupport::ReadFile;
using testsupport::WriteFile;

// Gives the tests a folder of their own, a way to run Sheafer on scripted input, and builders and
// counters for the texts they compare. Run replaces console_, and Out() then reads what that run
// wrote.
inline constexpr const char* kPrompt = "Enter Max Lines per Segment: ";
inline constexpr const char* kReenter = "Reenter Max Lines per Segment: ";

// "a\r\nb\r\n..." with n numbered lines.
inline std::string NumberedLines(int n, const char* end = "\r\n") {
    std::string text;
    for (int i = 1; i <= n; ++i)
        text += "line " + std::to_string(i) + end;
    return text;
}

// Overlapping finds count too, since the search moves on by one character: "aa" is in "aaa" twice.
inline int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class SheaferRun : public ::testing::Test {
protected:
    // An empty argument means no argument at all, so an empty file name cannot be passed this way.
    int Run(const std::string& argument, const std::string& input) {
        console_ = std::make_unique<MemoryConsole>(input);
        return sheafer::RunSheafer(*console_, argument.empty()
                                                  ? std::vector<std::string>{}
                                                  : std::vector<std::string>{argument});
    }
    // Sorted because directory order is unspecified. Hidden files, folders and links are listed
    // too.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_.Path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    const std::string& Out() const { return console_->Output(); }

    testsupport::TempDir dir_;
    // Null until a run sets it, so Out() needs a run first.
    std::unique_ptr<MemoryConsole> console_;
};

} // namespace sheafertest
