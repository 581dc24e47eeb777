// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/terminal_console.h"

#include "dos_services/interrupts.h"
#include "dos_services/program.h"
#include "dos_services/scan_codes.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <curses.h>
#include <poll.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

namespace dossvc {
namespace {

// The terminal mode to put back if a signal ends the program during a raw read, and the
// raw mode to take up again after a stop (Ctrl+Z, then fg).
int gRawFd = -1;
struct termios gSavedMode;
struct termios gRawMode;
// Set on a continue: the read that was waiting draws its row again.
volatile sig_atomic_t gContinued = 0;

extern "C" void RestoreSavedMode() {
    if (gRawFd >= 0) ::tcsetattr(gRawFd, TCSANOW, &gSavedMode);
}

// Hands the shell its own terminal mode while stopped and goes raw again once continued;
// otherwise the read after fg would wait for a whole line and echo it. Installed without
// SA_RESTART, so the waiting read returns and redraws.
extern "C" void StopInNormalMode(int) {
    const int savedErrno = errno;
    RestoreSavedMode();
    struct sigaction stop {
    }, own{};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    ::sigaction(SIGTSTP, &stop, &own);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    ::raise(SIGTSTP); // stops here until continued
    ::sigprocmask(SIG_BLOCK, &tstp, nullptr);
    ::sigaction(SIGTSTP, &own, nullptr);
    if (gRawFd >= 0) ::tcsetattr(gRawFd, TCSANOW, &gRawMode);
    gContinued = 1;
    errno = savedErrno;
}

// A continue after a stop that was not ours to handle (SIGSTOP): the shell may have set
// its own mode meanwhile.
extern "C" void ContinueInRawMode(int) {
    const int savedErrno = errno;
    if (gRawFd >= 0) ::tcsetattr(gRawFd, TCSANOW, &gRawMode);
    gContinued = 1;
    errno = savedErrno;
}

// Raw keys for the lifetime of the object: no echo, no line editing, Enter as CR,
// signals kept; an interrupt meanwhile puts the saved mode back before the program dies.
class RawMode {
public:
    explicit RawMode(int fd) : fd_(fd) {
        if (::tcgetattr(fd, &saved_) != 0) {
            fd_ = -1;
            return;
        }
        struct termios raw = saved_;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
        raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IXON);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        gSavedMode = saved_;
        gRawMode = raw;
        gRawFd = fd;
        interrupts_.emplace();
        restore_.emplace(RestoreSavedMode);
        struct sigaction stop {};
        stop.sa_handler = StopInNormalMode;
        sigemptyset(&stop.sa_mask);
        ::sigaction(SIGTSTP, &stop, &previousStop_);
        struct sigaction resume {};
        resume.sa_handler = ContinueInRawMode;
        sigemptyset(&resume.sa_mask);
        ::sigaction(SIGCONT, &resume, &previousContinue_);
        ::tcsetattr(fd, TCSANOW, &raw);
    }
    ~RawMode() {
        if (fd_ < 0) return;
        ::tcsetattr(fd_, TCSANOW, &saved_);
        ::sigaction(SIGTSTP, &previousStop_, nullptr);
        ::sigaction(SIGCONT, &previousContinue_, nullptr);
        restore_.reset();
        gRawFd = -1;
    }
    RawMode(const RawMode&) = delete;
    RawMode& operator=(const RawMode&) = delete;

private:
    int fd_;
    struct termios saved_ {};
    std::optional<InterruptHandling> interrupts_;
    std::optional<TerminalRestoreInForce> restore_;
    struct sigaction previousStop_ {};
    struct sigaction previousContinue_ {};
};

// DOS scan codes of the keys sent as ESC [ n ~.
int ScanCodeOfTilde(int n) {
    switch (n) {
    case 1:
    case 7:
        return scan::Home;
    case 2:
        return scan::Insert;
    case 3:
        return scan::Delete;
    case 4:
    case 8:
        return scan::End;
    case 5:
        return scan::PageUp;
    case 6:
        return scan::PageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        return scan::F1 + (n - 11); // F1-F5
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
        return scan::F6 + (n - 17); // F6-F10
    case 23:
        return scan::F11;
    case 24:
        return scan::F12;
    default:
        return 0;
    }
}

// Scan codes of the keys sent as ESC [ X or ESC O X.
int ScanCodeOfFinal(char final) {
    switch (final) {
    case 'A':
        return scan::Up;
    case 'B':
        return scan::Down;
    case 'C':
        return scan::Right;
    case 'D':
        return scan::Left;
    case 'H':
        return scan::Home;
    case 'F':
        return scan::End;
    case 'P':
        return scan::F1;
    case 'Q':
        return scan::F1 + 1;
    case 'R':
        return scan::F1 + 2;
    case 'S':
        return scan::F1 + 3;
    default:
        return 0;
    }
}

constexpr int kSequenceWaitTenths = 1; // bytes of one escape sequence arrive together

} // namespace

