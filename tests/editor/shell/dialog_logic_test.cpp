// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/dialog_logic.h"

#include <gtest/gtest.h>

namespace quillbox {
namespace {

// Checks the rules behind message boxes and prompts by calling plain functions: where text, icon
// and buttons go, which caption and button look a request gets, what Enter and Esc press, and how
// text is shown or an answer cut. The layout, style and button rules are driven by tables: a case
// struct holds input and expected output, one TEST_P compares them, and a PrintTo overload
// describes the case when it fails. Plain tests cover the rest. No test leaves anything behind for
// another, so they can run in any order.
struct LayoutCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    Extent text;
    // Empty when the box has no icon; the text then starts at the margin of 10.
    std::optional<Extent> icon;
    int buttons;
    int clientWidth, clientHeight;
    Box textBox;
    std::optional<Box> iconBox;
    int buttonTop;
    // Left edges only, from left to right; the top and the size are common to the row.
    std::vector<int> buttonLefts;
};

// The measured sizes of a case and the client area they make, for GoogleTest's messages:
// text 60x13, icon 32x32, 1 button -> 150x87.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << "text " << c.text.width << 'x' << c.text.height << ", ";
    if (c.icon)
        *os << "icon " << c.icon->width << 'x' << c.icon->height;
    else
        *os << "no icon";
    *os << ", " << c.buttons << (c.buttons == 1 ? " button" : " buttons") << " -> " << c.clientWidth
        << 'x' << c.clientHeight;
}

class MessageBoxGeometry : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(MessageBoxGeometry, PlacesTextIconAndButtons) {
    const LayoutCase& c = GetParam();
    const MessageBoxLayout l = LayoutMessageBox(c.text, c.icon, c.buttons);
    EXPECT_EQ(l.clientWidth, c.clientWidth);
    // The height adds up from the top: 10, the taller of text and icon, 10, the 27 of the buttons
    // and 8 below. Text 65 high gives 10 + 65 + 10 + 27 + 8 = 120, with the buttons at 85.
    EXPECT_EQ(l.clientHeight, c.clientHeight);
    // The lower of text and icon is centred on the taller, each half rounded by itself: text 13
    // high beside an icon of 32 starts at 10 + 16 - 6 = 20, where halving the difference would
    // give 19.
    EXPECT_EQ(l.text, c.textBox);
    EXPECT_EQ(l.icon, c.iconBox);
    // Must stop the test on a mismatch, since the loop uses one index for both vectors.
    ASSERT_EQ(l.buttons.size(), c.buttonLefts.size());
    for (std::size_t i = 0; i < l.buttons.size(); ++i) {
        // The parentheses keep the commas inside the braces from splitting the macro's arguments.
        EXPECT_EQ(l.buttons[i], (Box{c.buttonLefts[i], c.buttonTop, 77, 27})) << i;
    }
}

