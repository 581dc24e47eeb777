// SPDX-License-Identifier: GPL-3.0-or-later
// The order of queued input: the key chain's steps, then the keys the application's input
// queue posts, read under its keyboard state table.
#include "tests/editor/shell/qt/key_fixture.h"

namespace quillbox::testing {
namespace {

class QueueOrderTest : public KeyFixture {};

// The chain's queued steps run in the order they were queued, when the running command
// returns, without the event loop; keys the application queues come after, from the loop.
TEST_F(QueueOrderTest, QueuedInputKeepsItsOrder) {
    Type("");
    Load("|");
    chain.Run([&] {
        chain.After([&] { chain.Char('a'); });
        input.PressKey('B', false);
        input.PressKey('B', true);
        chain.After([&] { chain.Press(vk::Left); });
        chain.After([&] { chain.Char('c'); });
        EXPECT_EQ(Shown(), "|"); // nothing before the command returns
    });
    EXPECT_EQ(Shown(), "c|a");
    test::DrainEvents();
    EXPECT_EQ(Shown(), "cb|a");
}

TEST_F(QueueOrderTest, QueuedShiftTranslatesTheKeysBetween) {
    Type("");
    Load("|");
    input.PressKey(vk::Shift, false);
    input.PressKey('X', false);
    input.PressKey('X', true);
    input.PressKey(vk::Shift, true);
    input.PressKey('X', false);
    input.PressKey('X', true);
    test::DrainEvents();
    EXPECT_EQ(Shown(), "Xx|");
    EXPECT_FALSE(input.KeyIsDown(vk::Shift));
}

} // namespace
} // namespace quillbox::testing
