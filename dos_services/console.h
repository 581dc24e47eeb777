// SPDX-License-Identifier: GPL-3.0-or-later
// The console of the DOS programs: text output, single keys and typed lines.
//
// Keys are characters 0-255; an extended key (arrows, function keys) is reported as 0
// and its DOS scan code comes at the next GetKey. When input ends (standard input that is
// not a terminal has no more bytes) GetKey and ReadLine give no value; the helpers below
// apply the end-of-input rules every program shares.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dossvc {

struct CursorPos {
    int column = 1; // from 1
    int row = 1;    // from 1
};

class Console {
public:
    virtual ~Console() = default;

    // Text at the cursor; visible before the next input.
    virtual void WriteText(std::string_view text) = 0;
    // The text, then the start of the next row.
    virtual void WriteLine(std::string_view text = {}) = 0;
    // A failure report; goes to the error stream where there is one.
    virtual void WriteError(std::string_view line) = 0;

    // One key, not echoed; no value at the end of input.
    virtual std::optional<int> GetKey() = 0;
    // A typed line, echoed, Backspace edits, Enter ends it; characters past maxLength
    // are dropped. No value when input ended before any character of the line.
    virtual std::optional<std::string> ReadLine(std::size_t maxLength) = 0;

    virtual void ClearScreen() = 0;
    virtual CursorPos CursorPosition() = 0;
    virtual void PlaceCursor(int column, int row) = 0;
    // The short beep (440 Hz, 20 ms on the original hardware).
    virtual void Tone() = 0;

    // Whether output goes to a terminal (progress may then be rewritten in place).
    virtual bool OutputIsTerminal() const = 0;
    // Whether keys come from a terminal rather than from piped bytes.
    virtual bool InputIsTerminal() const = 0;
};

// A file name as it may be shown: every control byte (below 32, and 127) as "?", so that
// a name cannot drive the terminal (a title sequence, a cursor move).
std::string Printable(std::string_view name);

// The line editing of a typed answer, as the terminal's own: Backspace (8, 127) erases a
// character, Ctrl+U (21) the whole line, Ctrl+W (23) the word before the cursor with the
// blanks after it. Gives how many characters key erased from the end of line (the echo
// takes that many back); no value for a key that is no editing key.
std::optional<std::size_t> EraseForKey(std::string& line, int key);

// Written when input ends while a program waits for one particular answer.
inline constexpr std::string_view kInputEndedMessage = "Input ended before an answer was given.";

// "Press any key" wait: returns on a key (reading the scan code of an extended key too)
// and also when input has ended.
void WaitForAnyKey(Console& console);

// The closing wait of the word counter and the console-window starter: an empty line,
// kPressAnyKey, the wait, and the end of that row.
inline constexpr std::string_view kPressAnyKey = "Press any key...";
void CloseAfterAnyKey(Console& console);

// A key that must be answered: at the end of input writes kInputEndedMessage and stops
// the program with exit code 1 (StopProgram).
int GetAnswerKey(Console& console);

// A line that must be answered, with the same end-of-input rule.
std::string ReadAnswerLine(Console& console, std::size_t maxLength);

} // namespace dossvc
