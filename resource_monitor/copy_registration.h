// SPDX-License-Identifier: GPL-3.0-or-later
// A running copy's place in GAUGIT.INI. Every running copy holds a shared lock on a
// "running" file, so a starting copy that cannot lock it exclusively knows another copy
// runs. Each count change is one read-change-replace of GAUGIT.INI under an exclusive lock
// on a separate lock file that is never replaced, so copies starting or ending together
// never lose a count. Counts in the older place move to the new one under that lock, once.
// Failures are silent: the window shows whatever the file does.
#pragma once

#include "resource_monitor/gaugit_paths.h"

#include <string>

namespace gaugit {

class CopyRegistration {
public:
    // Makes the INI file's and the lock files' folders when missing, moves the counts from
    // the older place, then counts this copy in.
    explicit CopyRegistration(GaugitPlaces places);
    // Counts this copy out, if End has not done so.
    ~CopyRegistration();
    CopyRegistration(const CopyRegistration&) = delete;
    CopyRegistration& operator=(const CopyRegistration&) = delete;

    const std::string& Label() const { return label_; }

    // Counts this copy out (the message loop has ended) and lets go of the running lock.
    void End();

private:
    GaugitPlaces places_;
    std::string label_;
    int runningFd_ = -1;
    bool ended_ = false;
};

} // namespace gaugit
