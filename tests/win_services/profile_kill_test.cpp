// SPDX-License-Identifier: GPL-3.0-or-later
// A settings file saved again and again while the saving process is killed: it always
// holds the whole old or the whole new file, and the next save removes what the killed
// saves left beside it.
#include "tests/support/kill_loop.h"
#include "tests/support/temp_dir.h"
#include "win_services/profile_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <random>

namespace winsvc {
namespace {

namespace fs = std::filesystem;

// A settings file of a realistic size: eight boilerplates of 255 characters and more.
ProfileFile Settings(const std::string& path, char letter) {
    ProfileFile file(path, "; kept as written\r\n[Settings]\r\nLineEndColumn=72\r\n");
    for (int i = 1; i <= 8; ++i)
        file.WriteString("Boilerplates", "BPlate" + std::to_string(i), std::string(255, letter));
    for (int i = 1; i <= 40; ++i)
        file.WriteString("History", "File" + std::to_string(i),
                         "/home/ann/" + std::string(60, letter));
    return file;
}

TEST(ProfileKillTest, TheSettingsFileIsAlwaysWhole) {
    testsupport::TempDir dir;
    const std::string path = dir / "QUILLBOX.SET";
    const std::string oldText = Settings(path, 'o').Text();
    const std::string newText = Settings(path, 'n').Text();
    Settings(path, 'o').Save();

    std::mt19937 random(20261222);
    std::uniform_real_distribution<double> scale(0.0, std::log(4000.0));
    int kills = 0;
    std::size_t leftovers = 0, mostAtOnce = 0;
    for (int i = 0; i < 136; ++i) {
        const bool injected = i >= 100; // the rest stop just before the rename
        const testsupport::KillAt at =
            injected ? testsupport::KillAt{safereplace::Point::TemporaryWritten, 1 + i % 3}
                     : testsupport::KillAt{};
        const auto delay = injected ? std::chrono::microseconds(5000000)
                                    : std::chrono::microseconds(int(std::exp(scale(random))));
        const bool killed = testsupport::SaveUntilKilled(
            [&](int round) {
                testsupport::KillingFiles files(at);
                for (;; ++round)
                    Settings(path, round % 2 ? 'o' : 'n').Save(files);
            },
            delay);
        ASSERT_TRUE(killed) << "a save failed";
        ++kills;
        const std::string onDisk = testsupport::ReadFile(path);
        ASSERT_TRUE(onDisk == oldText || onDisk == newText) << "after kill " << kills;
        // What the killed save left: hidden, and gone after the next save.
        std::size_t now = 0;
        for (const auto& e : fs::directory_iterator(dir.Path())) {
            const std::string name = e.path().filename().string();
            if (name == "QUILLBOX.SET") continue;
            EXPECT_EQ(name.front(), '.') << name;
            ++now;
        }
        leftovers += now;
        mostAtOnce = std::max(mostAtOnce, now);
    }
    Settings(path, 'n').Save();
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator{}), 1);
    EXPECT_LE(mostAtOnce, 1u) << "each save removes what the killed ones left";
    std::cout << kills << " kills (36 at injected points), " << leftovers
              << " temporary files left by them, at most " << mostAtOnce << " at once\n";
}

} // namespace
} // namespace winsvc
