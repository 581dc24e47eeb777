// SPDX-License-Identifier: GPL-3.0-or-later
// Text and raw files of the DOS programs. Every failing operation throws FileError
// (errno, the action, the path).
#pragma once

#include "dos_services/file_bytes.h"
#include "dos_services/interrupts.h"
#include "dos_services/line_rules.h"
#include "safe_replace/replace.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace dossvc {

class TextWriter;

// Reads lines by the line rules; a file that can be mapped is read without a copy, through
// a window of windowBytes that moves along it. CopyLines holds no more than a window
// whatever the line length; ReadLine carries a longer line whole in a string of its own.
// A file that changes while it is read ends the reading with FileChanged (file_bytes.h).
class TextReader {
public:
    // A regular file (a folder fails at its first read); a pipe, socket or device named
    // is refused with EINVAL without waiting for it.
    explicit TextReader(std::string path, std::size_t windowBytes = FileBytes::kWindowBytes);
    // Reads a descriptor that stays its owner's (a stream handed over), named name in errors.
    TextReader(int fd, std::string name);
    ~TextReader();
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    // The next line without its line end; false at the end of the text (the end of the
    // file or a Ctrl-Z), leaving line empty.
    bool ReadLine(std::string& line);
    // The same without a copy: the view holds until the next call.
    bool ReadLine(std::string_view& line);
    // Reads up to count lines into out as ReadLine and WriteLine would, one after the
    // other; a run of lines that already end with CR LF goes out as it stands, in large
    // writes. Gives the count copied: fewer only at the end of the text.
    std::uint64_t CopyLines(std::uint64_t count, TextWriter& out);
    // Whether no line is left.
    bool AtEnd();
    void Close();
    const std::string& Path() const { return path_; }
    // The file as it was opened (none when it is no regular file).
    const std::optional<FileStamp>& Stamp() const { return bytes_.Stamp(); }
    // Throws FileChanged unless the file is still as it was opened.
    void CheckUnchanged() const { bytes_.CheckUnchanged(); }

private:
    bool Fill(); // false at the end of the file
    std::uint64_t CopyLinesOf(std::uint64_t count, TextWriter& out);
    // Takes the line at hand (not at the end) as its parts within each window:
    // part(bytes, last), the last part (maybe empty) once the line's end is reached.
    template <class Part> void TakeLine(Part&& part);

    std::string path_;
    int fd_ = -1;
    bool owned_ = true;
    FileBytes bytes_;
    std::string_view window_; // the bytes at hand: the whole mapping, or a buffer's worth
    std::size_t pos_ = 0;
    bool fileEnded_ = false;
    bool textEnded_ = false;
    bool skipLf_ = false;  // the last line ended with a CR that may be followed by LF
    std::string longLine_; // a line that runs past the end of the buffer
};

// Writes lines, each followed by CR LF, through a large buffer.
class TextWriter {
public:
    // Create makes a new regular file or empties one: a name that is a symbolic link is
    // refused (ELOOP), and so is a pipe, socket or device (EINVAL), without waiting on it.
    enum class Mode { Create, Append };
    TextWriter(std::string path, Mode mode);
    ~TextWriter(); // closes without reporting; call Close to learn of a failure
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    void WriteLine(std::string_view line);
    // Bytes of a line that WriteLine ends later.
    void WritePart(std::string_view bytes);
    // Lines that already end with CR LF, written as they stand (large runs at once).
    void WriteEndedLines(std::string_view lines);
    void Close();
    const std::string& Path() const { return path_; }

protected:
    TextWriter() = default;
    void Open(std::string path, int flags, unsigned mode);
    // Writes to a descriptor opened elsewhere, which stays open for its owner.
    void Borrow(std::string path, int fd);
    void Flush();

private:
    void FlushBuffer();
    void WriteAll(std::string_view bytes);

    std::string path_;
    int fd_ = -1;
    bool owned_ = true;
    std::string buffer_;
};

// A text file that replaces target only when it is complete, through the safe replace:
// a read-only target, a device or a pipe is refused; links, owner and permissions are
// kept. Without Commit the target stays as it was; an interrupt removes the temporary
// file, and the commit itself finishes before an interrupt is taken. Failures throw
// FileError naming the target.
class ReplacementTextFile : public TextWriter {
public:
    explicit ReplacementTextFile(const std::string& target);

    void Commit();

private:
    std::string target_;
    // Declared first, gone last: the temporary file is removed while still registered.
    std::optional<RemovedOnInterrupt> temporaryOnInterrupt_;
    std::optional<safereplace::Replacement> replacement_;
};

// Whether a run killed while it rewrote target in place had left it cut, so that its old
// text was put back now (the old text of a rewrite that had ended whole is let go without
// a word). Throws FileError naming the kept old text when it cannot go back. The join
// calls it before anything else.
bool PutBackInterruptedRewrite(const std::string& target);

// Raw reading in blocks; a file that can be mapped is read without a copy. A file that
// changes while it is read ends the reading with FileChanged.
class RawReader {
public:
    // As TextReader's: a pipe, socket or device named is refused with EINVAL.
    explicit RawReader(std::string path);
    // Reads a descriptor that stays its owner's (standard input), named name in errors.
    RawReader(int fd, std::string name);
    ~RawReader();
    RawReader(const RawReader&) = delete;
    RawReader& operator=(const RawReader&) = delete;

    // Reads up to n bytes (fewer only at the end of the file); gives the count read.
    std::size_t Read(char* buffer, std::size_t n);
    // The next bytes without a copy, at most n: fewer where a mapping or buffer ends
    // (call again for more); empty only at the end. The view holds until the next read.
    std::string_view ReadView(std::size_t n) { return bytes_.Next(n); }
    void Close();
    const std::optional<FileStamp>& Stamp() const { return bytes_.Stamp(); }
    void CheckUnchanged() const { bytes_.CheckUnchanged(); }

private:
    std::string path_;
    int fd_ = -1;
    bool owned_ = true;
    FileBytes bytes_;
};

} // namespace dossvc
