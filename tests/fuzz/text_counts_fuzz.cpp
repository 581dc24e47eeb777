// SPDX-License-Identifier: GPL-3.0-or-later
// The word counter's counts against a model of its rules: lines end at CR LF, a lone CR or
// a lone LF, a last line without an end counts; words are runs of bytes other than space,
// tab, CR and LF; characters are the bytes; a Ctrl-Z ends the text.
//
// The input is the file's bytes, counted whole, fed in blocks whose sizes come from the
// input itself (so that line ends and words fall across blocks), and read from a memory
// file as tl reads it.
#include "tests/fuzz/fuzz_check.h"
#include "tests/word_counter/counting_model.h"
#include "word_counter/text_counts.h"

#include <sys/mman.h>
#include <unistd.h>

namespace {

using wordcount::TextCounter;
using wordcount::TextCounts;
using wordcount::testing::CountByRules;

TextCounts FromMemoryFile(std::string_view bytes) {
    const int fd = ::memfd_create("text", MFD_CLOEXEC);
    FUZZ_CHECK(fd >= 0);
    for (std::string_view rest = bytes; !rest.empty();) {
        const ssize_t n = ::write(fd, rest.data(), rest.size());
        FUZZ_CHECK(n > 0);
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    const TextCounts counts = wordcount::CountFile("/proc/self/fd/" + std::to_string(fd));
    ::close(fd);
    return counts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzzsupport::Bytes(data, size);
    const TextCounts model = CountByRules(bytes);

    TextCounter whole;
    whole.Feed(bytes);
    FUZZ_CHECK(whole.Counts() == model);
    FUZZ_CHECK(whole.TextEnded() == (bytes.find('\x1a') != std::string_view::npos));

    std::vector<std::size_t> blockSizes;
    for (std::size_t i = 0; i < bytes.size() && i < 8; ++i)
        blockSizes.push_back(static_cast<unsigned char>(bytes[i]) % 70);
    blockSizes.push_back(1); // never a cycle of empty blocks only
    TextCounter inBlocks;
    for (std::size_t at = 0, i = 0; at < bytes.size(); ++i) {
        const std::size_t n = std::min(blockSizes[i % blockSizes.size()], bytes.size() - at);
        inBlocks.Feed(bytes.substr(at, n));
        at += n;
    }
    FUZZ_CHECK(inBlocks.Counts() == model);

    FUZZ_CHECK(FromMemoryFile(bytes) == model);
    return 0;
}
