// SPDX-License-Identifier: GPL-3.0-or-later
// Test doubles for the monitor: a canvas that records its calls and scripted readings.
#pragma once

#include "resource_monitor/canvas.h"
#include "resource_monitor/system_readings.h"

#include <cstdio>
#include <deque>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace gaugit {

// One drawing call as "text r,g,b x,y text" or "icon x,y".
struct DrawCall {
    std::string what;
    friend bool operator==(const DrawCall&, const DrawCall&) = default;
    friend std::ostream& operator<<(std::ostream& out, const DrawCall& c) { return out << c.what; }
};

class RecordingCanvas : public Canvas {
public:
    void SetTextColor(Rgb colour) override { colour_ = colour; }
    void TextOut(int x, int y, const std::string& text) override {
        char head[64];
        std::snprintf(head, sizeof head, "text %d,%d,%d %d,%d ", colour_.red, colour_.green,
                      colour_.blue, x, y);
        calls.push_back({head + text});
    }
    void DrawIcon(int x, int y) override {
        calls.push_back({"icon " + std::to_string(x) + "," + std::to_string(y)});
    }

    std::vector<DrawCall> calls;

private:
    Rgb colour_{1, 2, 3}; // no colour set yet
};

// Readings handed out in order; each query is logged so that tests see when it was taken.
class ScriptedReadings : public SystemReadings {
public:
    WindowsVersion Version() override { return version; }
    std::uint32_t FreeMemoryKB() override { return Next(freeKB, "mem"); }
    HeapSpaces ModuleHeapSpaces(const std::string& module) override {
        log.push_back("heap " + module);
        return heaps[module];
    }
    std::uint16_t FreeSystemResources(ResourceKind kind) override {
        return static_cast<std::uint16_t>(Next(kind == ResourceKind::Gdi ? gdi : user,
                                               kind == ResourceKind::Gdi ? "gdi" : "user"));
    }

    WindowsVersion version{3, 10};
    std::deque<std::uint32_t> freeKB, gdi, user;
    std::map<std::string, HeapSpaces> heaps;
    std::vector<std::string> log;

private:
    std::uint32_t Next(std::deque<std::uint32_t>& values, const char* name) {
        log.push_back(name);
        if (values.empty()) return 0;
        std::uint32_t v = values.front();
        if (values.size() > 1) values.pop_front();
        return v;
    }
};

} // namespace gaugit
