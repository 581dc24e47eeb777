// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/console.h"

#include "dos_services/program.h"

namespace dossvc {

std::string Printable(std::string_view name) {
    std::string shown(name);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
    return shown;
}

std::optional<std::size_t> EraseForKey(std::string& line, int key) {
    std::size_t keep = line.size();
    switch (key) {
    case 8:
    case 127:
        if (keep > 0) --keep;
        break;
    case 21:
        keep = 0;
        break;
    case 23:
        while (keep > 0 && (line[keep - 1] == ' ' || line[keep - 1] == '\t'))
            --keep;
        while (keep > 0 && line[keep - 1] != ' ' && line[keep - 1] != '\t')
            --keep;
        break;
    default:
        return std::nullopt;
    }
    const std::size_t erased = line.size() - keep;
    line.resize(keep);
    return erased;
}

void WaitForAnyKey(Console& console) {
    std::optional<int> key = console.GetKey();
    if (key && *key == 0) console.GetKey(); // the scan code of an extended key
}

void CloseAfterAnyKey(Console& console) {
    console.WriteLine();
    console.WriteText(kPressAnyKey);
    WaitForAnyKey(console);
    console.WriteLine();
}

int GetAnswerKey(Console& console) {
    std::optional<int> key = console.GetKey();
    if (!key) {
        console.WriteLine();
        console.WriteLine(kInputEndedMessage);
        StopProgram(1);
    }
    // An extended key comes back as 0 here; its scan code is left for the next GetKey.
    return *key;
}

std::string ReadAnswerLine(Console& console, std::size_t maxLength) {
    std::optional<std::string> line = console.ReadLine(maxLength);
    if (!line) {
        console.WriteLine();
        console.WriteLine(kInputEndedMessage);
        StopProgram(1);
    }
    return *line;
}

} // namespace dossvc
