// SPDX-License-Identifier: GPL-3.0-or-later
// Where GAUGIT.INI lives: $XDG_CONFIG_HOME/quillbox/, else ~/.config/quillbox/.
#pragma once

#include <string>

namespace gaugit {

// configHome is $XDG_CONFIG_HOME and home is $HOME (either may be null or empty).
std::string GaugitIniPath(const char* configHome, const char* home);

// The same, from this process's environment.
std::string GaugitIniPath();

} // namespace gaugit
