// SPDX-License-Identifier: GPL-3.0-or-later
// The line rules of the text files of the DOS programs.
//
// A line ends at CR LF, a lone CR or a lone LF; a Ctrl-Z (1Ah) ends the text; a last
// line without a line end is a line too. Lines are carried whole, of any length.
// Every line written is followed by CR LF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dossvc {

inline constexpr char kCR = '\r';
inline constexpr char kLF = '\n';
inline constexpr char kCtrlZ = '\x1a';
inline constexpr std::string_view kLineEnd = "\r\n";

// Counts lines over a text fed in blocks of any size, with the same rules as TextReader
// (a CR LF split between two blocks counts once).
class LineCounter {
public:
    // Counts the lines ended in this block; bytes after a Ctrl-Z are ignored.
    void Feed(std::string_view block);
    // The count so far, with a last line that has no line end.
    std::uint64_t Lines() const { return ended_ + (openLine_ ? 1 : 0); }
    bool TextEnded() const { return textEnded_; }

private:
    std::uint64_t ended_ = 0;
    bool lastWasCR_ = false;
    bool openLine_ = false; // bytes seen since the last line end
    bool textEnded_ = false;
};

} // namespace dossvc
