// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and saving one document's file. Documents are bytes with CR LF line ends; every
// other byte of a file is kept, and an all-LF file is written back with LF. A save goes through the
// safe replace, so it never leaves a damaged file behind without a kept copy of the old content.
#pragma once

#include "editor/document/line_ends.h"
#include "safe_replace/replace.h"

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
// Why a pipe, a socket or a device named as a file is neither read nor written.
inline constexpr const char* kNotARegularFileText = "not a regular file";

// Every lone CR and every lone LF becomes CR LF; all other bytes stay as they are.
std::string NormaliseLineEnds(std::string_view bytes);

// Lf when the bytes hold at least one line end and every one is a lone LF; else CrLf (CR LF,
// lone CR, a mix, or no line end at all).
LineEnds DetectLineEnds(std::string_view bytes);

// The bytes a held text is written as: for Lf every CR LF becomes LF; for CrLf the text
// as it is.
std::string FileBytes(std::string_view text, LineEnds lineEnds);

// False for bytes that are no text: any NUL, or more than 32 control bytes (below 20h, and
// DEL) other than tab, CR, LF, FF and Ctrl-Z, in the first 32 KB.
bool LooksLikeText(std::string_view bytes);

enum class LoadStatus { Loaded, CannotOpen, TooLarge };

struct LoadResult {
    LoadStatus status = LoadStatus::CannotOpen;
    std::string text;                   // the normalised text when loaded
    LineEnds lineEnds = LineEnds::CrLf; // the file's line ends when loaded
    bool looksLikeText = true;          // when loaded: LooksLikeText of the file's bytes
};

// The editor's text of a file's bytes, with their line ends and whether they look like
// text: refused when its normalised text would pass kMaxDocumentSize.
LoadResult DecodeDocument(std::string_view raw);

// Reads a file for the editor: refused when it cannot be read, when it is no regular file
// (a folder, a pipe, a socket, a device: never waited on) or when its normalised text
// would pass kMaxDocumentSize.
LoadResult LoadDocument(const std::string& path);

// The message of a failed load: "Can't open NAME", or "NAME", CR LF, "exceeds 32KB".
std::string LoadFailureText(LoadStatus status, const std::string& fileName);

// The name without its directory.
std::string BaseName(const std::string& path);

// The backup name: the extension (from the last dot of the name after its directory, unless
// that dot starts the name) replaced by ".BAK", or ".BAK" appended when there is none.
std::string BackupName(const std::string& name);

// True when the file exists and its owner write bit is clear.
bool IsReadOnly(const std::string& path);

// A save that failed; what() names the file and the problem.
class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The error a failed save shows: "Unable to write to NAME: why", and where the previous
// text is kept when it could not be put back.
std::string SaveFailureText(const safereplace::Failure& failure);

struct SaveOutcome {
    bool backupMissing = false; // Auto Backup is on and no NAME.BAK could be made
};

// Writes text to path exactly as given, through the safe replace. With autoBackup the old
// content ends as NAME.BAK. A file that must keep its identity is rewritten in place, its
// old content kept in keptCopies meanwhile (or in NAME.BAK). Throws SaveError; on failure
// the file (and the backup) is as it was, unless the error names a kept copy.
SaveOutcome SaveDocument(const std::string& path, std::string_view text, bool autoBackup,
                         safereplace::KeptCopies& keptCopies,
                         safereplace::FileLayer& files = safereplace::SystemFiles());

} // namespace quillbox
