// SPDX-License-Identifier: GPL-3.0-or-later
// What the paint sequence draws on: text at a pixel position (the text's top-left corner)
// in the current text colour, and the program icon.
#pragma once

#include <cstdint>
#include <string>

namespace gaugit {

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void SetTextColor(Rgb colour) = 0;
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    virtual void DrawIcon(int x, int y) = 0;
};

} // namespace gaugit
