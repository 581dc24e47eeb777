// Loading and saving one document's file. Documents are bytes with CR LF line ends; every
// byte of a file is kept. A save never leaves a damaged file behind: it writes a new copy
// beside the old one and swaps it in, or (for a file that must keep its identity) rewrites
// it in place with a copy of the old content to fall back on.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quillbox {

// The largest document the editor holds, counted as it holds it (CR LF as two bytes).
inline constexpr std::size_t kMaxDocumentSize = 32758;

inline constexpr const char* kCantOpenText = "Can't open ";
inline constexpr const char* kExceedsText = "exceeds 32KB";
inline constexpr const char* kBackupExtension = ".BAK";

// Every lone CR and every lone LF becomes CR LF; all other bytes stay as they are.
std::string NormaliseLineEnds(std::string_view bytes);

enum class LoadStatus { Loaded, CannotOpen, TooLarge };

struct LoadResult {
    LoadStatus status = LoadStatus::CannotOpen;
    std::string text; // the normalised text when loaded
};

// The editor's text of a file's bytes: refused when its normalised text would pass
// kMaxDocumentSize.
LoadResult DecodeDocument(std::string_view raw);

// Reads a file for the editor: refused when it cannot be read or when its normalised text
// would pass kMaxDocumentSize.
LoadResult LoadDocument(const std::string& path);

// The message of a failed load: "Can't open NAME", or "NAME", CR LF, "exceeds 32KB".
std::string LoadFailureText(LoadStatus status, const std::string& fileName);

// The name without its directory.
std::string BaseName(const std::string& path);

// The backup name: the extension (from the last dot of the name after its directory, unless
// that dot starts the name) replaced by ".BAK", or ".BAK" appended when there is none.
std::string BackupName(const std::string& name);

// Deletes any old backup and renames name to its backup name; failures are ignored.
void MakeBackup(const std::string& name);

// True when the file exists and its owner write bit is clear.
bool IsReadOnly(const std::string& path);

// A save that failed; what() names the file and the problem.
class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one step of a save that puts bytes into a file; tests replace it to make writes fail.
class FileWriter {
public:
    virtual ~FileWriter() = default;
    // Writes all of data to fd; false with errno set on failure.
    virtual bool WriteAll(int fd, std::string_view data);
};

// Writes text to path exactly as given. With autoBackup the old file ends as NAME.BAK.
// Throws SaveError; on failure the file (and, before the swap, the backup) is as it was.
void SaveDocument(const std::string& path, std::string_view text, bool autoBackup,
                  FileWriter& writer);
void SaveDocument(const std::string& path, std::string_view text, bool autoBackup);

} // namespace quillbox
