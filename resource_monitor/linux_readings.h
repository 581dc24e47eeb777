// SPDX-License-Identifier: GPL-3.0-or-later
// The readings of a Linux system: free memory is MemAvailable; the GDI share is the free
// share of the shared-memory file system that graphical programs draw through (/dev/shm);
// the USER share is the free share of the tasks the user may still start (the process
// limit, or the system's task limit when the user has none).
#pragma once

#include "resource_monitor/system_readings.h"

#include <cstdint>
#include <string>

namespace gaugit {

// A pool's free and total amount, in any unit.
struct Pool {
    std::uint64_t free = 0;
    std::uint64_t total = 0;
};

// Scales a pool into the two 16-bit halves of a local-heap reading, keeping its share.
HeapSpaces ToHeapSpaces(Pool pool);
// The pool's free share in percent, truncated; an empty pool has 0.
std::uint16_t FreePercent(Pool pool);

// The value of "MemAvailable:" in a /proc/meminfo text, in KB (0 when missing).
std::uint64_t ParseMemAvailableKB(const std::string& meminfo);

class LinuxReadings : public SystemReadings {
public:
    explicit LinuxReadings(std::string procRoot = "/proc", std::string shmPath = "/dev/shm");

    // Reported as Windows 3.1, so the version check chooses the free-resources query.
    WindowsVersion Version() override { return {3, 10}; }
    std::uint32_t FreeMemoryKB() override;
    HeapSpaces ModuleHeapSpaces(const std::string& module) override;
    std::uint16_t FreeSystemResources(ResourceKind kind) override;

    Pool SharedMemoryPool() const;
    Pool TaskPool() const;

private:
    std::string procRoot_;
    std::string shmPath_;
};

} // namespace gaugit
