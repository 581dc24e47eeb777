// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/memory_console.h"

namespace dossvc {

// Plays a scripted input back through one shared read position and collects output and errors in
// two separate strings. Because GetKey and ReadLine advance the same position, a test can mix
// them, and AddInput can still extend a script that has run out.
MemoryConsole::MemoryConsole(std::string input) : input_(std::move(input)) {}

void MemoryConsole::AddInput(std::string_view bytes) {
    input_.append(bytes);
}

std::vector<std::string> MemoryConsole::OutputLines() const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < output_.size()) {
        std::size_t end = output_.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(output_.substr(start));
            break;
        }
        // "a\n\nb" gives "a", "" and "b"; a final "\n" adds no empty row.
        lines.push_back(output_.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

void MemoryConsole::WriteText(std::string_view text) {
    output_.append(text);
}

void MemoryConsole::WriteLine(std::string_view text) {
    output_.append(text);
    output_.push_back('\n');
}

void MemoryConsole::WriteError(std::string_view line) {
    errors_.append(line);
    errors_.push_back('\n');
}

std::optional<int> MemoryConsole::GetKey() {
    if (inputPos_ >= input_.size()) return std::nullopt;
    // Going through unsigned char keeps byte 0xE9 as 233, not a negative number.
    return static_cast<unsigned char>(input_[inputPos_++]);
}

std::optional<std::string> MemoryConsole::ReadLine(std::size_t maxLength) {
    if (inputPos_ >= input_.size()) return std::nullopt;
    std::string line;
    while (inputPos_ < input_.size()) {
        char c = input_[inputPos_++];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && inputPos_ < input_.size() && input_[inputPos_] == '\n') ++inputPos_;
            break;
        }
        // Bytes past maxLength are consumed but dropped, so they cannot turn up in the next read.
        if (line.size() < maxLength) line.push_back(c);
    }
    WriteLine(line); // the echo and the Enter
    return line;
}

void MemoryConsole::ClearScreen() {
    ++clearCount_;
    cursor_ = {};
}

void MemoryConsole::PlaceCursor(int column, int row) {
    cursor_ = {column, row};
}

} // namespace dossvc