TerminalConsole::TerminalConsole(int inputFd, int outputFd, int errorFd)
    : inputFd_(inputFd), outputFd_(outputFd), errorFd_(errorFd),
      inputIsTerminal_(::isatty(inputFd) == 1), outputIsTerminal_(::isatty(outputFd) == 1) {}

void TerminalConsole::WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            // Output that is lost ends the run with its error (a full disk, a closed pipe
            // whose signal is ignored); the error stream has nowhere left to tell.
            if (fd == outputFd_) throw FileError(errno, "writing", std::string(kStandardOutput));
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
}

void TerminalConsole::Flush() {
    const std::string bytes = std::move(pending_);
    pending_.clear(); // what failed is not written again
    WriteAll(outputFd_, bytes);
}

void TerminalConsole::FlushQuietly() {
    try {
        Flush();
    } catch (const FileError&) {
        // Reported already, or at the end of the run with nowhere to report it.
    }
}

void TerminalConsole::Show(std::string_view text) {
    // On the screen when written: a progress line or a message never waits for the next
    // prompt.
    pending_.append(text);
    Flush();
    const std::size_t rowStart = text.find_last_of("\r\n");
    if (rowStart == std::string_view::npos)
        row_.append(text);
    else
        row_.assign(text.substr(rowStart + 1));
}

void TerminalConsole::WriteText(std::string_view text) {
    Show(text);
}

void TerminalConsole::WriteLine(std::string_view text) {
    std::string line(text);
    line.push_back('\n');
    Show(line);
}

void TerminalConsole::RedrawRowIfContinued() {
    if (!gContinued) return;
    gContinued = 0;
    // Drawn from the row's start, where CR puts the cursor on any terminal; the rest of the
    // row is cleared where the terminal can.
    WriteAll(outputFd_, "\r" + row_ + TerminalSequences().clearToEnd);
}

void TerminalConsole::WriteError(std::string_view line) {
    FlushQuietly(); // a report goes out even when the output failed
    std::string text(line);
    text.push_back('\n');
    WriteAll(errorFd_, text);
}

std::optional<int> TerminalConsole::ReadByte(int timeoutTenths) {
    if (timeoutTenths >= 0) {
        struct pollfd p {
            inputFd_, POLLIN, 0
        };
        int ready;
        do {
            ready = ::poll(&p, 1, timeoutTenths * 100);
        } while (ready < 0 && errno == EINTR && (RedrawRowIfContinued(), true));
        if (ready <= 0) return std::nullopt;
    }
    unsigned char byte = 0;
    for (;;) {
        ssize_t got = ::read(inputFd_, &byte, 1);
        if (got == 1) return byte;
        if (got < 0 && errno == EINTR) {
            RedrawRowIfContinued();
            continue;
        }
        return std::nullopt; // end of input or a failing read
    }
}

std::optional<int> TerminalConsole::ReadPipedByte() {
    if (inPos_ >= inBuffer_.size()) {
        if (inputEnded_) return std::nullopt;
        inBuffer_.resize(4096);
        ssize_t got;
        do {
            got = ::read(inputFd_, inBuffer_.data(), inBuffer_.size());
        } while (got < 0 && errno == EINTR);
        if (got <= 0) {
            inputEnded_ = true;
            inBuffer_.clear();
            inPos_ = 0;
            return std::nullopt;
        }
        inBuffer_.resize(static_cast<std::size_t>(got));
        inPos_ = 0;
    }
    return static_cast<unsigned char>(inBuffer_[inPos_++]);
}

