// SPDX-License-Identifier: GPL-3.0-or-later
// Initialization ("profile") files with the semantics of the Windows profile routines:
// section and key names match without regard to case, the first of duplicate sections
// or keys wins, a written key replaces its value where it stands or goes at the end of
// its section, a new section goes at the end, nothing is deleted, and lines the program
// does not know survive a write untouched. Unlike Windows, a value is kept exactly as
// written (everything after the first "=").
#pragma once

#include "safe_replace/file_layer.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace winsvc {

// The message of a file that cannot be written: "Unable to write to <path>".
std::string UnableToWriteText(const std::string& path);

// Raised when the file cannot be replaced; the message is UnableToWriteText(path).
class ProfileWriteError : public std::runtime_error {
public:
    explicit ProfileWriteError(const std::string& path);
};

// A profile file past this size is not read (held whole, and split, it would cost many
// times its size) and never written over: it is the user's to look at.
inline constexpr std::uint64_t kProfileSizeLimit = 1 << 20;

// The message of a file past the limit: "<path> is larger than 1 MiB: ...".
std::string TooLargeText(const std::string& path);

class ProfileFile {
public:
    // Reads the file if it exists; a missing or unreadable file reads as empty, and so does
    // one past kProfileSizeLimit, which is never saved over. CR LF, CR-only and LF-only
    // line ends all read.
    explicit ProfileFile(std::string path);
    // A profile read from bytes already at hand, to be saved to path.
    ProfileFile(std::string path, std::string_view text);

    const std::string& Path() const { return path_; }

    // The key's value, or the default when the section or key is missing, cut to
    // maxLength characters.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue,
                           std::size_t maxLength = std::string::npos) const;

    // Changes the value in memory only; Save writes the file. An existing key keeps its
    // line (and the spelling of its name); a new key goes after the last line of its
    // section that is not blank. A value ends at its first line break, which would
    // otherwise start a new line (perhaps a key) in the file.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);

    // Replaces the file atomically through the safe replace (never in place): a crash or
    // a full disk never leaves half a file. Throws ProfileWriteError. False, with nothing
    // written, when the file was past the limit when it was read.
    bool Save(safereplace::FileLayer& files = safereplace::SystemFiles()) const;

    // The bytes Save writes: every line followed by CR LF.
    std::string Text() const;

private:
    friend struct ProfileRead;
    std::string path_;
    std::vector<std::string> lines_; // the file's lines without their line ends
    bool tooLarge_ = false;          // the file was past the limit: it stays as it is
};

// What reading a profile file gave: the profile (empty for a refused file), and for a file
// past the limit the refusal's message, TooLargeText(path). A refused file is left as it
// is: the caller uses its defaults, and the profile's Save never writes it over.
struct ProfileRead {
    explicit ProfileRead(std::string path);
    ProfileFile profile;
    std::optional<std::string> refusal;
};

} // namespace winsvc
