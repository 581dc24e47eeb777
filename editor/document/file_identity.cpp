// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/file_identity.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <time.h>

namespace quillbox {

namespace {

// 64-bit FNV-1a: stable across runs and cheap for a document-sized file.
std::uint64_t HashOf(const std::string& bytes) {
    std::uint64_t h = 14695981039346656037ull;
    // Taken as unsigned char, since a negative char would be sign-extended and flip the upper bits
    // of h.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::optional<std::uint64_t> ContentHash(FileProbe& probe, const std::string& path) {
    const auto bytes = probe.Read(path);
    // An unreadable file gives no hash, which keeps it distinct from an empty one.
    if (!bytes) return std::nullopt;
    return HashOf(*bytes);
}

class SystemProbe final : public FileProbe {
public:
    std::optional<FileStamp> Stat(const std::string& path) override {
        struct stat st;
        if (::stat(path.c_str(), &st) != 0) return std::nullopt;
        return FileStamp{
            static_cast<std::uint64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
            static_cast<std::uint64_t>(st.st_ino), static_cast<std::uint64_t>(st.st_dev)};
    }
    std::optional<std::string> Read(const std::string& path) override {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (in.bad()) return std::nullopt;
        return bytes;
    }
    std::int64_t NowNs() override {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        // Wall-clock time in nanoseconds since the epoch, the unit and origin of modifiedNs, so
        // that TakeIdentity can subtract the two. The cast comes first to make the multiplication
        // 64-bit.
        return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    }
};

} // namespace

FileProbe& SystemFileProbe() {
    static SystemProbe probe;
    return probe;
}

std::optional<FileIdentity> TakeIdentity(FileProbe& probe, const std::string& path) {
    // The stamp is taken before the content is read, so a write in between that alters the stamp
    // shows as Changed at the next comparison.
    const auto stamp = probe.Stat(path);
    if (!stamp) return std::nullopt;
    FileIdentity identity{*stamp, std::nullopt};
    // A file modified half a second ago has age 500'000'000 and is hashed; at exactly two seconds
    // it is not.
    const std::int64_t age = probe.NowNs() - stamp->modifiedNs;
    // A time in the future is as untrustworthy as a recent one.
    if (age < kTimestampStepNs) identity.contentHash = ContentHash(probe, path);
    return identity;
}

FileChange CompareIdentity(FileProbe& probe, const std::string& path, const FileIdentity& before) {
    const auto stamp = probe.Stat(path);
    if (!stamp) return FileChange::Deleted;
    if (*stamp != before.stamp) return FileChange::Changed;
    // The content is read only when the stamps agree and a hash was kept. If the file can't be
    // read now, the empty result differs from the kept hash and counts as Changed.
    if (before.contentHash && ContentHash(probe, path) != before.contentHash)
        return FileChange::Changed;
    return FileChange::Same;
}

void FileWatch::Record(const std::string& path) {
    // When the file can't be stat'ed this leaves nothing recorded, and Check then answers Same.
    recorded_ = TakeIdentity(probe_, path);
    declined_.reset();
}

void FileWatch::Clear() {
    recorded_.reset();
    declined_.reset();
}

FileChange FileWatch::Check(const std::string& path) {
    if (!recorded_) return FileChange::Same;
    return CompareIdentity(probe_, path, *recorded_);
}

std::optional<FileIdentity> FileWatch::ChangeToAsk(const std::string& path) {
    // Changed is possible only with a recorded identity, so recorded_ holds a value in the steps
    // below. A deleted file is not asked about here.
    if (Check(path) != FileChange::Changed) return std::nullopt;
    if (declined_ && CompareIdentity(probe_, path, *declined_) == FileChange::Same)
        return std::nullopt;
    auto now = TakeIdentity(probe_, path);
    // A declined change whose hash was not taken is compared by its stamp alone; hash it
    // now when the earlier identity held one, so that a change within one step shows.
    if (now && !now->contentHash && recorded_->contentHash)
        now->contentHash = ContentHash(probe_, path);
    // Empty if the file vanished after the check above; otherwise it is the identity Decline takes
    // if the user says no.
    return now;
}

} // namespace quillbox
