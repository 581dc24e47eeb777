// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/program.h"
#include "dos_services/terminal_console.h"
#include "tests/support/memory_console.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

using dossvc::MemoryConsole;
using dossvc::TerminalConsole;

// Standard input as a pipe holding these bytes, then its end.
class PipedInput {
public:
    // The bytes are written before anyone reads, so they must fit the pipe's buffer or the write
    // would block for ever. Closing the write end is what makes the reader see the end of input
    // after the last byte.
    explicit PipedInput(const std::string& bytes) {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        EXPECT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::close(fds[1]);
        in_ = fds[0];
        // Echo and messages go to /dev/null, as these tests look at the input side.
        out_ = ::open("/dev/null", O_WRONLY);
    }
    // The tests declare the input before the console, so the console is destroyed first and never
    // holds closed descriptors.
    ~PipedInput() {
        ::close(in_);
        ::close(out_);
    }
    int In() const { return in_; }
    int Out() const { return out_; }

private:
    int in_ = -1;
    int out_ = -1;
};

TEST(PipedConsole, KeysAndLinesShareTheBytes) {
    PipedInput input("s500\r\n12345678\nx\n\x08\x7f");
    TerminalConsole console(input.In(), input.Out(), input.Out());
    EXPECT_FALSE(console.InputIsTerminal());
    EXPECT_EQ(console.GetKey(), 's');
    // A LF left behind after the CR would make the next ReadLine return an empty line instead of
    // 12345.
    EXPECT_EQ(console.ReadLine(5), "500");   // CR LF ends one line
    EXPECT_EQ(console.ReadLine(5), "12345"); // characters past the maximum dropped
    EXPECT_EQ(console.GetKey(), 'x');
    EXPECT_EQ(console.GetKey(), 13); // LF is Enter
    EXPECT_EQ(console.GetKey(), 8);
    // From a pipe, 127 comes through as it is; from a terminal the same byte is Backspace and
    // gives 8, as the key table below shows.
    EXPECT_EQ(console.GetKey(), 127);
    EXPECT_EQ(console.GetKey(), std::nullopt); // end of input
    EXPECT_EQ(console.ReadLine(5), std::nullopt);
}

TEST(PipedConsole, LastLineWithoutEnterIsRead) {
    PipedInput input("12");
    TerminalConsole console(input.In(), input.Out(), input.Out());
    // The end of input closes a line that has text; the next call, with nothing read, reports the
    // end.
    EXPECT_EQ(console.ReadLine(5), "12");
    EXPECT_EQ(console.ReadLine(5), std::nullopt);
}

