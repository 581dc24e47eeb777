// SPDX-License-Identifier: GPL-3.0-or-later
// Reading through memory maps that a file cut behind them cannot crash. A page of a mapped
// window that no longer has a file behind it faults with SIGBUS; while a MappingFaultGuard
// lives, such a fault in a registered window puts a page of zeros in its place and is
// counted instead, and the reader that owns the window reports its file as changed (it
// never gives on what it read after the count moved). A SIGBUS anywhere else takes its
// default action as before. Registering and the handler are async-signal-safe.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dossvc {

class MappingFaultGuard {
public:
    MappingFaultGuard();  // installs the handler (guards nest)
    ~MappingFaultGuard(); // the handler before it comes back with the last guard
    MappingFaultGuard(const MappingFaultGuard&) = delete;
    MappingFaultGuard& operator=(const MappingFaultGuard&) = delete;
};

// A mapped window that a fault may hit, registered from its mapping to its unmapping (any
// thread). False when every slot is taken: a fault there then kills as before.
bool RegisterWindow(const char* start, std::size_t size);
void UnregisterWindow(const char* start);

// The faults taken in registered windows so far.
std::uint64_t MappingFaults();

} // namespace dossvc
