// SPDX-License-Identifier: GPL-3.0-or-later
#include "resource_monitor/linux_readings.h"
#include "resource_monitor/system_readings.h"

#include "gaugit_fakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace gaugit {
namespace {

// Checks how free resources are measured, first the choice between two methods by system version,
// then the arithmetic of each. Scripted readings supply the numbers and log what was asked, so a
// test sees both the result and which source gave it. The Linux cases turn pools into percentages
// by two routes that have to agree, and read memory from given text, from a folder made for the
// test and from the running system.
TEST(ResourceQueryTest, OnlyVersionThreeZeroUsesTheLocalHeaps) {
    struct Case {
        WindowsVersion version;
        ResourceQuery expected;
    } cases[] = {
        {{3, 0}, ResourceQuery::LocalHeaps},    {{3, 10}, ResourceQuery::FreeResources},
        {{3, 1}, ResourceQuery::FreeResources}, {{4, 0}, ResourceQuery::FreeResources},
        {{2, 0}, ResourceQuery::FreeResources}, {{0, 0}, ResourceQuery::FreeResources},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseResourceQuery(c.version), c.expected)
            << c.version.major << "." << c.version.minor;
    // The Linux readings must report some version other than 3.0, or they would be measured by the
    // local heaps.
    EXPECT_EQ(ChooseResourceQuery(LinuxReadings().Version()), ResourceQuery::FreeResources);
}

TEST(ResourceQueryTest, LocalHeapMethodTable) {
    struct Case {
        HeapSpaces heap;
        std::uint16_t expected;
    } cases[] = {
        {{500, 1000}, 50},     {{999, 1000}, 99},               // truncated
        {{65535, 65535}, 100},                                  // free x 100 needs 32 bits
        {{1, 3}, 33},          {{0, 40000}, 0},   {{10, 0}, 0}, // an empty heap divides nothing
    };
    // The result is free x 100 / size, rounded down: 999 of 1000 is 99.9 and gives 99. USER stays
    // at one half in each round, so a mix-up of the two heaps shows.
    for (const Case& c : cases) {
        ScriptedReadings readings;
        readings.heaps["GDI"] = c.heap;
        readings.heaps["USER"] = {1, 2};
        EXPECT_EQ(MeasureResource(ResourceQuery::LocalHeaps, ResourceKind::Gdi, readings),
                  c.expected)
            << c.heap.freeBytes << "/" << c.heap.size;
        EXPECT_EQ(MeasureResource(ResourceQuery::LocalHeaps, ResourceKind::User, readings), 50);
        EXPECT_EQ(readings.log, (std::vector<std::string>{"heap GDI", "heap USER"}));
    }
}

TEST(ResourceQueryTest, FreeResourcesMethodAsksWithOneAndTwo) {
    ScriptedReadings readings;
    readings.gdi = {41};
    readings.user = {87};
    EXPECT_EQ(MeasureResource(ResourceQuery::FreeResources, ResourceKind::Gdi, readings), 41);
    EXPECT_EQ(MeasureResource(ResourceQuery::FreeResources, ResourceKind::User, readings), 87);
    EXPECT_EQ(readings.log, (std::vector<std::string>{"gdi", "user"}));
    EXPECT_EQ(int(ResourceKind::Gdi), 1);
    EXPECT_EQ(int(ResourceKind::User), 2);
}

TEST(LinuxReadingsTest, PoolsScaleIntoHeapWordsKeepingTheirShare) {
    // Pools may be far larger than a 16-bit word, as 4 << 40 is, so both numbers are scaled down
    // together; 3 to 4 stays 75.
    struct Case {
        Pool pool;
        std::uint16_t percent;
    } cases[] = {
        {{50, 100}, 50},
        {{6170162ull, 6170162ull}, 100},
        {{3ull << 40, 4ull << 40}, 75},
        {{1, 3}, 33},
        {{0, 0}, 0},
        {{200, 100}, 100}, // more free than total reads as all free
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FreePercent(c.pool), c.percent) << c.pool.free << "/" << c.pool.total;
        ScriptedReadings readings;
        readings.heaps["GDI"] = ToHeapSpaces(c.pool);
        EXPECT_EQ(MeasureResource(ResourceQuery::LocalHeaps, ResourceKind::Gdi, readings),
                  c.percent)
            << c.pool.free << "/" << c.pool.total;
    }
}

TEST(LinuxReadingsTest, MemAvailableIsTheFreeMemory) {
    // MemFree stands before MemAvailable with 100, so a parser that takes the wrong line fails.
    EXPECT_EQ(ParseMemAvailableKB("MemTotal:       32000000 kB\nMemFree:  100 kB\n"
                                  "MemAvailable:   24218452 kB\nBuffers: 1 kB\n"),
              24218452u);
    EXPECT_EQ(ParseMemAvailableKB("MemTotal: 5 kB\n"), 0u);

    auto root =
        std::filesystem::temp_directory_path() / ("gaugit_proc_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    // The stream is a temporary that closes at the end of the statement, so the text is on file
    // before it is read.
    std::ofstream(root / "meminfo") << "MemTotal: 9 kB\nMemAvailable:    123456 kB\n";
    LinuxReadings readings(root.string());
    EXPECT_EQ(readings.FreeMemoryKB(), 123456u);
    std::filesystem::remove_all(root);
}

TEST(LinuxReadingsTest, RealReadingsArePercentages) {
    LinuxReadings readings;
    // Real values vary with the machine, so only bounds can hold.
    EXPECT_GT(readings.FreeMemoryKB(), 0u);
    for (ResourceKind kind : {ResourceKind::Gdi, ResourceKind::User}) {
        EXPECT_LE(readings.FreeSystemResources(kind), 100);
        EXPECT_GT(readings.TaskPool().total, 0u);
    }
}

} // namespace
} // namespace gaugit
