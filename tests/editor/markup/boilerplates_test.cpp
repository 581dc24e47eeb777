// SPDX-License-Identifier: GPL-3.0-or-later
// Boilerplate labels, picks and the change prompt a pick queues in the key chain.
#include "editor/markup/boilerplates.h"

#include "editor/core/settings_state.h"
#include "editor/core/virtual_keys.h"
#include "editor/input/key_chain.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/editor/support/memory_text_control.h"

namespace quillbox {
namespace {

// Checks how a boilerplate is labelled, how a label is read back into a choice, and how a picked
// choice becomes a change. RecordingBoilerplates replaces the store in the last test: it reports
// each slot as filled and writes down the Type and Change calls, so the test can see what was
// called and at which moment.
class RecordingBoilerplates : public BoilerplateKeys {
public:
    bool IsEmpty(int) const override { return false; }
    void Type(KeyChain&, int n) override { calls.emplace_back("type", n); }
    void Change(int n) override { calls.emplace_back("change", n); }
    std::vector<std::pair<std::string, int>> calls;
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
        // BPlate counts from 0 and the labels from 1, so case 8 fills BPlate[7].
        settings.BPlate[c.n - 1] = c.text;
        EXPECT_EQ(BoilerplateLabel(settings, c.n), c.label) << c.n;
        // The choice is a digit's character, not its value: the label "CTRL+3: ..." gives '3',
        // which ChangePickedBoilerplate can take as it is.
        EXPECT_EQ(BoilerplateChoiceOf(c.label), '0' + c.n);
    }
}

TEST(BoilerplatePrompt, NamesBothKeys) {
    EXPECT_EQ(BoilerplatePrompt(3), "Use: Ctrl+3 types | Ctrl+Shift+3 changes.");
}

TEST(ChangePickedBoilerplate, QueuesThePicksChangeBehindTheRunningKey) {
    testing::MemoryTextControl control;
    KeyChain keys(control);
    RecordingBoilerplates boilerplates;
    keys.Run([&] {
        ChangePickedBoilerplate('5', boilerplates, keys);
        EXPECT_TRUE(boilerplates.calls.empty()); // not while the key runs
    });
    // Run has returned, so the queued step is done: one change, with the character '5' turned into
    // the number 5.
    const std::vector<std::pair<std::string, int>> expected = {{"change", 5}};
    EXPECT_EQ(boilerplates.calls, expected);

    boilerplates.calls.clear();
    ChangePickedBoilerplate(-1, boilerplates, keys); // no choice: nothing
    EXPECT_TRUE(boilerplates.calls.empty());
}

} // namespace
} // namespace quillbox
