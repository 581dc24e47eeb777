// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_replace/replace_steps.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace safereplace {

// Does the file work that replacements are built from: guarded opening, complete writes, flushed
// copies, content stamps and the test for a file that must stay in place. OpenRegular opens
// without blocking, so a pipe with no writer cannot hang it, checks the type on the descriptor
// itself, then restores blocking mode. CopyFileTo opens its input this way and hands it to
// WriteSource, which sends blocks through WriteAll. Failures travel as errno, so cleanup calls are
// kept from overwriting it.
int OpenRegular(FileLayer& files, const std::string& path, int flags) {
    const int fd = files.Open(path, flags | O_NONBLOCK | O_NOCTTY, 0);
    if (fd < 0) return -1;
    struct stat st {};
    int error = 0;
    if (::fstat(fd, &st) != 0)
        error = errno;
    else if (S_ISDIR(st.st_mode))
        error = EISDIR;
    else if (!S_ISREG(st.st_mode))
        error = EINVAL;
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        error = errno;
    if (error == 0) return fd;
    ::close(fd);
    errno = error;
    return -1;
}

int OpenOwnRegular(FileLayer& files, const std::string& path, int flags) {
    const int fd = OpenRegular(files, path, flags);
    if (fd < 0) return -1;
    struct stat st {};
    // The owner is read from the open descriptor, so a change of the name after the open cannot
    // alter the answer. Root gets EPERM for another user's file too.
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) {
        ::close(fd);
        errno = EPERM;
        return -1;
    }
    return fd;
}

} // namespace safereplace

namespace safereplace::steps {

namespace {
constexpr std::size_t kCopyBlock = 1 << 20;
} // namespace

bool WriteAll(FileLayer& files, int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = files.Write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno; EIO gives the caller a reason and ends a loop
            // that would make no progress.
            if (n == 0) errno = EIO;
            return false;
        }
        data.remove_prefix(std::size_t(n));
    }
    return true;
}

bool WriteSource(FileLayer& files, int fd, const Source& source) {
    if (source.fd < 0) return WriteAll(files, fd, source.bytes);
    std::string block(kCopyBlock, '\0');
    // pread works from at, so the source descriptor's own position is neither used nor moved.
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(source.fd, block.data(), block.size(), at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!WriteAll(files, fd, std::string_view(block.data(), std::size_t(n)))) return false;
        at += n;
    }
}

bool CopyFileTo(FileLayer& files, const std::string& path, const std::string& copy,
                CopyAccess access, int createFlags) {
    const int in = OpenRegular(files, path, O_RDONLY);
    if (in < 0) return false;
    const int out = files.Open(copy, O_WRONLY | O_CREAT | O_TRUNC | createFlags, 0600);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        errno = error;
        return false;
    }
    struct stat old {};
    // Access is given while the copy is still empty. The chain stops at the first failure, so
    // Fsync runs only after a complete write.
    bool ok = (access == CopyAccess::Private ||
               (::fstat(in, &old) == 0 && KeepAccess(files, out, path, old))) &&
              WriteSource(files, out, Source{{}, in}) && files.Fsync(out) == 0;
    int error = errno;
    // The close stands first so that it runs even when an earlier step failed.
    ok = CloseReporting(out) && ok;
    if (!ok) {
        if (error == 0) error = errno;
        ::unlink(copy.c_str());
    }
    ::close(in);
    errno = error;
    return ok;
}

ContentStamp StampOf(const Source& source) {
    if (source.fd < 0) return {source.bytes.size(), ContentHash(source.bytes)};
    ContentStamp stamp;
    stamp.hash = ContentHash({});
    std::string block(kCopyBlock, '\0');
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(source.fd, block.data(), block.size(), at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return stamp;
        stamp.hash = ContentHash(std::string_view(block.data(), std::size_t(n)), stamp.hash);
        stamp.size += std::uint64_t(n);
        at += n;
    }
}

void FlushFolder(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool CloseReporting(int fd) {
    // On Linux an interrupted close has already released the descriptor, so EINTR counts as
    // closed.
    return ::close(fd) == 0 || errno == EINTR;
}

bool MustKeepIdentity(const Target& target) {
    const uid_t self = ::geteuid();
    // With two links, a rename over one name would leave the other on the old content.
    return target.st.st_nlink > 1 || (target.st.st_uid != self && self != 0);
}

} // namespace safereplace::steps
