// SPDX-License-Identifier: GPL-3.0-or-later
// A console for tests: keys and lines come from a script, output is captured.
//
// Keys and lines share one input script of bytes, as piped standard input does: GetKey
// takes one byte, ReadLine takes bytes up to a CR or LF (a CR LF counts once). Extended
// keys are scripted as the byte 0 followed by the scan code.
#pragma once

#include "dos_services/console.h"

#include <string>
#include <vector>

namespace dossvc {

class MemoryConsole : public Console {
public:
    explicit MemoryConsole(std::string input = {});

    // Appends bytes to the input script.
    void AddInput(std::string_view bytes);

    // Everything written with WriteText/WriteLine (lines end with "\n"), with typed lines
    // echoed as a terminal shows them.
    const std::string& Output() const { return output_; }
    // The written text split into rows ("\n" separated; a last partial row included).
    std::vector<std::string> OutputLines() const;
    // Every WriteError line, each ended by "\n".
    const std::string& Errors() const { return errors_; }

    int ClearCount() const { return clearCount_; }
    int ToneCount() const { return toneCount_; }
    std::size_t InputLeft() const { return input_.size() - inputPos_; }

    void SetOutputIsTerminal(bool on) { outputIsTerminal_ = on; }
    void SetInputIsTerminal(bool on) { inputIsTerminal_ = on; }

    void WriteText(std::string_view text) override;
    void WriteLine(std::string_view text = {}) override;
    void WriteError(std::string_view line) override;
    std::optional<int> GetKey() override;
    std::optional<std::string> ReadLine(std::size_t maxLength) override;
    void ClearScreen() override;
    CursorPos CursorPosition() override { return cursor_; }
    void PlaceCursor(int column, int row) override;
    void Tone() override { ++toneCount_; }
    bool OutputIsTerminal() const override { return outputIsTerminal_; }
    bool InputIsTerminal() const override { return inputIsTerminal_; }

private:
    std::string input_;
    std::size_t inputPos_ = 0;
    std::string output_;
    std::string errors_;
    CursorPos cursor_;
    int clearCount_ = 0;
    int toneCount_ = 0;
    bool outputIsTerminal_ = false;
    bool inputIsTerminal_ = false;
};

} // namespace dossvc
