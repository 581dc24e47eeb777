// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/console.h"

#include "dos_services/program.h"

namespace dossvc {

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
