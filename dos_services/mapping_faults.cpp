// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/mapping_faults.h"

#include <atomic>
#include <csignal>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace dossvc {
namespace {

constexpr int kSlots = 32;
std::atomic<std::uintptr_t> gStarts[kSlots];
std::atomic<std::size_t> gSizes[kSlots];
std::atomic<std::uint64_t> gFaults{0};
std::uintptr_t gPageMask = 0;

std::mutex gGuardMutex;
int gGuards = 0;
struct sigaction gPrevious {};

extern "C" void OnMappingFault(int signal, siginfo_t* info, void*) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (int i = 0; i < kSlots; ++i) {
        const std::uintptr_t start = gStarts[i].load();
        if (start == 0 || address < start || address - start >= gSizes[i].load()) continue;
        // Zeros where the file was: the access is done again and succeeds.
        void* page = reinterpret_cast<void*>(address & gPageMask);
        if (::mmap(page, ~gPageMask + 1, PROT_READ, MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1,
                   0) != MAP_FAILED) {
            gFaults.fetch_add(1);
            return;
        }
        break;
    }
    // Not a window of ours: the fault is done again under the default action.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
}

} // namespace

MappingFaultGuard::MappingFaultGuard() {
    std::lock_guard<std::mutex> lock(gGuardMutex);
    if (gGuards++ > 0) return;
    gPageMask = ~(static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE)) - 1);
    struct sigaction action {};
    action.sa_sigaction = OnMappingFault;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &gPrevious);
}

MappingFaultGuard::~MappingFaultGuard() {
    std::lock_guard<std::mutex> lock(gGuardMutex);
    if (--gGuards > 0) return;
    ::sigaction(SIGBUS, &gPrevious, nullptr);
}

bool RegisterWindow(const char* start, std::size_t size) {
    for (int i = 0; i < kSlots; ++i) {
        std::uintptr_t empty = 0;
        // The size goes in once the slot is this window's; nothing of it is touched before
        // it is registered.
        if (gStarts[i].compare_exchange_strong(empty, reinterpret_cast<std::uintptr_t>(start))) {
            gSizes[i].store(size);
            return true;
        }
    }
    return false;
}

void UnregisterWindow(const char* start) {
    for (int i = 0; i < kSlots; ++i) {
        std::uintptr_t expected = reinterpret_cast<std::uintptr_t>(start);
        if (gStarts[i].compare_exchange_strong(expected, 0)) return;
    }
}

std::uint64_t MappingFaults() {
    return gFaults.load();
}

} // namespace dossvc
