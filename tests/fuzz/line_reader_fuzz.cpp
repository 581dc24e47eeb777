// SPDX-License-Identifier: GPL-3.0-or-later
// Sheafer's text reading against a model of the line rules: a line ends at CR LF, a lone
// CR or a lone LF, a Ctrl-Z ends the text, a last line without a line end is a line too.
//
// The input is the file's bytes. It is read from a memory file four ways: through the reader's
// own buffer; through a buffer of one page; through a buffer of a size taken from the input
// (so that lines and CR LF pairs cross from one buffer to the next anywhere); and through a
// pipe. The file read through a buffer must not change, so a memory file that grows after the
// reader opened it ends the reading with FileChanged. Each way the lines of both ReadLine overloads
// equal the model's; CopyLines in chunks of k lines (mixed with single ReadLine calls) writes what
// WriteLine of each line writes; the LineCounter counts the model's lines however the bytes are cut
// into blocks.
#include "dos_services/line_rules.h"
#include "dos_services/text_file.h"
#include "tests/fuzz/fuzz_check.h"

#include <algorithm>
#include <cstdint>
#include <fcntl.h>
#include <limits>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

using fuzzsupport::CrLfText;
using fuzzsupport::Lines;

Lines ModelLines(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\x1a'));
    Lines lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') {
            line += bytes[i];
            continue;
        }
        lines.push_back(line);
        line.clear();
        if (bytes.substr(i, 2) == "\r\n") ++i;
    }
    if (!bytes.empty() && bytes.back() != '\r' && bytes.back() != '\n') lines.push_back(line);
    return lines;
}

