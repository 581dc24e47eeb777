// SPDX-License-Identifier: GPL-3.0-or-later
#include "win_services/user_folders.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace winsvc {

namespace {

// A value that is not an absolute path is to be ignored, as the XDG rules say.
bool IsAbsolute(const std::string& path) {
    // An unset variable arrives as "" and fails here just as a relative value such as "state"
    // does.
    return !path.empty() && path[0] == '/';
}

// An unset or relative HOME falls through to the password entry of the effective user, and to "/"
// when there is none.
std::string HomeFolder(const GetEnv& getEnv) {
    const std::string home = getEnv("HOME");
    if (IsAbsolute(home)) return home;
    const passwd* user = ::getpwuid(::geteuid());
    // The returned string is a copy: a later getpwuid call may overwrite the entry.
    return user && user->pw_dir ? user->pw_dir : "/";
}

// fromHome needs its leading "/", since it is appended as it stands: "/home/u" gives
// "/home/u/.config".
std::string BaseFolder(const GetEnv& getEnv, const char* variable, const char* fromHome) {
    const std::string value = getEnv(variable);
    return IsAbsolute(value) ? value : HomeFolder(getEnv) + fromHome;
}

} // namespace

std::string EnvironmentVariable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool IsPortableCopy(const std::string& programFolder) {
    std::error_code ec;
    // With the error code, a folder that cannot be examined gives false instead of an exception.
    return std::filesystem::is_regular_file(
        std::filesystem::path(programFolder) / kSettingsFileName, ec);
}

std::string StateHome(const GetEnv& getEnv) {
    return BaseFolder(getEnv, "XDG_STATE_HOME", "/.local/state");
}

std::string ConfigHome(const GetEnv& getEnv) {
    return BaseFolder(getEnv, "XDG_CONFIG_HOME", "/.config");
}

std::string DataHome(const GetEnv& getEnv) {
    return BaseFolder(getEnv, "XDG_DATA_HOME", "/.local/share");
}

std::string RuntimeDir(const GetEnv& getEnv) {
    const std::string value = getEnv("XDG_RUNTIME_DIR");
    return IsAbsolute(value) ? value : "";
}

} // namespace winsvc
