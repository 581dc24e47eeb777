// SPDX-License-Identifier: GPL-3.0-or-later
// The markup's colours read on the background they are drawn on, enabled or disabled, and
// the two switches that say whether a document shows them.
#include "editor/document/markup_colours.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace quillbox {
namespace {

struct Palette {
    const char* name;
    Rgb background, text;
    bool enabled;
};

// The default colours, a dark scheme's, and two disabled controls' (Qt's Fusion style on a
// light and a dark scheme).
const Palette kPalettes[] = {
    {"black on white", {255, 255, 255}, {0, 0, 0}, true},
    {"light on dark", {0x1E, 0x1E, 0x1E}, {0xDC, 0xDC, 0xDC}, true},
    {"disabled, light", {0xEF, 0xEF, 0xEF}, {0xBE, 0xBE, 0xBE}, false},
    {"disabled, dark", {0x2A, 0x2A, 0x2A}, {0x80, 0x80, 0x80}, false},
};

TEST(MarkupColours, EachReadsOnItsBackgroundAsWellAsTheText) {
    for (const Palette& p : kPalettes) {
        SCOPED_TRACE(p.name);
        const double wanted = std::min(4.5, ContrastRatio(p.text, p.background));
        for (int c = 1; c < kMarkupClasses; ++c) {
            const Rgb colour =
                MarkupColour(static_cast<MarkupClass>(c), p.background, p.text, p.enabled);
            EXPECT_GE(ContrastRatio(colour, p.background), wanted - 1e-9) << c;
            EXPECT_NE(colour, p.text) << c; // it still shows apart from the text
        }
        EXPECT_EQ(MarkupColour(MarkupClass::Text, p.background, p.text, p.enabled), p.text);
    }
}

// The classes of one document's rules each have a colour of their own.
TEST(MarkupColours, TheClassesOfOneRuleDiffer) {
    const Palette& p = kPalettes[0];
    const auto colours = [&](std::initializer_list<MarkupClass> classes) {
        std::set<std::tuple<int, int, int>> seen;
        for (MarkupClass c : classes) {
            const Rgb rgb = MarkupColour(c, p.background, p.text, true);
            seen.insert({rgb.r, rgb.g, rgb.b});
        }
        return seen.size();
    };
    using enum MarkupClass;
    EXPECT_EQ(colours({Tag, Attribute, Value, Reference, Comment}), 5u);
    EXPECT_EQ(colours({ControlWord, Brace, Hidden, FootnoteMark}), 4u);
}

// A disabled control's colours are nearer its text's colour than the enabled hues are.
TEST(MarkupColours, DisabledColoursLookGreyed) {
    const Rgb background{0xEF, 0xEF, 0xEF}, text{0xBE, 0xBE, 0xBE};
    const auto distance = [](Rgb a, Rgb b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    for (int c = 1; c < kMarkupClasses; ++c) {
        const auto markup = static_cast<MarkupClass>(c);
        EXPECT_LT(distance(MarkupColour(markup, background, text, false), text),
                  distance(MarkupColour(markup, {255, 255, 255}, {0, 0, 0}, true), text))
            << c;
    }
}

TEST(MarkupColours, ContrastRatioSpansOneToTwentyOne) {
    EXPECT_DOUBLE_EQ(ContrastRatio({0, 0, 0}, {0, 0, 0}), 1.0);
    EXPECT_NEAR(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio({255, 255, 255}, {0x76, 0x76, 0x76}), 4.54, 0.01);
}

// Pages and RTF documents share one switch, on at first; every other file has its own, off.
TEST(MarkupColours, OneSwitchForMarkupFilesAndOneForOthers) {
    Settings settings;
    EXPECT_TRUE(MarkupColoursOn(settings, DocumentKind::Html));
    EXPECT_TRUE(MarkupColoursOn(settings, DocumentKind::Rtf));
    EXPECT_FALSE(MarkupColoursOn(settings, DocumentKind::Other));
    EXPECT_FALSE(ToggleMarkupColours(settings, DocumentKind::Rtf));
    EXPECT_FALSE(settings.ColourMarkupFiles);
    EXPECT_FALSE(MarkupColoursOn(settings, DocumentKind::Html));
    EXPECT_FALSE(MarkupColoursOn(settings, DocumentKind::Other));
    EXPECT_TRUE(ToggleMarkupColours(settings, DocumentKind::Other));
    EXPECT_TRUE(settings.ColourOtherFiles);
    EXPECT_FALSE(settings.ColourMarkupFiles);
    EXPECT_EQ(MarkupRulesOf(DocumentKind::Rtf), MarkupRules::Rtf);
    EXPECT_EQ(MarkupRulesOf(DocumentKind::Html), MarkupRules::Html);
    EXPECT_EQ(MarkupRulesOf(DocumentKind::Other), MarkupRules::Html);
}

} // namespace
} // namespace quillbox