// A file descriptor closed when it goes out of scope.
struct Fd {
    int fd;
    explicit Fd(int f) : fd(f) { FUZZ_CHECK(fd >= 0); }
    ~Fd() { ::close(fd); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    std::string Path() const { return "/proc/self/fd/" + std::to_string(fd); }
};

void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        FUZZ_CHECK(n > 0);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::string ReadAll(int fd) {
    std::string bytes;
    char buffer[8192];
    for (off_t at = 0;;) {
        ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        FUZZ_CHECK(n >= 0);
        if (n == 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
}

// Where a reader's bytes come from: the file, or the first part of it when the rest is
// appended after the reader has opened it, or a pipe.
enum class Source { Whole, PageBuffer, SplitBuffer, Grown, Pipe };

// The file the writers write: a real name, since pages are created without following a
// link (a /proc/self/fd name is one).
struct OutFile {
    std::string path = MakePath();
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    ~OutFile() {
        ::close(fd);
        ::unlink(path.c_str());
    }
    std::string Path() const { return path; }
    static std::string MakePath() {
        std::string name = "/tmp/line-reader-fuzz-XXXXXX";
        const int made = ::mkstemp(name.data());
        FUZZ_CHECK(made >= 0);
        ::close(made);
        return name;
    }
};

// The memory files of one input, made once and used by every reader of it.
struct Files {
    Fd whole{::memfd_create("whole", MFD_CLOEXEC)};
    Fd appended{::memfd_create("appended", MFD_CLOEXEC)};
    OutFile out;
};

// Opens a reader on the bytes the source way and gives it to use.
template <typename Use>
void WithReader(Files& files, std::string_view bytes, Source source, std::size_t split, Use use) {
    if (source == Source::Whole) {
        dossvc::TextReader reader(files.whole.Path());
        use(reader);
    } else if (source == Source::PageBuffer) {
        dossvc::TextReader reader(files.whole.Path(), 4096);
        use(reader);
    } else if (source == Source::SplitBuffer) {
        dossvc::TextReader reader(files.whole.Path(), split + 1);
        use(reader);
    } else if (source == Source::Grown) {
        FUZZ_CHECK(::ftruncate(files.appended.fd, 0) == 0);
        FUZZ_CHECK(::lseek(files.appended.fd, 0, SEEK_SET) == 0);
        WriteAll(files.appended.fd, bytes.substr(0, split));
        dossvc::TextReader reader(files.appended.Path());
        WriteAll(files.appended.fd, bytes.substr(split));
        use(reader);
    } else {
        int ends[2];
        FUZZ_CHECK(::pipe(ends) == 0);
        Fd readEnd(ends[0]);
        {
            Fd writeEnd(ends[1]);
            WriteAll(writeEnd.fd, bytes);
        }
        dossvc::TextReader reader(readEnd.fd, readEnd.Path()); // a stream handed over
        use(reader);
    }
}

// The lines through both ReadLine overloads, mixed as the pattern's bits say.
void CheckReadLine(Files& files, std::string_view bytes, Source source, std::size_t split,
                   const Lines& model, unsigned pattern) {
    WithReader(files, bytes, source, split, [&](dossvc::TextReader& reader) {
        std::string line;
        std::string_view view;
        for (std::size_t i = 0; i < model.size(); ++i) {
            FUZZ_CHECK(!reader.AtEnd());
            if (pattern >> (i % 8) & 1)
                FUZZ_CHECK(reader.ReadLine(view) && view == model[i]);
            else
                FUZZ_CHECK(reader.ReadLine(line) && line == model[i]);
        }
        FUZZ_CHECK(reader.AtEnd());
        line = "left over";
        FUZZ_CHECK(!reader.ReadLine(line) && line.empty());
        view = "left over";
        FUZZ_CHECK(!reader.ReadLine(view) && view.empty());
    });
}

// CopyLines of chunk lines at a time; with interleave, one ReadLine after each chunk,
// whose line is written with WriteLine.
void CheckCopyLines(Files& files, std::string_view bytes, Source source, std::size_t split,
                    const Lines& model, std::uint64_t chunk, bool interleave) {
    WithReader(files, bytes, source, split, [&](dossvc::TextReader& reader) {
        dossvc::TextWriter writer(files.out.Path(), dossvc::TextWriter::Mode::Create);
        std::uint64_t total = 0;
        for (;;) {
            std::uint64_t copied = reader.CopyLines(chunk, writer);
            FUZZ_CHECK(copied <= chunk);
            total += copied;
            FUZZ_CHECK(total <= model.size());
            if (copied < chunk) break;
            if (interleave) {
                std::string_view line;
                if (!reader.ReadLine(line)) break;
                FUZZ_CHECK(total < model.size() && line == model[total]);
                writer.WriteLine(line);
                ++total;
            }
        }
        FUZZ_CHECK(total == model.size());
        FUZZ_CHECK(reader.AtEnd());
        writer.Close();
    });
    FUZZ_CHECK(ReadAll(files.out.fd) == CrLfText(model));
}

// A file that grew after the reader opened it: reading it through ends with FileChanged,
// unless nothing was added, the text ended (Ctrl-Z) within the size opened, or it was empty
// when opened (a size of 0 reads as a stream, as the files of /proc do).
void CheckGrown(Files& files, std::string_view bytes, std::size_t split, const Lines& model) {
    bool changed = false;
    std::uint64_t copied = 0;
    WithReader(files, bytes, Source::Grown, split, [&](dossvc::TextReader& reader) {
        dossvc::TextWriter writer(files.out.Path(), dossvc::TextWriter::Mode::Create);
        try {
            copied = reader.CopyLines(std::numeric_limits<std::uint64_t>::max(), writer);
        } catch (const dossvc::FileChanged&) {
            changed = true;
        }
    });
    const bool grown = split > 0 && split < bytes.size() &&
                       bytes.substr(0, split).find('\x1a') == std::string_view::npos;
    FUZZ_CHECK(changed == grown);
    if (!grown) FUZZ_CHECK(copied == model.size());
}

// Feeds the bytes in blocks of the given sizes (cycled; 0 feeds an empty block), checking
// the count against the model's count of the bytes fed so far after some of the blocks
// and after the last.
void CheckCounter(std::string_view bytes, const std::vector<std::size_t>& blockSizes) {
    dossvc::LineCounter counter;
    std::size_t at = 0;
    std::size_t checks = 0;
    for (std::size_t i = 0; at < bytes.size(); ++i) {
        std::size_t n = blockSizes[i % blockSizes.size()];
        counter.Feed(bytes.substr(at, n));
        at += std::min(n, bytes.size() - at);
        // The model's count of a prefix costs the prefix's length: only now and then.
        if (checks < 16 && (i % 7 == 0 || at == bytes.size())) {
            FUZZ_CHECK(counter.Lines() == ModelLines(bytes.substr(0, at)).size());
            ++checks;
        }
    }
    FUZZ_CHECK(counter.Lines() == ModelLines(bytes).size());
    FUZZ_CHECK(counter.TextEnded() == (bytes.find('\x1a') != std::string_view::npos));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes = fuzzsupport::Bytes(data, size);
    const Lines model = ModelLines(bytes);

    // The block sizes and the split come from the input itself, so that the fuzzer
    // steers them too.
    std::vector<std::size_t> fromInput;
    for (std::size_t i = 0; i < bytes.size() && i < 8; ++i)
        fromInput.push_back(static_cast<unsigned char>(bytes[i]) % 70);
    fromInput.push_back(1); // never a cycle of empty blocks only
    std::size_t split = 0;
    for (std::size_t i = 0; i < bytes.size() && i < 2; ++i)
        split = split * 256 + static_cast<unsigned char>(bytes[i]);
    split %= bytes.size() + 1;

    CheckCounter(bytes, {bytes.size() + 1});
    CheckCounter(bytes, {1});
    CheckCounter(bytes, {15, 16, 17, 63, 64, 65, 0});
    CheckCounter(bytes, fromInput);

    // A pipe holds 64 KiB before a write would wait for a reader.
    std::vector<Source> sources = {Source::Whole, Source::PageBuffer, Source::SplitBuffer};
    if (bytes.size() <= 60000) sources.push_back(Source::Pipe);
    Files files;
    WriteAll(files.whole.fd, bytes);
    const std::uint64_t all = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t chunk = 1 + fromInput.front() % 16;
    for (Source source : sources) {
        CheckReadLine(files, bytes, source, split, model, 0x0f);
        CheckReadLine(files, bytes, source, split, model, fromInput.front() * 37u);
        for (std::uint64_t k : {std::uint64_t{1}, chunk, all})
            CheckCopyLines(files, bytes, source, split, model, k, false);
        CheckCopyLines(files, bytes, source, split, model, chunk, true);
    }
    CheckGrown(files, bytes, split, model);
    return 0;
}
