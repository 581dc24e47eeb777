// SPDX-License-Identifier: GPL-3.0-or-later
// Where Gaugit keeps its files. A portable copy (a QUILLBOX.SET beside the programs, as in
// the build folder) keeps them all beside the programs. Otherwise the copy counts
// (GAUGIT.INI) are state, in $XDG_STATE_HOME/quillbox/ (~/.local/state/quillbox/), and
// the lock files (GAUGIT.LCK, GAUGIT.RUN) last as long as the session, in
// $XDG_RUNTIME_DIR/quillbox/, beside the counts without one (su, cron). Counts kept in
// the older place, $XDG_CONFIG_HOME/quillbox/GAUGIT.INI, are moved once.
#pragma once

#include "win_services/user_folders.h"

#include <string>

namespace gaugit {

struct GaugitPlaces {
    std::string iniPath;    // GAUGIT.INI
    std::string lockFolder; // GAUGIT.LCK and GAUGIT.RUN
    std::string oldIniPath; // counts to move to iniPath once; "" for none
};

GaugitPlaces ChooseGaugitPlaces(const std::string& programFolder, const winsvc::GetEnv& getEnv);

} // namespace gaugit
