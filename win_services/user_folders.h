// SPDX-License-Identifier: GPL-3.0-or-later
// The folders the GUI programs keep their files in: beside the programs in a portable copy
// (a QUILLBOX.SET there, as the build folder has), else the user's XDG base folders.
#pragma once

#include <functional>
#include <string>

namespace winsvc {

// The editor's settings file; one beside the programs makes the copy portable.
inline constexpr const char* kSettingsFileName = "QUILLBOX.SET";

// Answers an environment variable, or "" when it is unset.
using GetEnv = std::function<std::string(const char*)>;

// This process's environment.
std::string EnvironmentVariable(const char* name);

// True when programFolder holds a regular file QUILLBOX.SET.
bool IsPortableCopy(const std::string& programFolder);

// $XDG_STATE_HOME when it is absolute, else ~/.local/state; the home folder is $HOME when
// it is absolute, else the user's password entry's.
std::string StateHome(const GetEnv& getEnv);
// $XDG_CONFIG_HOME when it is absolute, else ~/.config.
std::string ConfigHome(const GetEnv& getEnv);
// $XDG_DATA_HOME when it is absolute, else ~/.local/share.
std::string DataHome(const GetEnv& getEnv);
// $XDG_RUNTIME_DIR when it is absolute, else "" (no session, as under su or cron).
std::string RuntimeDir(const GetEnv& getEnv);

} // namespace winsvc
