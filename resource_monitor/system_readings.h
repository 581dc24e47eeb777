// SPDX-License-Identifier: GPL-3.0-or-later
// The system readings the monitor takes, and the two ways of turning them into the GDI and
// USER percentages (ResourceQuery).
#pragma once

#include <cstdint>
#include <string>

namespace gaugit {

struct WindowsVersion {
    int major = 0;
    int minor = 0;
};

// A module's local heap: free bytes and size, as the two 16-bit halves of one reading.
struct HeapSpaces {
    std::uint16_t freeBytes = 0;
    std::uint16_t size = 0;
};

enum class ResourceKind { Gdi = 1, User = 2 }; // the free-resources query's arguments

class SystemReadings {
public:
    virtual ~SystemReadings() = default;
    virtual WindowsVersion Version() = 0;
    virtual std::uint32_t FreeMemoryKB() = 0;
    virtual HeapSpaces ModuleHeapSpaces(const std::string& module) = 0;
    virtual std::uint16_t FreeSystemResources(ResourceKind kind) = 0;
};

enum class ResourceQuery { LocalHeaps, FreeResources };

// The local-heap method belongs to version 3.0 only.
ResourceQuery ChooseResourceQuery(WindowsVersion version);

// The free percentage of the GDI or USER resources by the chosen method.
std::uint16_t MeasureResource(ResourceQuery query, ResourceKind kind, SystemReadings& readings);

} // namespace gaugit
