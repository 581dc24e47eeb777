// SPDX-License-Identifier: GPL-3.0-or-later
#include "resource_monitor/copy_count.h"

#include "resource_monitor/gaugit_texts.h"

namespace gaugit {

namespace {

constexpr std::size_t kCountReadLength = 4;

// Reads a count's text, steps its first character and writes the text back; returns the
// new first character.
char StepCount(winsvc::ProfileFile& ini, const char* key, int step) {
    std::string text = ini.ReadString(kIniSection, key, "0", kCountReadLength);
    if (text.empty()) text.push_back('0');
    text[0] = static_cast<char>(static_cast<unsigned char>(text[0]) + step);
    ini.WriteString(kIniSection, key, text);
    return text[0];
}

} // namespace

std::string CountStart(winsvc::ProfileFile& ini, bool anotherCopyRunning) {
    if (!anotherCopyRunning) {
        ini.WriteString(kIniSection, kKeyInstUsed, "1");
        ini.WriteString(kIniSection, kKeyCurOpen, "1");
        return kFirstCopyLabel;
    }
    std::string label = kLaterCopyLabel;
    label[label.size() - 2] = StepCount(ini, kKeyInstUsed, +1);
    StepCount(ini, kKeyCurOpen, +1);
    return label;
}

void CountEnd(winsvc::ProfileFile& ini) {
    StepCount(ini, kKeyCurOpen, -1);
}

} // namespace gaugit