// The width is the largest of 150, the content with its margins, and the button row. Text 200 wide
// beside an icon of 32 gives 10 + 32 + 10 + 200 + 10 = 262. A row takes 77 a button, 8 between two
// and 15 at each end, so three need 231 + 16 + 30 = 277. The row is centred by halves: two buttons
// in 262 start at 131 - 96 + 15 = 50, the second 85 further on.
INSTANTIATE_TEST_SUITE_P(Cases, MessageBoxGeometry,
                         ::testing::Values(
                             // A short line with an icon taller than it: the minimum width, text
                             // centred on the icon, the one button centred.
                             LayoutCase{"ShortTextTallIcon",
                                        {60, 13},
                                        Extent{32, 32},
                                        1,
                                        150,
                                        87,
                                        {52, 20, 60, 13},
                                        Box{10, 10, 32, 32},
                                        52,
                                        {37}},
                             // Text taller than the icon: the icon is centred on the text.
                             LayoutCase{"TallTextSmallIcon",
                                        {200, 65},
                                        Extent{32, 32},
                                        2,
                                        262,
                                        120,
                                        {52, 10, 200, 65},
                                        Box{10, 26, 32, 32},
                                        85,
                                        {50, 135}},
                             // No icon; the text decides the width.
                             LayoutCase{"WideTextNoIcon",
                                        {300, 39},
                                        std::nullopt,
                                        3,
                                        320,
                                        94,
                                        {10, 10, 300, 39},
                                        std::nullopt,
                                        59,
                                        {37, 122, 207}},
                             // A tiny text: both minimums hold.
                             LayoutCase{"TinyText",
                                        {10, 10},
                                        std::nullopt,
                                        1,
                                        150,
                                        65,
                                        {10, 10, 10, 10},
                                        std::nullopt,
                                        30,
                                        {37}},
                             // Three buttons wider than the content: the row decides the width.
                             LayoutCase{"ButtonRowWidest",
                                        {40, 13},
                                        Extent{32, 32},
                                        3,
                                        277,
                                        87,
                                        {52, 20, 40, 13},
                                        Box{10, 10, 32, 32},
                                        52,
                                        {15, 100, 185}},
                             // Odd sizes round toward zero.
                             LayoutCase{"OddSizesRoundDown",
                                        {61, 13},
                                        Extent{31, 31},
                                        2,
                                        192,
                                        86,
                                        {51, 19, 61, 13},
                                        Box{10, 10, 31, 31},
                                        51,
                                        {15, 100}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StyleCase {
    const char* name;
    const char* caption; // the request's
    bool plain;          // the request's
    MsgKind kind;
    // With an empty caption this is the kind's default, which can differ from the name KindName
    // gives: Confirmation shows "Confirm".
    const char* shownCaption;
    bool shownPlain;
};

const char* KindName(MsgKind kind) {
    switch (kind) {
    case MsgKind::Warning:
        return "Warning";
    case MsgKind::Error:
        return "Error";
    case MsgKind::Information:
        return "Information";
    case MsgKind::Confirmation:
        return "Confirmation";
    case MsgKind::Custom:
        return "Custom";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // that checks enum switches can point out a kind added later.
    return "?";
}

// What a case asks for and the look it gets, "plain" for buttons without pictures, for
// GoogleTest's messages: Warning, "" -> "Warning".
void PrintTo(const StyleCase& c, std::ostream* os) {
    *os << KindName(c.kind) << ", " << ::testing::PrintToString(std::string(c.caption))
        << (c.plain ? ", plain" : "") << " -> "
        << ::testing::PrintToString(std::string(c.shownCaption)) << (c.shownPlain ? ", plain" : "");
}

class MessageRequestStyle : public ::testing::TestWithParam<StyleCase> {};

TEST_P(MessageRequestStyle, TakesTheCallersCaptionOrTheKindsDefault) {
    const StyleCase& c = GetParam();
    // An empty caption means that the caller gave none. The program name passed last is what
    // Custom falls back on.
    const MessageBoxStyle style =
        StyleOf({.text = "text", .kind = c.kind, .caption = c.caption, .plainButtons = c.plain},
                "quillbox");
    EXPECT_EQ(style.caption, c.shownCaption);
    EXPECT_EQ(style.plainButtons, c.shownPlain);
}

// Caption and plain buttons vary separately, so neither can decide the other: no caption with
// plain buttons still gives "Error" and plain.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageRequestStyle,
    ::testing::Values(
        StyleCase{"NoCaptionWarning", "", false, MsgKind::Warning, "Warning", false},
        StyleCase{"CaptionAndPlainButtons", "Window call", true, MsgKind::Warning, "Window call",
                  true},
        StyleCase{"EmptyCaptionTakesTheDefault", "", true, MsgKind::Error, "Error", true},
        StyleCase{"CaptionWithPictureButtons", "Later", false, MsgKind::Information, "Later",
                  false},
        StyleCase{"Confirmation", "", false, MsgKind::Confirmation, "Confirm", false},
        StyleCase{"CustomTakesProgramName", "", false, MsgKind::Custom, "quillbox", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing carries over from one box to the next: each request says all it wants.
TEST(MessageRequestStyle, ABoxAfterOneWithACaptionShowsItsOwnDefault) {
    // The result is not needed; if the caption or the plain buttons were kept anywhere, the next
    // call would show them.
    StyleOf({.text = "a", .caption = "Window call", .plainButtons = true}, "quillbox");
    const MessageBoxStyle next = StyleOf({.text = "b", .kind = MsgKind::Warning}, "quillbox");
    EXPECT_EQ(next.caption, "Warning");
    EXPECT_FALSE(next.plainButtons);
}

struct ButtonCase {
    const char* name;
    MsgButtons request;
    std::vector<MsgButton> order;
    std::optional<MsgButton> enter, esc;
};

// Takes an optional so that the key fields and the buttons of the row print through one function;
// a plain MsgButton converts by itself.
const char* ButtonName(std::optional<MsgButton> button) {
    if (!button) return "none";
    switch (*button) {
    case mbYes:
        return "Yes";
    case mbNo:
        return "No";
    case mbOK:
        return "OK";
    case mbCancel:
        return "Cancel";
    }
    return "?";
}

// The buttons of a case left to right and the ones Enter and Esc press, for GoogleTest's
// messages: Yes No Cancel, Enter Yes, Esc Cancel.
void PrintTo(const ButtonCase& c, std::ostream* os) {
    // Empty before the first button and a space after it, so the list has no blank at either end.
    const char* separator = "";
    for (MsgButton b : c.order) {
        *os << separator << ButtonName(b);
        separator = " ";
    }
    *os << ", Enter " << ButtonName(c.enter) << ", Esc " << ButtonName(c.esc);
}

class ButtonSets : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonSets, OrderAndKeys) {
    const ButtonCase& c = GetParam();
    EXPECT_EQ(ButtonsInOrder(c.request), c.order);
    EXPECT_EQ(EnterButton(c.request), c.enter);
    EXPECT_EQ(EscButton(c.request), c.esc);
}

// In these sets Enter presses the first button. Esc presses Cancel where there is one and
// otherwise No, as in Yes | No; a lone OK takes both keys.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonSets,
    ::testing::Values(ButtonCase{"OKOnly", mbOKOnly, {mbOK}, mbOK, mbOK},
                      ButtonCase{"OKCancel", mbOKCancel, {mbOK, mbCancel}, mbOK, mbCancel},
                      ButtonCase{
                          "YesNoCancel", mbYesNoCancel, {mbYes, mbNo, mbCancel}, mbYes, mbCancel},
                      ButtonCase{"YesNo", mbYes | mbNo, {mbYes, mbNo}, mbYes, mbNo}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ButtonSets, CaptionsAndResults) {
    EXPECT_STREQ(ButtonCaption(mbYes), "&Yes");
    EXPECT_STREQ(ButtonCaption(mbNo), "&No");
    EXPECT_STREQ(ButtonCaption(mbOK), "&OK");
    EXPECT_STREQ(ButtonCaption(mbCancel), "&Cancel");
    EXPECT_EQ(ButtonResult(mbNo), MsgResult::No);
    EXPECT_EQ(ButtonResult(mbCancel), MsgResult::Cancel);
}

// Shares its name with the parameterised suite, which GoogleTest registers under the Cases/
// prefix, so the two stay apart.
TEST(MessageBoxGeometry, WideEnoughForTheCaptionInATitleBar) {
    // 150 wide by the text alone; a caption 100 wide needs its title bar beside it, and the
    // button stays centred in the wider box.
    const MessageBoxLayout l = LayoutMessageBox({60, 13}, std::nullopt, 1, 100);
    EXPECT_EQ(l.clientWidth, 100 + kTitleBarFurniture);
    // A row of one button is 77 + 30 = 107 wide. Both halves are rounded separately, as in the
    // layout: in a box 150 wide that gives 75 - 53 + 15 = 37, while halving 150 - 107 at once
    // would give 36.
    EXPECT_EQ(l.buttons.front().left, l.clientWidth / 2 - (77 + 30) / 2 + 15);
    // A caption narrower than the box changes nothing.
    EXPECT_EQ(LayoutMessageBox({300, 13}, std::nullopt, 1, 20).clientWidth, 320);
}

TEST(PromptWidth, FixedUnlessTheLabelOrTheCaptionNeedsMore) {
    EXPECT_EQ(PromptWidth(120, 80), kPromptWidth);
    // The exact fit: a label that fills the fixed width together with both margins does not widen
    // the prompt.
    EXPECT_EQ(PromptWidth(kPromptWidth - 2 * kPromptMargin, 0), kPromptWidth);
    EXPECT_EQ(PromptWidth(300, 0), 300 + 2 * kPromptMargin);
    EXPECT_EQ(PromptWidth(100, 250), 250 + kTitleBarFurniture);
    // Label and caption each state a need of their own; the larger one counts and they are not
    // added up.
    EXPECT_EQ(PromptWidth(400, 250), 400 + 2 * kPromptMargin);
}

TEST(ShownMessageText, DoubledAmpersandShowsOne) {
    EXPECT_EQ(ShownMessageText("You may wish to discard && reOpen."),
              "You may wish to discard & reOpen.");
    // Pairs are taken from the left and the & that a pair gives is not paired again, so four
    // become two and not one.
    EXPECT_EQ(ShownMessageText("&&&&"), "&&");
    // The first two give one &; the third has no partner and stays.
    EXPECT_EQ(ShownMessageText("&&&"), "&&");
    // A single & must survive, or the message would name another file.
    EXPECT_EQ(ShownMessageText("/home/ann/a&b.txt exceeds 32KB"), "/home/ann/a&b.txt exceeds 32KB");
    EXPECT_EQ(ShownMessageText("ends with &"), "ends with &");
}

TEST(PromptAnswer, CutsToMaxLength) {
    EXPECT_EQ(PromptAnswer("12", 1), "1");
    EXPECT_EQ(PromptAnswer("abc", 255), "abc");
    EXPECT_EQ(PromptAnswer("abc", 0), "");
    // A negative limit acts as zero; it must not turn into a huge unsigned length.
    EXPECT_EQ(PromptAnswer("abc", -1), "");
}

TEST(PromptAnswer, CountsCharactersAndNeverCutsInsideOne) {
    // Five bytes but four characters, so a limit of 4 keeps all of it, and a limit of 3 drops both
    // bytes of the last character together.
    EXPECT_EQ(PromptAnswer("caf\xc3\xa9", 4), "caf\xc3\xa9");
    EXPECT_EQ(PromptAnswer("caf\xc3\xa9", 3), "caf");
    EXPECT_EQ(PromptAnswer("\xe2\x82\xac\xe2\x82\xac", 1), "\xe2\x82\xac");
    // 256 characters in 257 bytes: a limit counted in bytes would split the last character.
    EXPECT_EQ(PromptAnswer(std::string(255, 'a') + "\xc3\xa9", 256),
              std::string(255, 'a') + "\xc3\xa9");
}

} // namespace
} // namespace quillbox
