// SPDX-License-Identifier: GPL-3.0-or-later
// The choice of a document's display and the conversions between Windows-1252 and UTF-8,
// against a plain model of UTF-8: bytes are valid when they split into sequences, each
// led by a byte that gives its length and followed by that many continuation bytes, whose
// value is a character (no surrogate, at most U+10FFFF) written in its shortest form.
// Every byte string survives Windows-1252 to UTF-8 and back, and what that gives is valid.
#include "editor/core/text_encoding.h"
#include "tests/fuzz/fuzz_check.h"

#include <string>

namespace {

std::size_t LengthFromLead(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

// The characters of valid UTF-8, counted; -1 when the bytes are not valid.
long ModelCharacters(std::string_view bytes) {
    long count = 0;
    for (std::size_t i = 0; i < bytes.size(); ++count) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = LengthFromLead(lead);
        if (length == 0 || bytes.size() - i < length) return -1;
        char32_t ch = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return -1;
            ch = (ch << 6) | (next & 0x3F);
        }
        const bool character = ch <= 0x10FFFF && (ch < 0xD800 || ch > 0xDFFF);
        if (!character || quillbox::Utf8Bytes(ch) != bytes.substr(i, length)) return -1;
        i += length;
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzzsupport::Bytes(data, size);
    const long characters = ModelCharacters(bytes);
    FUZZ_CHECK(quillbox::IsValidUtf8(bytes) == (characters >= 0));
    FUZZ_CHECK((quillbox::DisplayEncodingOf(bytes) == quillbox::DisplayEncoding::Utf8) ==
               (characters >= 0));

    const std::string utf8 = quillbox::Windows1252ToUtf8(bytes);
    FUZZ_CHECK(ModelCharacters(utf8) == static_cast<long>(bytes.size()));
    FUZZ_CHECK(quillbox::Utf8ToWindows1252(utf8) == bytes);

    // One byte for each character of valid UTF-8, one for each byte of anything else.
    const std::string back = quillbox::Utf8ToWindows1252(bytes);
    if (characters >= 0) FUZZ_CHECK(static_cast<long>(back.size()) == characters);
    FUZZ_CHECK(back.size() <= bytes.size());
    return 0;
}
