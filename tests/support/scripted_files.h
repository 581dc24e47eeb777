// SPDX-License-Identifier: GPL-3.0-or-later
// A file layer for tests: calls the system, except where a test makes a call fail, and
// runs a test's action when a replace reaches a given point.
#pragma once

#include "safe_replace/file_layer.h"

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

class ScriptedFiles : public safereplace::FileLayer {
public:
    enum class Call { Open, Create, Write, Fsync, Rename, Link, Access, SetAttribute };

    // The count-th such call from now (1 the next) fails with error.
    void FailNth(Call call, int count, int error) { failures_[call] = {count, error}; }
    // Every such call fails with error.
    void FailEvery(Call call, int error) { failures_[call] = {-1, error}; }
    // A creation of a file in dir fails with error (a folder that may not be written).
    void RefuseFolder(const std::string& dir, int error) { refusedFolders_[dir] = error; }
    std::function<void(safereplace::Point)> atPoint;
    std::vector<std::string> log; // "fsync", "rename FROM TO", "link FROM TO", in order

    int Open(const std::string& path, int flags, mode_t mode) override {
        if (flags & O_CREAT) {
            const auto slash = path.rfind('/');
            const auto refused = refusedFolders_.find(path.substr(0, slash));
            if (refused != refusedFolders_.end()) return Fail(refused->second);
            if (Failing(Call::Create)) return -1;
        }
        if (Failing(Call::Open)) return -1;
        return FileLayer::Open(path, flags, mode);
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        if (Failing(Call::Write)) {
            const int error = errno;
            FileLayer::Write(fd, data, size / 2); // half reaches the disk before it is full
            errno = error;
            return -1;
        }
        return FileLayer::Write(fd, data, size);
    }
    int Fsync(int fd) override {
        log.push_back("fsync");
        return Failing(Call::Fsync) ? -1 : FileLayer::Fsync(fd);
    }
    int Rename(const std::string& from, const std::string& to) override {
        log.push_back("rename " + from + " " + to);
        return Failing(Call::Rename) ? -1 : FileLayer::Rename(from, to);
    }
    int Link(const std::string& from, const std::string& to) override {
        log.push_back("link " + from + " " + to);
        return Failing(Call::Link) ? -1 : FileLayer::Link(from, to);
    }
    int Access(const std::string& path, int mode) override {
        return Failing(Call::Access) ? -1 : FileLayer::Access(path, mode);
    }
    int SetAttribute(int fd, const std::string& name, const std::string& value) override {
        return Failing(Call::SetAttribute) ? -1 : FileLayer::SetAttribute(fd, name, value);
    }
    void Reached(safereplace::Point point) override {
        if (atPoint) atPoint(point);
    }

private:
    struct Failure {
        int count;
        int error;
    };
    static int Fail(int error) {
        errno = error;
        return -1;
    }
    bool Failing(Call call) {
        auto it = failures_.find(call);
        if (it == failures_.end()) return false;
        Failure& f = it->second;
        if (f.count > 0 && --f.count > 0) return false;
        errno = f.error;
        if (f.count == 0) failures_.erase(it);
        return true;
    }

    std::map<Call, Failure> failures_;
    std::map<std::string, int> refusedFolders_;
};

} // namespace testsupport
