// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's document loader against a plain model: every lone CR and every lone LF
// becomes CR LF, every other byte is kept, and a file is refused as too large when its
// bytes or its normalised text pass kMaxDocumentSize, with no text.
//
// The input is decoded as it is. When its first byte is 80h or more, it is decoded once
// more behind a run of filler bytes that brings it near the size limit (the first byte
// picks how near), so that its line ends decide a load at the edge. Loading the same
// bytes from a file gives the same.
#include "editor/document/document_file.h"
#include "tests/fuzz/fuzz_check.h"

#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

using quillbox::kMaxDocumentSize;
using quillbox::LoadStatus;

// Each kind of line end in turn: CR LF to LF, then lone CR to LF, then every LF to CR LF.
std::string ModelNormalised(std::string_view raw) {
    std::string lf;
    lf.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') {
            lf += '\n';
            ++i;
        } else {
            lf += raw[i] == '\r' ? '\n' : raw[i];
        }
    }
    std::string crlf;
    crlf.reserve(2 * lf.size());
    for (char c : lf) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return crlf;
}

bool EveryLineEndIsCrLf(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
    }
    return true;
}

// The loader reading the bytes from a file of its own (a memory file, by its /proc name).
quillbox::LoadResult LoadFromFile(std::string_view raw) {
    int fd = ::memfd_create("document", MFD_CLOEXEC);
    FUZZ_CHECK(fd >= 0);
    FUZZ_CHECK(::write(fd, raw.data(), raw.size()) == static_cast<ssize_t>(raw.size()));
    quillbox::LoadResult result = quillbox::LoadDocument("/proc/self/fd/" + std::to_string(fd));
    ::close(fd);
    return result;
}

void CheckDecode(std::string_view raw) {
    const std::string model = ModelNormalised(raw);
    const quillbox::LoadResult result = quillbox::DecodeDocument(raw);
    if (raw.size() > kMaxDocumentSize || model.size() > kMaxDocumentSize) {
        FUZZ_CHECK(result.status == LoadStatus::TooLarge);
        FUZZ_CHECK(result.text.empty());
    } else {
        FUZZ_CHECK(result.status == LoadStatus::Loaded);
        FUZZ_CHECK(result.text == model);
    }
    FUZZ_CHECK(quillbox::NormaliseLineEnds(raw) == model);
    FUZZ_CHECK(EveryLineEndIsCrLf(model));
    FUZZ_CHECK(quillbox::NormaliseLineEnds(model) == model);

    const quillbox::LoadResult fromFile = LoadFromFile(raw);
    FUZZ_CHECK(fromFile.status == result.status && fromFile.text == result.text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view raw = fuzzsupport::Bytes(data, size);
    CheckDecode(raw);
    // A text near the limit costs far more to check than a short one: only when asked for.
    const auto first = raw.empty() ? 0u : static_cast<unsigned char>(raw[0]);
    if (first < 0x80) return 0;

    // The input ends a text whose size is within 64 bytes either side of the limit, so
    // that a lone line end near the end (two bytes once normalised) may tip it over.
    const std::size_t target = kMaxDocumentSize - 64 + (first - 0x80);
    std::string nearLimit(target > raw.size() ? target - raw.size() : 0, 'x');
    nearLimit += raw;
    CheckDecode(nearLimit);
    return 0;
}
