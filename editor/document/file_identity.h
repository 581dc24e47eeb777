// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a document's file was changed or deleted by another program since the document
// read or saved it. The identity recorded then is the file's size, modification time,
// inode and device, and the content's hash when the modification time lies within two
// seconds of the recording: a file system's timestamp step, inside which a second write
// may leave the time as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quillbox {

// What a stat of the file tells.
struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0; // since the epoch
    std::uint64_t inode = 0;
    std::uint64_t device = 0;
    bool operator==(const FileStamp&) const = default;
};

// The file system as the check sees it; tests use fakes.
class FileProbe {
public:
    virtual ~FileProbe() = default;
    // Nothing when the file does not exist (or cannot be stat'ed).
    virtual std::optional<FileStamp> Stat(const std::string& path) = 0;
    // The file's bytes; nothing when it cannot be read.
    virtual std::optional<std::string> Read(const std::string& path) = 0;
    virtual std::int64_t NowNs() = 0;
};

// The real file system and clock.
FileProbe& SystemFileProbe();

// The step of a file system's timestamps within which the content is hashed.
inline constexpr std::int64_t kTimestampStepNs = 2'000'000'000;

struct FileIdentity {
    FileStamp stamp;
    std::optional<std::uint64_t> contentHash;
    bool operator==(const FileIdentity&) const = default;
};

enum class FileChange { Same, Changed, Deleted };

// The file's identity now; nothing when it does not exist.
std::optional<FileIdentity> TakeIdentity(FileProbe& probe, const std::string& path);

// How the file stands against an identity taken before: deleted, changed (another stamp,
// or another content where the identity holds a hash) or the same.
FileChange CompareIdentity(FileProbe& probe, const std::string& path, const FileIdentity& before);

// One document's watch over its file: the identity recorded at the last read or save, and
// the change the user already declined to reload, so that each change is asked once.
class FileWatch {
public:
    explicit FileWatch(FileProbe& probe = SystemFileProbe()) : probe_(probe) {}

    // After the file was read or saved: its identity now; a declined change is forgotten.
    void Record(const std::string& path);
    // No file is watched (an untitled text, a text put back from the rescue store).
    void Clear();
    // How the file stands against the recorded identity; Same when none is recorded.
    FileChange Check(const std::string& path);
    // The identity of a change to ask about at an activation: the file changed since the
    // record and is not as it was when the user last declined to reload it.
    std::optional<FileIdentity> ChangeToAsk(const std::string& path);
    // The user declined to reload the file as identity shows it.
    void Decline(const FileIdentity& identity) { declined_ = identity; }

private:
    FileProbe& probe_;
    std::optional<FileIdentity> recorded_;
    std::optional<FileIdentity> declined_;
};

} // namespace quillbox