// One key from the terminal (raw mode already on): escape sequences become 0 and a scan
// code (the code kept for the next call); unknown sequences are skipped.
std::optional<int> TerminalConsole::ReadTerminalKey() {
    for (;;) {
        std::optional<int> byte = ReadByte(-1);
        if (!byte) return std::nullopt;
        if (*byte == 127) return 8; // the Backspace key
        if (*byte != 27) return byte;
        std::optional<int> second = ReadByte(kSequenceWaitTenths);
        if (!second) return 27; // Esc on its own
        if (*second != '[' && *second != 'O') {
            keysAhead_.push_back(*second); // Alt+key: Esc, then the key
            return 27;
        }
        int number = 0;
        bool linuxFunctionKey = false;
        std::optional<int> c = ReadByte(kSequenceWaitTenths);
        if (c && *c == '[') { // Linux console F1-F5: ESC [ [ A..E
            linuxFunctionKey = true;
            c = ReadByte(kSequenceWaitTenths);
        }
        bool firstParameter = true;
        while (c && ((*c >= '0' && *c <= '9') || *c == ';')) {
            if (*c == ';')
                firstParameter = false;
            else if (firstParameter)
                number = number * 10 + (*c - '0');
            c = ReadByte(kSequenceWaitTenths);
        }
        if (!c) continue;
        int scan = 0;
        if (linuxFunctionKey && *c >= 'A' && *c <= 'E')
            scan = scan::F1 + (*c - 'A');
        else if (*c == '~')
            scan = ScanCodeOfTilde(number);
        else
            scan = ScanCodeOfFinal(static_cast<char>(*c));
        if (scan == 0) continue;
        keysAhead_.push_back(scan);
        return 0;
    }
}

std::optional<int> TerminalConsole::GetKey() {
    Flush();
    if (!keysAhead_.empty()) {
        int key = keysAhead_.front();
        keysAhead_.pop_front();
        return key;
    }
    if (inputIsTerminal_) {
        RawMode raw(inputFd_);
        return ReadTerminalKey();
    }
    for (;;) {
        std::optional<int> byte = ReadPipedByte();
        if (!byte) return std::nullopt;
        bool skip = skipLfAfterCr_ && *byte == '\n';
        skipLfAfterCr_ = *byte == '\r';
        if (skip) continue;
        return *byte == '\n' ? 13 : *byte;
    }
}

std::optional<std::string> TerminalConsole::ReadLine(std::size_t maxLength) {
    Flush();
    std::string line;
    if (inputIsTerminal_) {
        RawMode raw(inputFd_);
        keysAhead_.clear();
        for (;;) {
            std::optional<int> key = ReadTerminalKey();
            if (!key) {
                if (line.empty()) return std::nullopt;
                break;
            }
            if (*key == 0) { // an extended key has no place in a typed line
                keysAhead_.clear();
                continue;
            }
            if (*key == 13 || *key == 10) break;
            if (std::optional<std::size_t> erased = EraseForKey(line, *key)) {
                std::string echo;
                for (std::size_t i = 0; i < *erased; ++i)
                    echo += "\b \b";
                row_.resize(row_.size() >= *erased ? row_.size() - *erased : 0);
                WriteAll(outputFd_, echo);
                continue;
            }
            if (*key < 32 || line.size() >= maxLength) continue;
            line.push_back(static_cast<char>(*key));
            row_.push_back(static_cast<char>(*key));
            WriteAll(outputFd_, std::string(1, static_cast<char>(*key)));
        }
        WriteAll(outputFd_, "\r\n");
        row_.clear();
        return line;
    }

    bool gotAny = false;
    for (;;) {
        std::optional<int> byte = ReadPipedByte();
        if (!byte) {
            if (!gotAny) return std::nullopt;
            break;
        }
        bool skip = skipLfAfterCr_ && *byte == '\n';
        skipLfAfterCr_ = *byte == '\r';
        if (skip) continue;
        gotAny = true;
        if (*byte == '\r' || *byte == '\n') break;
        if (EraseForKey(line, *byte)) continue;
        if (line.size() < maxLength) line.push_back(static_cast<char>(*byte));
    }
    WriteLine(line); // the echo a terminal would show
    Flush();
    return line;
}

// ---- The terminal's own sequences (terminfo) ----

