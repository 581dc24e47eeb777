// SPDX-License-Identifier: GPL-3.0-or-later
#include "resource_monitor/gaugit_paths.h"

#include "resource_monitor/gaugit_texts.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace gaugit {

std::string GaugitIniPath(const char* configHome, const char* home) {
    std::string base;
    if (configHome && configHome[0] == '/') { // a relative value is to be ignored
        base = configHome;
    } else {
        std::string homeDir = home && home[0] ? home : "";
        if (homeDir.empty()) {
            if (const passwd* pw = ::getpwuid(::getuid())) homeDir = pw->pw_dir;
        }
        base = homeDir + "/.config";
    }
    return base + "/quillbox/" + kIniFileName;
}

std::string GaugitIniPath() {
    return GaugitIniPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

} // namespace gaugit
