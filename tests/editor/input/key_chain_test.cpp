// SPDX-License-Identifier: GPL-3.0-or-later
// The key chain on the memory control: the handlers' order, the default actions, typed
// characters as the display's bytes in one undo step, steps queued behind the outermost
// key, and the notices of the chain's edits.
#include "editor/input/key_chain.h"

#include "editor/input/default_actions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/editor/support/edit_notice_print.h"
#include "tests/editor/support/memory_text_control.h"

namespace quillbox::testing {
namespace {

// Records what reaches it; may change a key or character.
struct Recording : KeyHandlers {
    // The key comes by reference, and setting it to 0 marks it as spent, which keeps the default
    // action from running. It is recorded first, so the list holds the key as it arrived.
    void KeyDown(int& key, ShiftState) override {
        seen.push_back("down " + std::to_string(key));
        if (key == 'Z') key = 0;
    }
    // A changed character is what the chain puts into the text, while the list keeps the one that
    // came in.
    void KeyPress(int& ch) override {
        seen.push_back("char " + std::to_string(ch));
        if (ch == 'q') ch = 'Q';
    }
    void OnKeyUp(int key, ShiftState) override { seen.push_back("up " + std::to_string(key)); }
    std::vector<std::string> seen;
};

class KeyChainTest : public ::testing::Test {
protected:
    KeyChainTest() { chain.SetHandlers(&handlers); }
    MemoryTextControl control;
    // Members are built in the order they are declared, so this has to stay below the control it
    // is given.
    KeyChain chain{control};
    Recording handlers;
};

TEST_F(KeyChainTest, AKeyGoesToTheCommandsThenItsCharacterToTheEngine) {
    control.LoadShown("ab|");
    // The key and its character are separate arguments: 81 is the key "Q" and 113 the character
    // "q", which the handler turns into "Q".
    chain.Key('Q', ssShift, 'q');
    chain.KeyUp('Q', ssShift);
    EXPECT_EQ(handlers.seen, (std::vector<std::string>{"down 81", "char 113", "up 81"}));
    EXPECT_EQ(control.Shown(), "abQ|"); // the engine's character goes in
    // A character of -1 means that the key gives none, so no KeyPress follows.
    chain.Key('Z', 0, -1);              // spent by the commands: no default action
    chain.Key(vk::Left, 0, -1);
    EXPECT_EQ(control.Shown(), "ab|Q");
}

// The display is not set here. The Windows-1252 rows start from a lone E9 byte, which is not valid
// UTF-8, and expect the euro sign as the single byte 80.
TEST_F(KeyChainTest, ATypedCharacterIsTheDisplaysBytesInOneUndoStep) {
    struct Case {
        const char* what;
        std::string before;
        char32_t ch;
        std::string after;
        int refusals;
    } cases[] = {
        {"UTF-8: two bytes", "a", U'\u00E9', "a\xC3\xA9", 0},
        {"UTF-8: four bytes", "a", U'\U0001F600', "a\xF0\x9F\x98\x80", 0},
        {"Windows-1252: one byte", "a\xE9", U'\u20AC', "a\xE9\x80", 0},
        {"Windows-1252 lacks it", "a\xE9", U'\u0100', "a\xE9", 1},
    };
    for (const Case& c : cases) {
        control.Load(c.before, static_cast<int>(c.before.size()));
        // One control serves all the rows, so both counters start again from zero for each.
        control.undoSteps = control.refusals = 0;
        chain.TypeCharacter(c.ch);
        EXPECT_EQ(control.Text(), c.after) << c.what;
        EXPECT_EQ(control.refusals, c.refusals) << c.what;
        // A refused character makes no step, so there is nothing of its own to undo.
        if (c.refusals == 0) {
            EXPECT_EQ(control.undoSteps, 1) << c.what;
            control.UndoLast();
            EXPECT_EQ(control.Text(), c.before) << c.what << ": one step undoes it all";
        }
    }
}

TEST_F(KeyChainTest, ACharacterThatWouldNotFitWholeIsRefused) {
    // One byte of room is left. The two-byte character must be refused without leaving its first
    // byte behind, and "y" then fills the text to the limit.
    control.Load(std::string(kMaxDocumentSize - 1, 'x'), static_cast<int>(kMaxDocumentSize - 1));
    chain.TypeCharacter(U'\u00E9');
    EXPECT_EQ(control.GetTextLength(), static_cast<int>(kMaxDocumentSize - 1));
    EXPECT_EQ(control.refusals, 1);
    chain.TypeCharacter('y'); // one byte still fits
    EXPECT_EQ(control.GetTextLength(), static_cast<int>(kMaxDocumentSize));
}

// "key" comes first because steps wait until the outermost key returns. "first" and "second" then
// run in the order they were queued, and the step that "first" queues goes to the back, behind
// "second".
TEST_F(KeyChainTest, QueuedStepsRunInOrderWhenTheOutermostKeyReturns) {
    control.LoadShown("|");
    std::vector<std::string> order;
    struct Queuing : KeyHandlers {
        KeyChain* chain;
        std::vector<std::string>* order;
        void KeyDown(int& key, ShiftState) override {
            // The nested key B comes through this handler too. It leaves at once, or the nesting
            // would never end.
            if (key != 'A') return;
            chain->After([this] {
                order->push_back("first");
                chain->After([this] { order->push_back("queued by a step"); });
            });
            // If the return of this nested key ran the queue, "first" would be recorded before
            // "key".
            chain->KeyDown('B', 0); // nested: runs at once, its steps wait too
            chain->After([this] { order->push_back("second"); });
            order->push_back("key");
        }
        void KeyPress(int&) override {}
        void OnKeyUp(int, ShiftState) override {}
    } queuing;
    queuing.chain = &chain;
    queuing.order = &order;
    chain.SetHandlers(&queuing);
    chain.Key('A', 0, -1);
    EXPECT_EQ(order, (std::vector<std::string>{"key", "first", "second", "queued by a step"}));
    order.clear();
    // With no key running there is nothing to wait for, so the step runs inside the call itself.
    chain.After([&] { order.push_back("at once"); }); // nothing running
    EXPECT_EQ(order, (std::vector<std::string>{"at once"}));
}

TEST_F(KeyChainTest, AFailingKeyDropsItsQueuedSteps) {
    struct Failing : KeyHandlers {
        KeyChain* chain;
        int ran = 0;
        void KeyDown(int&, ShiftState) override {
            // The step is queued before the throw, so it is already waiting when the key fails.
            chain->After([this] { ++ran; });
            throw std::runtime_error("failed");
        }
        void KeyPress(int&) override {}
        void OnKeyUp(int, ShiftState) override {}
    } failing;
    failing.chain = &chain;
    chain.SetHandlers(&failing);
    EXPECT_THROW(chain.Key('A', 0, -1), std::runtime_error);
    // Without its handlers the chain can run another key that does not throw. That key returns
    // normally, and a step left over from the failed one would run then and be counted.
    chain.SetHandlers(nullptr);
    chain.Key(vk::Right, 0, -1);
    EXPECT_EQ(failing.ran, 0);
}

// Run() holds steps back as a key does, which lets the test queue two before the first one starts.
// The first one's exception comes out of Run(), and the second never runs.
TEST_F(KeyChainTest, AFailingQueuedStepGoesOnToTheCallerAndDropsTheRest) {
    int ran = 0;
    const auto queueing = [&] {
        chain.After([] { throw std::runtime_error("step failed"); });
        chain.After([&] { ++ran; });
    };
    EXPECT_THROW(chain.Run(queueing), std::runtime_error);
    EXPECT_EQ(ran, 0);
    // The count goes to 1 and not 2, so the dropped step did not come back with the new one.
    chain.Run([&] { chain.After([&] { ++ran; }); }); // the chain goes on
    EXPECT_EQ(ran, 1);
}

// Press() gets the character from the key itself: Tab is key 9 and brings character 9, which goes
// in as a tab.
TEST_F(KeyChainTest, APressIsAPlainKeyDownItsCharacterAndItsRelease) {
    control.LoadShown("a|b");
    chain.Press(vk::Tab);
    EXPECT_EQ(handlers.seen, (std::vector<std::string>{"down 9", "char 9", "up 9"}));
    EXPECT_EQ(control.Shown(), "a\t|b");
}

TEST_F(KeyChainTest, TheChainsEditsAreTold) {
    struct Record : EditListener {
        void TextEdited(const EditNotice& edit) override { notices.push_back(edit); }
        std::vector<EditNotice> notices;
    } record;
    control.LoadShown("ab\r\n|cd");
    control.AddEditListener(&record);
    chain.Key(vk::Return, 0, 13);
    chain.Key(vk::Back, 0, 8);
    chain.Key(vk::Back, 0, 8); // the CR LF pair before the caret
    chain.TypeCharacter(U'\u00E9');
    // The numbers read as the position, the bytes removed and added, and the line breaks removed
    // and added. Return at 4 adds two bytes and one break, and the first Backspace takes them out
    // again. The second removes the pair at 2. The last character is told as two notices, one for
    // each of its UTF-8 bytes, at 2 and 3.
    EXPECT_EQ(
        record.notices,
        (std::vector<EditNotice>{
            {4, 0, 2, 0, 1}, {4, 2, 0, 1, 0}, {2, 2, 0, 1, 0}, {2, 0, 1, 0, 0}, {3, 0, 1, 0, 0}}));
    // The listener is local to this test and the control outlives it, so it has to be taken off
    // before it goes out of scope.
    control.RemoveEditListener(&record);
}

// The default actions over the text interface, on the memory control; the same actions
// run on the real control in its widget tests.
TEST(DefaultActions, CharactersAndKeys) {
    struct Case {
        const char* before;
        // When this is not 0 the row's character is ignored.
        int key; // a key-down, or 0 for the character
        ShiftState shift;
        int ch;
        const char* after;
    } cases[] = {
        {"a|b", 0, 0, 13, "a\r\n|b"},
        {"[ab]", 0, 0, 'x', "x|"},
        {"a|b", 0, 0, 9, "a\t|b"},
        {"ab\r\n|cd", 0, 0, 8, "ab|cd"},
        {"ab\xC3\xA9|", 0, 0, 8, "ab|"},
        {"[ab]c", 0, 0, 8, "|c"},
        {"|abc", 0, 0, 8, "|abc"},
        {"a|bc", 0, 0, 1, "a|bc"},
        {"a|bc", 0, 0, 27, "a|bc"},
        {"ab|\r\ncd", vk::Delete, 0, 0, "ab|cd"},
        {"|\xC3\xA9x", vk::Delete, 0, 0, "|x"},
        {"abc|", vk::Delete, 0, 0, "abc|"},
        {"ab\r\n|cd", vk::Left, 0, 0, "ab|\r\ncd"},
        {"|abc", vk::Right, ssShift, 0, "[a]bc"},
        {"ab\r\ncd|", vk::Home, ssCtrl, 0, "|ab\r\ncd"},
        {"a|b\r\ncd", vk::End, ssCtrl, 0, "ab\r\ncd|"},
        {"|one two", vk::Right, ssCtrl, 0, "one |two"},
    };
    // Brackets in the texts mark a selection. Backspace and Delete take a CR LF pair or a two-byte
    // character as a whole, remove a selection instead of its neighbour, and do nothing at the
    // text's edge. Codes 1 and 27 add no text.
    for (const Case& c : cases) {
        MemoryTextControl control;
        control.LoadShown(c.before);
        if (c.key)
            DefaultKeyAction(control, c.key, c.shift);
        else
            DefaultCharAction(control, c.ch);
        EXPECT_EQ(control.Shown(), c.after) << c.before << " key " << c.key << " char " << c.ch;
    }
}

// The three keys build on each other: copying leaves "bc" selected for the cut, and the paste puts
// it back behind "a" with the caret after it.
TEST(DefaultActions, TheClipboardKeys) {
    MemoryTextControl control;
    control.LoadShown("a[bc]d");
    DefaultKeyAction(control, vk::Insert, ssCtrl); // copy
    EXPECT_EQ(control.clipboard, "bc");
    DefaultKeyAction(control, vk::Delete, ssShift); // cut
    EXPECT_EQ(control.Shown(), "a|d");
    DefaultKeyAction(control, vk::Insert, ssShift); // paste
    EXPECT_EQ(control.Shown(), "abc|d");
}

} // namespace
} // namespace quillbox::testing
