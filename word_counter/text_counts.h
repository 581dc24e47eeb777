// SPDX-License-Identifier: GPL-3.0-or-later
// The counts the word counter shows: lines by the line rules of the console programs
// (dos_services/line_rules.h: CR LF, a lone CR or a lone LF end a line, a last line without
// an end counts, a Ctrl-Z ends the text), words (runs of bytes that are no blank: space,
// tab, CR, LF) and characters (the bytes of the text, line ends included, up to a Ctrl-Z).
#pragma once

#include "dos_services/text_file.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace wordcount {

struct TextCounts {
    std::uint64_t lines = 0;
    std::uint64_t words = 0;
    std::uint64_t characters = 0;

    bool operator==(const TextCounts&) const = default;
};

// Counts a text fed in blocks of any size: a line end or a word split between two blocks
// counts once.
class TextCounter {
public:
    // Counts this block; bytes from a Ctrl-Z on are not part of the text.
    void Feed(std::string_view block);
    TextCounts Counts() const;
    bool TextEnded() const { return textEnded_; }

private:
    std::uint64_t lineEnds_ = 0;
    std::uint64_t words_ = 0;
    std::uint64_t characters_ = 0;
    char last_ = ' '; // the text's last byte so far; a blank before the first
    bool textEnded_ = false;
};

// The counts of the file's text, read through windows that move along it (never the whole
// file at once); "-" is standard input. A failing file operation throws dossvc::FileError.
TextCounts CountFile(const std::string& path);

// The counts of what is left to read.
TextCounts Count(dossvc::RawReader& file);

} // namespace wordcount