namespace {

// A terminfo string without its padding ("$<5>", "$<2*/>"): delays that no terminal of
// today needs and that must not reach the screen as text.
std::string WithoutPadding(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value.substr(i, 2) == "$<") {
            const std::size_t end = value.find('>', i);
            if (end != std::string_view::npos &&
                value.substr(i + 2, end - i - 2).find_first_not_of("0123456789.*/") ==
                    std::string_view::npos) {
                i = end;
                continue;
            }
        }
        out.push_back(value[i]);
    }
    return out;
}

std::string Capability(const char* name) {
    char* value = ::tigetstr(name);
    return value == nullptr || value == reinterpret_cast<char*>(-1) ? std::string()
                                                                    : WithoutPadding(value);
}

// The answer to the cursor query in the shape its u6 describes (as "\E[%i%d;%dR"): the
// literal bytes, %i (the numbers count from 1, as CursorPos does), two %d, %% a "%".
// No value when the answer does not fit it or u6 holds more than this knows.
std::optional<CursorPos> ParseCursorAnswer(std::string_view format, std::string_view answer) {
    int numbers[2] = {0, 0};
    int taken = 0;
    std::size_t at = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || (i + 1 < format.size() && format[i + 1] == '%')) {
            if (format[i] == '%') ++i;
            if (at >= answer.size() || answer[at++] != format[i]) return std::nullopt;
            continue;
        }
        const char directive = i + 1 < format.size() ? format[++i] : '\0';
        if (directive == 'i') continue;
        if (directive != 'd' || taken == 2) return std::nullopt;
        const std::size_t start = at;
        int value = 0;
        while (at < answer.size() && answer[at] >= '0' && answer[at] <= '9' && at - start < 6)
            value = value * 10 + (answer[at++] - '0');
        if (at == start) return std::nullopt;
        numbers[taken++] = value;
    }
    if (taken != 2 || at != answer.size()) return std::nullopt;
    return CursorPos{numbers[1], numbers[0]};
}

} // namespace

const TerminalConsole::Sequences& TerminalConsole::TerminalSequences() {
    if (sequences_) return *sequences_;
    sequences_.emplace();
    // The description of $TERM, read once; a terminal without one gets no sequence. A
    // screen library's terminal in force (FS's) is put back as it was.
    TERMINAL* const previous = cur_term;
    int error = 0;
    if (::setupterm(nullptr, outputFd_, &error) != OK) {
        ::set_curterm(previous);
        return *sequences_;
    }
    TERMINAL* const own = cur_term;
    Sequences& s = *sequences_;
    s.clear = Capability("clear");
    s.clearToEnd = Capability("el");
    s.moveTo = Capability("cup");
    s.beep = Capability("bel");
    s.askPosition = Capability("u7");
    s.positionAnswer = Capability("u6");
    ::set_curterm(previous);
    ::del_curterm(own);
    return s;
}

void TerminalConsole::ClearScreen() {
    if (outputIsTerminal_) WriteText(TerminalSequences().clear);
}

CursorPos TerminalConsole::CursorPosition() {
    CursorPos position;
    if (!outputIsTerminal_ || !inputIsTerminal_) return position;
    const Sequences& s = TerminalSequences();
    // Asked only where the terminal says how (u7) and how it answers (u6).
    if (s.askPosition.empty() || s.positionAnswer.empty()) return position;
    Flush();
    RawMode raw(inputFd_);
    WriteAll(outputFd_, s.askPosition);
    const char last = s.positionAnswer.back(); // the answer's last byte
    std::string answer;
    while (answer.size() < 32) {
        std::optional<int> byte = ReadByte(5);
        if (!byte) return position;
        answer.push_back(static_cast<char>(*byte));
        if (*byte == static_cast<unsigned char>(last)) break;
    }
    return ParseCursorAnswer(s.positionAnswer, answer).value_or(position);
}

void TerminalConsole::PlaceCursor(int column, int row) {
    if (!outputIsTerminal_) return;
    const std::string& moveTo = TerminalSequences().moveTo;
    if (moveTo.empty()) return;
    // cup counts from 0.
    if (const char* sequence = ::tiparm(moveTo.c_str(), row - 1, column - 1)) WriteText(sequence);
}

void TerminalConsole::Tone() {
    if (outputIsTerminal_) WriteText(TerminalSequences().beep);
}

} // namespace dossvc
