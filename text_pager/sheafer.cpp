#include "text_pager/sheafer.h"

#include "dos_services/dos_info.h"
#include "dos_services/program.h"
#include "text_pager/page_names.h"
#include "text_pager/sheafer_texts.h"

#include <sys/stat.h>

namespace sheafer {

using dossvc::Console;

bool NamesTheSameFile(const std::string& a, const std::string& b) {
    struct stat x {};
    struct stat y {};
    return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev &&
           x.st_ino == y.st_ino;
}

int Sheafer::Run(const std::string& argument) {
    console_.ClearScreen();
    if (argument.empty()) {
        console_.WriteLine(kUsage);
        console_.WriteLine();
        console_.WriteText(kPressAnyKey);
        dossvc::WaitForAnyKey(console_);
        console_.WriteLine();
        return 1;
    }
    mainFile_ = dossvc::ExpandPath(argument);
    baseName_ = BaseNameOf(mainFile_);
    console_.WriteLine();
    console_.WriteLine();
    console_.WriteLine(kTitle);
    console_.WriteLine(kPurpose);
    console_.WriteLine();
    console_.WriteLine();

    int action = 0;
    while (action != 's' && action != 'j') {
        console_.WriteLine(std::string(kAskActionStart) + mainFile_ + std::string(kAskActionEnd));
        console_.WriteLine();
        console_.WriteLine(kAskActionRejoin);
        console_.WriteLine();
        console_.WriteText(kAskActionKeys);
        action = dossvc::GetAnswerKey(console_);
        console_.WriteLine();
        console_.WriteLine();
    }
    return action == 's' ? Split() : Join();
}

void Sheafer::FailAndStop(std::string_view message) {
    console_.WriteLine(message);
    console_.WriteLine();
    console_.WriteText(kPressAnyKey);
    dossvc::WaitForAnyKey(console_);
    console_.WriteLine();
    dossvc::StopProgram(1);
}

int Sheafer::ClosingText() {
    console_.WriteLine();
    for (std::string_view line : kClosing)
        console_.WriteLine(line);
    console_.WriteLine();
    console_.WriteText(kPressAnyKey);
    dossvc::WaitForAnyKey(console_);
    console_.WriteLine();
    return 0;
}

int RunSheafer(Console& console, const std::string& argument) {
    Sheafer sheafer(console);
    return dossvc::RunDosProgram(console, [&] { return sheafer.Run(argument); });
}

} // namespace sheafer
