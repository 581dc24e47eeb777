// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/markup_colours.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quillbox {

namespace {

// The hues, as they read on a white background.
constexpr std::array<Rgb, kMarkupClasses> kHues = {{
    {0x00, 0x00, 0x00}, // text: the text's own colour
    {0x1A, 0x3F, 0xBF}, // tag: blue
    {0xA0, 0x52, 0x2D}, // attribute: sienna
    {0x1D, 0x7A, 0x1D}, // value: green
    {0x8E, 0x24, 0xAA}, // reference: purple
    {0x5F, 0x7A, 0x5F}, // comment: grey green
    {0x1A, 0x3F, 0xBF}, // control word: blue
    {0xB3, 0x26, 0x1E}, // brace: red
    {0x8A, 0x6D, 0x00}, // hidden text: dark gold
    {0xC2, 0x18, 0x5B}, // footnote mark: magenta
}};

constexpr double kEnoughContrast = 4.5;

double Linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Rgb c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

// a moved toward b by the fraction `part`.
Rgb Mix(Rgb a, Rgb b, double part) {
    const auto channel = [part](std::uint8_t from, std::uint8_t to) {
        return static_cast<std::uint8_t>(std::lround(from + (to - from) * part));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

} // namespace

double ContrastRatio(Rgb a, Rgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb MarkupColour(MarkupClass markup, Rgb background, Rgb text, bool enabled) {
    if (markup == MarkupClass::Text) return text;
    Rgb hue = kHues[static_cast<std::size_t>(markup)];
    if (!enabled) hue = Mix(hue, text, 0.5);
    const double wanted = std::min(kEnoughContrast, ContrastRatio(text, background));
    // Steps toward black on a light background, toward white on a dark one, keeping the
    // hue as long as it can.
    const Rgb black{0, 0, 0}, white{255, 255, 255};
    const Rgb away =
        ContrastRatio(black, background) > ContrastRatio(white, background) ? black : white;
    constexpr int kSteps = 32;
    for (int step = 0; step < kSteps; ++step) {
        const Rgb colour = Mix(hue, away, static_cast<double>(step) / kSteps);
        if (ContrastRatio(colour, background) >= wanted) return colour;
    }
    return away;
}

MarkupRules MarkupRulesOf(DocumentKind kind) {
    return kind == DocumentKind::Rtf ? MarkupRules::Rtf : MarkupRules::Html;
}

bool MarkupColoursOn(const Settings& settings, DocumentKind kind) {
    return kind == DocumentKind::Other ? settings.ColourOtherFiles : settings.ColourMarkupFiles;
}

bool ToggleMarkupColours(Settings& settings, DocumentKind kind) {
    bool& on = kind == DocumentKind::Other ? settings.ColourOtherFiles : settings.ColourMarkupFiles;
    on = !on;
    return on;
}

} // namespace quillbox
