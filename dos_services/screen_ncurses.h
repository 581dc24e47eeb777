// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shows the 80 x 25 cell model on the terminal with ncurses (wide characters), in the
// terminal's alternate screen. Colours come from the attribute byte: low nibble the
// foreground (bit 3 bright), bits 4-6 the background; attribute 07h is the terminal's own
// colours. A terminal without colours shows a background as reverse video and a bright
// foreground as bold, as a monochrome adapter does.
//
// Every way out gives the terminal back: Close, the destructor (also while an exception
// unwinds), and an interrupt: while the screen is open its async-signal-safe restore is
// the terminal restore in force (interrupts.h), which the run's interrupt handling calls
// before the signal ends the program. Open the screen inside RunDosProgram.
//
// A resize (SIGWINCH) draws the screen again, and so does a continue after Ctrl+Z or a
// stop from outside (SIGCONT). A terminal made smaller than 80 x 25 shows the size
// message in place of the screen until it is large enough again; keys typed meanwhile
// are dropped, since what they would act on cannot be seen.

#include "dos_services/screen_cells.h"

#include <memory>
#include <optional>
#include <string>

namespace dossvc {

class NcursesScreen : public ScreenDisplay {
public:
    // Takes over the terminal on standard output. Gives none and a one-line reason in
    // error, with nothing drawn, when the terminal is smaller than 80 x 25 or cannot
    // position the cursor.
    static std::unique_ptr<NcursesScreen> Open(std::string& error);

    ~NcursesScreen() override;
    NcursesScreen(const NcursesScreen&) = delete;
    NcursesScreen& operator=(const NcursesScreen&) = delete;

    bool HasColours() const { return hasColours_; }

    // Keys typed on the terminal while the screen is shown, as GetKey gives them: a
    // character, or 0 and then the DOS scan code of a cursor or function key. No value
    // when the terminal's input has ended.
    std::optional<int> GetKey();
    // The terminal's bell.
    void Beep();

    void Show(const ScreenCells& screen) override;
    void Close() override;

private:
    NcursesScreen() = default;
    short PairFor(int foreground, int background);
    bool Fits() const;
    // Draws the cells and the cursor, starting at the terminal's top left.
    void Draw(const ScreenCells& screen);
    // After a resize or a continue: the last cells shown, or the size message.
    void Redraw();

    struct Terminal;
    std::unique_ptr<Terminal> terminal_;
    bool hasColours_ = false;
    bool manyColours_ = false; // 16 colours or more: bright colours of their own
    bool unicode_ = false;     // the locale can show characters beyond ASCII
    bool open_ = false;
    short pairs_[16][8] = {};
    short nextPair_ = 1;
    int pendingScanCode_ = -1;
    ScreenCells shown_; // what Show was last given, for a redraw
};

// The console of a program that owns the terminal through NcursesScreen: keys and the
// bell go through the screen (so one owner sets the terminal's mode and handles its
// signals); text output goes to the error stream, since the screen shows only cells.
class NcursesConsole : public Console {
public:
    explicit NcursesConsole(NcursesScreen& screen) : screen_(screen) {}

    void WriteText(std::string_view text) override;
    void WriteLine(std::string_view text = {}) override;
    void WriteError(std::string_view line) override;
    std::optional<int> GetKey() override { return screen_.GetKey(); }
    std::optional<std::string> ReadLine(std::size_t maxLength) override;
    void ClearScreen() override {}
    CursorPos CursorPosition() override { return cursor_; }
    void PlaceCursor(int column, int row) override { cursor_ = {column, row}; }
    void Tone() override { screen_.Beep(); }
    bool OutputIsTerminal() const override { return true; }
    bool InputIsTerminal() const override { return true; }

private:
    NcursesScreen& screen_;
    CursorPos cursor_;
};

// The one-line reason for a terminal that is too small, e.g. "The terminal is 60 x 20
// characters; 80 x 25 are needed."
std::string TooSmallMessage(int columns, int rows);

} // namespace dossvc
