// SPDX-License-Identifier: GPL-3.0-or-later
#include "word_counter/text_counts.h"

#include "dos_services/byte_scan.h"
#include "dos_services/command_line.h"
#include "dos_services/line_rules.h"
#include "dos_services/text_file.h"
#include "word_counter/tl_texts.h"

#include <unistd.h>

namespace wordcount {

// Counts a text in one forward pass, carrying the totals and the last byte from block to block. A
// path becomes a raw reader, whose views feed the counter until one comes back empty or a Ctrl-Z
// is met. Only then are the totals turned into the final counts.
void TextCounter::Feed(std::string_view block) {
    if (textEnded_ || block.empty()) return;
    if (const std::size_t z = block.find(dossvc::kCtrlZ); z != std::string_view::npos) {
        block = block.substr(0, z);
        textEnded_ = true;
    }
    // A Ctrl-Z at the front leaves nothing, and back() needs at least one byte.
    if (block.empty()) return;
    const dossvc::LineAndWordCounts counts =
        dossvc::CountLinesAndWords(block.data(), block.data() + block.size(), last_);
    lineEnds_ += counts.lineEnds;
    words_ += counts.wordStarts;
    characters_ += block.size();
    last_ = block.back();
}

TextCounts TextCounter::Counts() const {
    // "a" gives 0 line ends plus 1 open line; "a\n" gives 1 plus 0; an empty text has no lines.
    const bool openLine = characters_ > 0 && last_ != dossvc::kCR && last_ != dossvc::kLF;
    return {lineEnds_ + (openLine ? 1 : 0), words_, characters_};
}

TextCounts CountFile(const std::string& path) {
    if (path == dossvc::kStandardInput) {
        dossvc::RawReader input(STDIN_FILENO, std::string(kStandardInputName));
        return Count(input);
    }
    dossvc::RawReader file(path);
    return Count(file);
}

TextCounts Count(dossvc::RawReader& file) {
    TextCounter counter;
    // The end is tested before reading, so nothing more is asked of the input after a Ctrl-Z.
    for (std::string_view part;
         !counter.TextEnded() && !(part = file.ReadView(dossvc::FileBytes::kWindowBytes)).empty();)
        counter.Feed(part);
    file.Close();
    return counter.Counts();
}

} // namespace wordcount
