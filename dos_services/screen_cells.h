// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 80 x 25 text screen as a model of cells: one character and one attribute each.
// Programs write cells; a display (ncurses on a terminal, nothing in tests) shows them.

#include "dos_services/console.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dossvc {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCellCount = kScreenColumns * kScreenRows;

// A wide character takes two columns: its own cell, then a cell holding this marker.
// It lies outside Unicode, so no decoded text ever contains it.
inline constexpr char32_t kWideTail = 0x110000;

// Attribute of a blank screen: light grey on black.
inline constexpr std::uint8_t kPlainAttr = 0x07;

struct Cell {
    char32_t ch = U' ';
    std::uint8_t attr = kPlainAttr;
    bool operator==(const Cell&) const = default;
};

// One whole screen of cells, row after row.
class ScreenImage {
public:
    ScreenImage() = default;

    Cell& at(int column, int row) { return cells_[Index(column, row)]; }
    const Cell& at(int column, int row) const { return cells_[Index(column, row)]; }

    // Writes text (one element a column, at most 79) from (column, row) onward in
    // reading order: past column 80 it goes on at column 1 of the next row; nothing is
    // written past row 25, column 80.
    void Put(std::u32string_view text, int column, int row, std::uint8_t attr);

    // The characters of columns from..to of a row, wide tails left out, as UTF-8.
    std::string RowText(int row, int from = 1, int to = kScreenColumns) const;

    bool operator==(const ScreenImage&) const = default;

private:
    static int Index(int column, int row) { return (row - 1) * kScreenColumns + (column - 1); }
    std::array<Cell, kScreenCellCount> cells_{};
};

// The live screen: its cells, the cursor, and whether the display shows colours.
// A display without colours plays the part of the monochrome adapter (video mode 7).
struct ScreenCells {
    ScreenImage image;
    CursorPos cursor;
    bool monochrome = false;
};

// Shows the live screen on a real device.
class ScreenDisplay {
public:
    virtual ~ScreenDisplay() = default;
    // Brings the device up to date with the cells and the cursor.
    virtual void Show(const ScreenCells& screen) = 0;
    // Gives the device back as it was before the program drew on it.
    virtual void Close() = 0;
};

// Columns a character takes on a terminal: 2 for East Asian wide and full-width
// characters, 0 for combining marks and other zero-width characters, 1 otherwise.
int CharColumns(char32_t ch);

// True for characters that must never reach a terminal as they are: C0 and C1 control
// codes, DEL, and the invisible format characters that reorder or hide text.
bool IsUnsafeChar(char32_t ch);

// Turns UTF-8 text (a file name, a path) into screen columns that are safe to show:
// control codes, invalid bytes and zero-width characters become "?", and every wide
// character is followed by its kWideTail column.
std::u32string ScreenText(std::string_view utf8);

// Screen columns back to UTF-8, wide tails left out.
std::string Utf8Text(std::u32string_view columns);

// Appends the UTF-8 form of one character.
void AppendUtf8(std::string& out, char32_t ch);

} // namespace dossvc
