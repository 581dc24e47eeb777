// SPDX-License-Identifier: GPL-3.0-or-later
#include "resource_monitor/gaugit_paths.h"

#include "resource_monitor/gaugit_texts.h"

namespace gaugit {

// Picks Gaugit's folders: beside the programs for a portable copy, otherwise the user's state and
// runtime folders.
GaugitPlaces ChooseGaugitPlaces(const std::string& programFolder, const winsvc::GetEnv& getEnv) {
    // The empty old path makes the start-up move of older counts a no-op.
    if (winsvc::IsPortableCopy(programFolder))
        return {programFolder + "/" + kIniFileName, programFolder, ""};
    const std::string state = winsvc::StateHome(getEnv) + "/quillbox";
    const std::string runtime = winsvc::RuntimeDir(getEnv);
    return {state + "/" + kIniFileName, runtime.empty() ? state : runtime + "/quillbox",
            winsvc::ConfigHome(getEnv) + "/quillbox/" + kIniFileName};
}

} // namespace gaugit
