// SPDX-License-Identifier: GPL-3.0-or-later
#include "resource_monitor/copy_registration.h"

#include "resource_monitor/copy_count.h"
#include "resource_monitor/gaugit_texts.h"
#include "win_services/profile_file.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace gaugit {

namespace {

std::string Beside(const std::string& path, const char* name) {
    return (std::filesystem::path(path).parent_path() / name).string();
}

int OpenLockFile(const std::string& path) {
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
}

int Flock(int fd, int operation) {
    int rc;
    do {
        rc = ::flock(fd, operation);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

// Holds the exclusive count lock for one read-change-replace; without a lock file the
// change goes ahead unguarded (nothing better can be done, and nothing is said).
class CountLock {
public:
    explicit CountLock(const std::string& iniPath)
        : fd_(OpenLockFile(Beside(iniPath, kCountLockFileName))) {
        if (fd_ >= 0) Flock(fd_, LOCK_EX);
    }
    ~CountLock() {
        if (fd_ >= 0) ::close(fd_); // closing releases the lock
    }
    CountLock(const CountLock&) = delete;
    CountLock& operator=(const CountLock&) = delete;

private:
    int fd_;
};

template <typename Change> void ChangeCounts(const std::string& iniPath, Change change) {
    winsvc::ProfileFile ini(iniPath);
    change(ini);
    try {
        ini.Save();
    } catch (const winsvc::ProfileWriteError&) {
        // The counts are not checked by anyone; the window shows all the same.
    }
}

} // namespace

CopyRegistration::CopyRegistration(std::string iniPath) : iniPath_(std::move(iniPath)) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(iniPath_).parent_path(), ignored);
    CountLock lock(iniPath_);
    runningFd_ = OpenLockFile(Beside(iniPath_, kRunningLockFileName));
    bool another = false;
    if (runningFd_ >= 0) {
        // Starting copies hold the count lock here, so none can slip in between the test
        // and the shared lock.
        another = Flock(runningFd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        Flock(runningFd_, LOCK_SH);
    }
    ChangeCounts(iniPath_, [&](winsvc::ProfileFile& ini) { label_ = CountStart(ini, another); });
}

void CopyRegistration::End() {
    if (ended_) return;
    ended_ = true;
    CountLock lock(iniPath_);
    ChangeCounts(iniPath_, [](winsvc::ProfileFile& ini) { CountEnd(ini); });
    if (runningFd_ >= 0) ::close(runningFd_);
    runningFd_ = -1;
}

CopyRegistration::~CopyRegistration() {
    End();
}

} // namespace gaugit
