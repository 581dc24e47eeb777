// SPDX-License-Identifier: GPL-3.0-or-later
// Boilerplate labels, picks and the queued keystroke of a pick.
#include "editor/markup/boilerplates.h"

#include "editor/core/input_queue.h"
#include "editor/core/session.h"
#include "editor/core/settings_state.h"
#include "editor/core/virtual_keys.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace quillbox {
namespace {

class RecordingInput : public InputQueue {
public:
    void PressKey(int key, bool up) override { keys.emplace_back(key, up); }
    void Beep() override {}
    std::vector<std::pair<int, bool>> keys;
};

TEST(BoilerplateLabel, ShowsThirtyCharactersThenDots) {
    const std::string thirty(30, 'a');
    struct Case {
        int n;
        std::string text, label;
    } cases[] = {
        {1, "", "CTRL+1: "},
        {2, thirty, "CTRL+2: " + thirty},
        {3, thirty + "b", "CTRL+3: " + thirty + "..."},
        {8, std::string(40, 'x'), "CTRL+8: " + std::string(30, 'x') + "..."},
    };
    for (const Case& c : cases) {
        Settings settings;
        settings.BPlate[c.n - 1] = c.text;
        EXPECT_EQ(BoilerplateLabel(settings, c.n), c.label) << c.n;
        EXPECT_EQ(BoilerplateChoiceOf(c.label), '0' + c.n);
    }
}

TEST(BoilerplatePrompt, NamesBothKeys) {
    EXPECT_EQ(BoilerplatePrompt(3), "Use: Ctrl+3 types | Ctrl+Shift+3 changes.");
}

TEST(QueueBoilerplateChoice, QueuesCtrlShiftDigitThenClears) {
    Session session;
    RecordingInput input;
    session.BoilerplateChoice = '5';
    QueueBoilerplateChoice(session, input);
    const std::vector<std::pair<int, bool>> expected = {{vk::Control, false}, {vk::Shift, false},
                                                        {'5', false},         {'5', true},
                                                        {vk::Shift, true},    {vk::Control, true}};
    EXPECT_EQ(input.keys, expected);
    EXPECT_EQ(session.BoilerplateChoice, -1);

    input.keys.clear();
    QueueBoilerplateChoice(session, input); // no choice: nothing queued
    EXPECT_TRUE(input.keys.empty());
}

} // namespace
} // namespace quillbox