// A pseudo-terminal: bytes written to the master arrive as typed keys.
class PseudoTerminal {
public:
    PseudoTerminal() {
        // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test
        // process.
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        EXPECT_GE(master_, 0);
        ::grantpt(master_);
        ::unlockpt(master_);
        // The slave can be opened once grantpt and unlockpt have been called on the master, so
        // this order matters.
        slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
        EXPECT_GE(slave_, 0);
        // Typed bytes wait unechoed and untranslated until the console reads them.
        struct termios mode {};
        ::tcgetattr(slave_, &mode);
        ::cfmakeraw(&mode);
        ::tcsetattr(slave_, TCSANOW, &mode);
    }
    ~PseudoTerminal() {
        ::close(slave_);
        ::close(master_);
    }
    void Type(const std::string& bytes) {
        EXPECT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // What the program wrote to the terminal so far.
    std::string Screen() {
        std::string text;
        ::fcntl(master_, F_SETFL, O_NONBLOCK);
        char buffer[256];
        ssize_t got;
        // With O_NONBLOCK set, read fails once nothing is left and the loop ends; a blocking read
        // would wait for output that never comes.
        while ((got = ::read(master_, buffer, sizeof buffer)) > 0)
            text.append(buffer, got);
        return text;
    }
    int Slave() const { return slave_; }

private:
    int master_ = -1;
    int slave_ = -1;
};

TEST(TerminalKeys, ExtendedKeysGiveZeroThenTheScanCode) {
    struct Case {
        const char* label;
        std::string typed;
        // One entry for each GetKey call: the up arrow takes two calls, first 0 and then 72.
        std::vector<int> keys;
    };
    // A lone ESC has to come back as 27 although other keys begin with the same byte. An unknown
    // sequence is swallowed up to its end, so the 'z' after it is the next key and no piece of
    // "[99~" shows up as typed text.
    const std::vector<Case> cases = {
        {"plain", "a", {'a'}},
        {"enter", "\r", {13}},
        {"backspace", "\x7f", {8}},
        {"up", "\x1b[A", {0, 72}},
        {"down", "\x1b[B", {0, 80}},
        {"right", "\x1b[C", {0, 77}},
        {"left", "\x1b[D", {0, 75}},
        {"home", "\x1b[H", {0, 71}},
        {"end", "\x1bOF", {0, 79}},
        {"page up", "\x1b[5~", {0, 73}},
        {"page down", "\x1b[6~", {0, 81}},
        {"insert", "\x1b[2~", {0, 82}},
        {"delete", "\x1b[3~", {0, 83}},
        {"F1", "\x1bOP", {0, 59}},
        {"F4", "\x1bOS", {0, 62}},
        {"F5", "\x1b[15~", {0, 63}},
        {"F10", "\x1b[21~", {0, 68}},
        {"F12", "\x1b[24~", {0, 134}},
        {"ctrl+up", "\x1b[1;5A", {0, 72}},
        {"linux F1", "\x1b[[A", {0, 59}},
        {"esc alone", "\x1b", {27}},
        {"unknown sequence skipped", "\x1b[99~z", {'z'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new terminal for each case keeps unread bytes of a failed case from reaching the next
        // one.
        PseudoTerminal pty;
        TerminalConsole console(pty.Slave(), pty.Slave(), pty.Slave());
        ASSERT_TRUE(console.InputIsTerminal());
        pty.Type(c.typed);
        for (int key : c.keys)
            EXPECT_EQ(console.GetKey(), key);
    }
}

TEST(TerminalKeys, LineIsEchoedEditedAndCut) {
    PseudoTerminal pty;
    TerminalConsole console(pty.Slave(), pty.Slave(), pty.Slave());
    // The literal is split because a hex escape takes in as many hex digits as follow, and 3456789
    // would become part of \x7f.
    pty.Type("12\x7f"
             "3456789\x1b[A\r");
    // "12" loses its 2, then 3456 fills the line to five characters; 789 is dropped, the up arrow
    // adds nothing and CR ends the line.
    EXPECT_EQ(console.ReadLine(5), "13456");
    std::string screen = pty.Screen();
    // The erased 2 is wiped on the screen by stepping back, writing a space and stepping back
    // again.
    EXPECT_NE(screen.find("12\b \b3456"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("7"), std::string::npos); // dropped characters are not echoed
}

TEST(EndOfInput, AnyKeyWaitGoesOnAnAnswerStopsTheProgram) {
    MemoryConsole empty;
    dossvc::WaitForAnyKey(empty); // returns

    // The length is given because the text begins with a NUL, where a plain C string would end.
    MemoryConsole extended(std::string("\0H", 2));
    dossvc::WaitForAnyKey(extended);
    EXPECT_EQ(extended.InputLeft(), 0u); // the scan code was read too

    MemoryConsole console;
    // At the end of input GetAnswerKey gives no key to the program; the run ends with 1 and the
    // message goes to standard output.
    int code = dossvc::RunDosProgram(console, [&] { return dossvc::GetAnswerKey(console); });
    EXPECT_EQ(code, 1);
    EXPECT_NE(console.Output().find(dossvc::kInputEndedMessage), std::string::npos);

    MemoryConsole lines;
    code = dossvc::RunDosProgram(lines, [&] {
        dossvc::ReadAnswerLine(lines, 5);
        // Not reached, since the missing answer ends the program first; otherwise the code would
        // be 0.
        return 0;
    });
    EXPECT_EQ(code, 1);
}

TEST(RunDosProgram, ReportsAFileErrorAndExitsWithItsNumber) {
    MemoryConsole console;
    // The lambda needs its stated return type: a body that just throws would be deduced as void.
    // ENOSPC is 28 on Linux, which becomes the exit code.
    int code = dossvc::RunDosProgram(
        console, []() -> int { throw dossvc::FileError(ENOSPC, "writing", "/home/ann/BOOK.PT2"); });
    EXPECT_EQ(code, 28);
    EXPECT_EQ(console.Errors(), "Error 28 (No space left on device) writing /home/ann/BOOK.PT2\n");
    EXPECT_EQ(dossvc::RunDosProgram(console, []() -> int { dossvc::StopProgram(7); }), 7);
}

} // namespace

namespace {

TEST(TerminalOutput, EveryMessageAndProgressIsOutWhenWritten) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    dossvc::TerminalConsole console(fds[0], fds[1], fds[1]);
    // Each call takes out what has arrived, so the next comparison sees new text alone. The read
    // end does not block: text still held in a buffer shows as an empty string instead of hanging
    // the test.
    auto shown = [&] {
        char buffer[64];
        ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : std::string();
    };
    console.WriteLine("Counting lines...");
    EXPECT_EQ(shown(), "Counting lines...\n");
    // This text has no line end, so output flushed at line ends would hold it back.
    console.WriteText("\r1024 bytes, 50%");
    EXPECT_EQ(shown(), "\r1024 bytes, 50%");
    ::close(fds[0]);
    ::close(fds[1]);
}

} // namespace

namespace {

// The answer line's editing keys, as a terminal's own line editing has them.
TEST(AnswerLineEditing, BackspaceCtrlUAndCtrlW) {
    struct Case {
        std::string line;
        int key;
        // The number of characters removed; nullopt says the key is no editing key, while 0 is an
        // editing key with nothing to erase.
        std::optional<std::size_t> erased;
        std::string after;
    };
    // Key 23 takes the blanks at the end together with the word before them: "12 34  " loses 2 + 2
    // = 4 characters and keeps the blank after 12.
    const Case cases[] = {
        {"123", 8, 1, "12"},
        {"123", 127, 1, "12"},
        {"", 8, 0, ""},
        {"12 34", 21, 5, ""},
        {"12 34", 23, 2, "12 "},
        {"12 34  ", 23, 4, "12 "},
        {"1234", 23, 4, ""},
        {"", 23, 0, ""},
        {"12", '3', std::nullopt, "12"},
        {"12", 13, std::nullopt, "12"},
    };
    for (const Case& c : cases) {
        // EraseForKey changes the line in place, so it works on a copy of the case's text.
        std::string line = c.line;
        EXPECT_EQ(dossvc::EraseForKey(line, c.key), c.erased) << "[" << c.line << "] " << c.key;
        EXPECT_EQ(line, c.after) << "[" << c.line << "] " << c.key;
    }
}

} // namespace
