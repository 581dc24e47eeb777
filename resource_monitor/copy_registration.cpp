// SPDX-License-Identifier: GPL-3.0-or-later
#include "resource_monitor/copy_registration.h"

#include "resource_monitor/copy_count.h"
#include "resource_monitor/gaugit_texts.h"
#include "win_services/profile_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/file.h>
#include <unistd.h>

namespace gaugit {

namespace {

namespace fs = std::filesystem;

std::string In(const std::string& folder, const char* name) {
    return (fs::path(folder) / name).string();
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
    explicit CountLock(const std::string& lockFolder)
        : fd_(OpenLockFile(In(lockFolder, kCountLockFileName))) {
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

// Moves the counts from the older place when the new one has none yet: renamed, or across
// file systems written anew and the old file removed.
void MoveOldCounts(const std::string& oldIniPath, const std::string& iniPath) {
    std::error_code ec;
    if (oldIniPath.empty() || fs::exists(iniPath, ec) || !fs::is_regular_file(oldIniPath, ec))
        return;
    const std::uintmax_t size = fs::file_size(oldIniPath, ec);
    if (ec || size > winsvc::kProfileSizeLimit) return; // never read: it stays where it is
    if (::rename(oldIniPath.c_str(), iniPath.c_str()) == 0 || errno != EXDEV) return;
    std::ifstream in(oldIniPath, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) return;
    try {
        winsvc::ProfileFile(iniPath, text).Save();
    } catch (const winsvc::ProfileWriteError&) {
        return; // the old file stays, and is tried again at the next start
    }
    fs::remove(oldIniPath, ec);
}

} // namespace

CopyRegistration::CopyRegistration(GaugitPlaces places) : places_(std::move(places)) {
    std::error_code ignored;
    fs::create_directories(fs::path(places_.iniPath).parent_path(), ignored);
    fs::create_directories(places_.lockFolder, ignored);
    CountLock lock(places_.lockFolder);
    MoveOldCounts(places_.oldIniPath, places_.iniPath);
    runningFd_ = OpenLockFile(In(places_.lockFolder, kRunningLockFileName));
    bool another = false;
    if (runningFd_ >= 0) {
        // Starting copies hold the count lock here, so none can slip in between the test
        // and the shared lock.
        another = Flock(runningFd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        Flock(runningFd_, LOCK_SH);
    }
    ChangeCounts(places_.iniPath,
                 [&](winsvc::ProfileFile& ini) { label_ = CountStart(ini, another); });
}

void CopyRegistration::End() {
    if (ended_) return;
    ended_ = true;
    CountLock lock(places_.lockFolder);
    ChangeCounts(places_.iniPath, [](winsvc::ProfileFile& ini) { CountEnd(ini); });
    if (runningFd_ >= 0) ::close(runningFd_);
    runningFd_ = -1;
}

CopyRegistration::~CopyRegistration() {
    End();
}

} // namespace gaugit
