// SPDX-License-Identifier: GPL-3.0-or-later
// The console on standard input and output.
//
// On a terminal, keys are read raw (termios, no echo, signals kept so Ctrl+C still ends
// the program) and escape sequences of the cursor and function keys become 0 plus the DOS
// scan code; lines are edited in place (Backspace, Ctrl+U, Ctrl+W). Clearing, cursor moves,
// the bell and the cursor query use the sequences terminfo gives for $TERM, and none where
// it has none. When standard input is not a terminal, keys and
// lines are its bytes, so a run can be scripted. The terminal's mode is restored after
// every read, so nothing is left raw when the program ends in any way.
#pragma once

#include "dos_services/console.h"

#include <deque>
#include <optional>
#include <string>

namespace dossvc {

inline constexpr std::string_view kStandardOutput = "standard output";

class TerminalConsole : public Console {
public:
    TerminalConsole(int inputFd = 0, int outputFd = 1, int errorFd = 2);
    ~TerminalConsole() override { FlushQuietly(); }
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    void WriteText(std::string_view text) override;
    void WriteLine(std::string_view text = {}) override;
    void WriteError(std::string_view line) override;
    std::optional<int> GetKey() override;
    std::optional<std::string> ReadLine(std::size_t maxLength) override;
    void ClearScreen() override;
    CursorPos CursorPosition() override;
    void PlaceCursor(int column, int row) override;
    void Tone() override;
    bool OutputIsTerminal() const override { return outputIsTerminal_; }
    bool InputIsTerminal() const override { return inputIsTerminal_; }

    // Sends buffered output now (done before every read). A failed write to standard
    // output throws FileError ("writing standard output") with its errno.
    void Flush();

private:
    // The terminal's own sequences, from terminfo for $TERM; empty where it has none.
    struct Sequences {
        std::string clear;          // clear
        std::string clearToEnd;     // el
        std::string moveTo;         // cup
        std::string beep;           // bel
        std::string askPosition;    // u7
        std::string positionAnswer; // u6
    };
    const Sequences& TerminalSequences();
    void Show(std::string_view text);
    void FlushQuietly();
    // After a stop and a continue, the prompt and the answer so far are drawn again.
    void RedrawRowIfContinued();
    std::optional<int> ReadByte(int timeoutTenths); // timeoutTenths < 0: wait
    std::optional<int> ReadTerminalKey();
    std::optional<int> ReadPipedByte();
    void WriteAll(int fd, std::string_view bytes);

    int inputFd_;
    int outputFd_;
    int errorFd_;
    bool inputIsTerminal_;
    bool outputIsTerminal_;
    std::string pending_;       // output not yet written
    std::string row_;           // the text shown on the cursor's row: a prompt, an answer
    std::deque<int> keysAhead_; // scan codes and bytes read ahead
    std::string inBuffer_;      // piped bytes read ahead
    std::size_t inPos_ = 0;
    bool inputEnded_ = false;
    bool skipLfAfterCr_ = false;
    std::optional<Sequences> sequences_; // read when first needed
};

} // namespace dossvc
