// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/screen_ncurses.h"

#include "dos_services/interrupts.h"
#include "dos_services/scan_codes.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <langinfo.h>
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace dossvc {

namespace {

// What a signal handler needs to give the terminal back; only async-signal-safe calls
// (write, tcsetattr) touch it.
struct SignalRestore {
    volatile sig_atomic_t active = 0;
    int fd = STDOUT_FILENO;
    bool haveMode = false;
    termios mode{};
    char leave[256] = {};
    std::size_t leaveLength = 0;
};
SignalRestore g_restore;

// The terminal restore in force while the screen is open (interrupts.h): the run's
// interrupt handling calls it before the signal ends the program.
extern "C" void RestoreScreenTerminal() {
    if (!g_restore.active) return;
    g_restore.active = 0;
    ssize_t ignored = write(g_restore.fd, g_restore.leave, g_restore.leaveLength);
    (void)ignored;
    if (g_restore.haveMode) tcsetattr(g_restore.fd, TCSANOW, &g_restore.mode);
}

// A resize or a continue (after Ctrl+Z or a stop from outside) while the screen is open:
// the key wait draws the screen again. Installed without SA_RESTART, so the waiting read
// returns at once.
volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_continued = 0;

extern "C" void NoteResize(int) {
    g_resized = 1;
}

extern "C" void NoteContinue(int) {
    g_continued = 1;
}

constexpr int kRedrawSignals[] = {SIGWINCH, SIGCONT};
struct sigaction g_previousRedraw[std::size(kRedrawSignals)];

void AppendCapability(const char* name) {
    char* cap = tigetstr(const_cast<char*>(name));
    if (cap == nullptr || cap == reinterpret_cast<char*>(-1)) return;
    const std::size_t n = std::strlen(cap);
    if (g_restore.leaveLength + n >= sizeof g_restore.leave) return;
    std::memcpy(g_restore.leave + g_restore.leaveLength, cap, n);
    g_restore.leaveLength += n;
}

void PrepareSignalRestore() {
    g_restore.leaveLength = 0;
    AppendCapability("sgr0");
    AppendCapability("cnorm");
    AppendCapability("rmcup");
    g_restore.active = 1;
}

// Before newterm: ncurses then leaves SIGWINCH to us (it takes only a default action).
void InstallRedrawSignals() {
    g_resized = 0;
    g_continued = 0;
    constexpr void (*kHandlers[])(int) = {NoteResize, NoteContinue};
    for (std::size_t k = 0; k < std::size(kRedrawSignals); ++k) {
        struct sigaction action {};
        action.sa_handler = kHandlers[k];
        sigemptyset(&action.sa_mask);
        sigaction(kRedrawSignals[k], &action, &g_previousRedraw[k]);
    }
}

void RemoveRedrawSignals() {
    for (std::size_t k = 0; k < std::size(kRedrawSignals); ++k)
        sigaction(kRedrawSignals[k], &g_previousRedraw[k], nullptr);
}

// DOS colour numbers (blue 1, green 2, cyan 3, red 4, ...) in curses order.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// DOS scan codes of the cursor and function keys.
int ScanCode(int key) {
    switch (key) {
    case KEY_UP:
        return scan::Up;
    case KEY_DOWN:
        return scan::Down;
    case KEY_LEFT:
        return scan::Left;
    case KEY_RIGHT:
        return scan::Right;
    case KEY_HOME:
        return scan::Home;
    case KEY_END:
        return scan::End;
    case KEY_PPAGE:
        return scan::PageUp;
    case KEY_NPAGE:
        return scan::PageDown;
    case KEY_IC:
        return scan::Insert;
    case KEY_DC:
        return scan::Delete;
    case KEY_F(11):
        return scan::F11;
    case KEY_F(12):
        return scan::F12;
    default:
        if (key >= KEY_F(1) && key <= KEY_F(10)) return scan::F1 + (key - KEY_F(1));
        return 0;
    }
}

} // namespace

struct NcursesScreen::Terminal {
    SCREEN* screen = nullptr;
    std::optional<TerminalRestoreInForce> restore;
};

std::string TooSmallMessage(int width, int height) {
    return "The terminal is " + std::to_string(width) + " x " + std::to_string(height) +
           " characters; 80 x 25 are needed.";
}

std::unique_ptr<NcursesScreen> NcursesScreen::Open(std::string& error) {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col != 0 && size.ws_row != 0 &&
        (size.ws_col < kScreenColumns || size.ws_row < kScreenRows)) {
        error = TooSmallMessage(size.ws_col, size.ws_row);
        return nullptr;
    }
    std::unique_ptr<NcursesScreen> self(new NcursesScreen);
    self->terminal_ = std::make_unique<Terminal>();

    g_restore.fd = STDOUT_FILENO;
    g_restore.haveMode = tcgetattr(STDOUT_FILENO, &g_restore.mode) == 0;

    // Checked before newterm, which would otherwise draw (enter the alternate screen).
    int setupError = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &setupError) != OK) {
        error = "The terminal type is unknown; set TERM to the terminal in use.";
        return nullptr;
    }
    char* cup = tigetstr(const_cast<char*>("cup"));
    const bool canPlace = cup != nullptr && cup != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    if (!canPlace) {
        error = "The terminal cannot place the cursor; a full-screen terminal is needed.";
        return nullptr;
    }
    // When the terminal does not report its size, ncurses takes it from LINES and
    // COLUMNS or the terminal type; it is checked again below.
    InstallRedrawSignals();
    self->terminal_->screen = newterm(nullptr, stdout, stdin);
    if (self->terminal_->screen == nullptr) {
        RemoveRedrawSignals();
        error = "The terminal cannot be used for the full screen.";
        return nullptr;
    }
    self->open_ = true;
    PrepareSignalRestore();
    self->terminal_->restore.emplace(RestoreScreenTerminal);
    if (COLS < kScreenColumns || LINES < kScreenRows) {
        const int c = COLS, r = LINES;
        self->Close();
        error = TooSmallMessage(c, r);
        return nullptr;
    }

    const char* codeset = nl_langinfo(CODESET);
    self->unicode_ = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
    self->hasColours_ = has_colors();
    if (self->hasColours_) {
        start_color();
        use_default_colors();
        self->manyColours_ = COLORS >= 16;
    }
    cbreak(); // keys one by one; Ctrl+C and the other signal keys still work
    noecho();
    keypad(stdscr, TRUE);
    // The bytes of a cursor or function key arrive together; waiting ncurses' default
    // second for more after an Esc made Esc lag and swallowed a key typed just after it.
    set_escdelay(100);
    leaveok(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    curs_set(1);
    return self;
}

NcursesScreen::~NcursesScreen() {
    Close();
}

void NcursesScreen::Close() {
    if (!open_) return;
    open_ = false;
    g_restore.active = 0;
    terminal_->restore.reset();
    endwin();
    RemoveRedrawSignals();
    delscreen(terminal_->screen);
    terminal_->screen = nullptr;
}

bool NcursesScreen::Fits() const {
    return COLS >= kScreenColumns && LINES >= kScreenRows;
}

void NcursesScreen::Redraw() {
    if (g_resized) {
        g_resized = 0;
        winsize size{};
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col != 0 && size.ws_row != 0)
            resize_term(size.ws_row, size.ws_col); // no KEY_RESIZE: drawn here
    }
    if (g_continued) {
        // After a stop from outside, the shell has the terminal in its own mode.
        g_continued = 0;
        reset_prog_mode();
    }
    clearok(curscr, TRUE); // the shell or the terminal may have drawn over the screen
    erase();
    if (Fits()) {
        Draw(shown_);
        return;
    }
    // Too small for the panel: the size message in its place, until it is large enough.
    mvaddstr(0, 0, TooSmallMessage(COLS, LINES).c_str());
    refresh();
}

std::optional<int> NcursesScreen::GetKey() {
    if (pendingScanCode_ >= 0) {
        const int code = pendingScanCode_;
        pendingScanCode_ = -1;
        return code;
    }
    if (!open_) return std::nullopt;
    bool interrupted = false;
    for (;;) {
        if (g_resized || g_continued) Redraw();
        wint_t key = 0;
        errno = 0; // an EINTR left from before must not read as an interrupted wait
        const int kind = get_wch(&key);
        if (kind == ERR) {
            // A resize or a continue (drawn above) or another signal broke the wait.
            if (g_resized || g_continued || errno == EINTR) {
                interrupted = true;
                continue;
            }
            // ncurses keeps the interrupted read's ERR and hands it back once more; a real
            // end of input gives ERR again at every read.
            if (interrupted) {
                interrupted = false;
                continue;
            }
            return std::nullopt; // the terminal's input has ended
        }
        // The resize itself was handled above; ncurses reports its own resizeterm.
        if (kind == KEY_CODE_YES && key == KEY_RESIZE) continue;
        if (!Fits()) continue; // dropped: the panel they would act on cannot be seen
        if (kind == KEY_CODE_YES) {
            if (key == KEY_BACKSPACE) return 8;
            if (key == KEY_ENTER) return 13;
            const int code = ScanCode(static_cast<int>(key));
            if (code == 0) continue; // a key DOS has no code for (a resize, a mouse event)
            pendingScanCode_ = code;
            return 0;
        }
        if (key == 127) return 8;
        return static_cast<int>(key);
    }
}

void NcursesScreen::Beep() {
    if (open_) beep();
}

short NcursesScreen::PairFor(int foreground, int background) {
    short& pair = pairs_[foreground][background];
    if (pair != 0) return pair;
    if (nextPair_ >= COLOR_PAIRS) return 0;
    short fg = kCursesColour[foreground & 7];
    if ((foreground & 8) != 0 && manyColours_) fg = static_cast<short>(fg + 8);
    init_pair(nextPair_, fg, kCursesColour[background]);
    pair = nextPair_++;
    return pair;
}

void NcursesScreen::Show(const ScreenCells& screen) {
    if (!open_) return;
    shown_ = screen;
    if (g_resized || g_continued || !Fits()) {
        Redraw();
        return;
    }
    Draw(screen);
}

void NcursesScreen::Draw(const ScreenCells& screen) {
    for (int row = 1; row <= kScreenRows; ++row) {
        bool drewWide = false; // the cell before was drawn as a two-column character
        for (int column = 1; column <= kScreenColumns; ++column) {
            const Cell& cell = screen.image.at(column, row);
            if (cell.ch == kWideTail && drewWide) {
                drewWide = false;
                continue; // covered by the character before it
            }
            const int foreground = cell.attr & 0x0F;
            const int background = (cell.attr >> 4) & 0x07;
            attr_t attrs = A_NORMAL;
            short pair = 0;
            if (cell.attr != kPlainAttr) {
                if (hasColours_) {
                    pair = PairFor(foreground, background);
                    if ((foreground & 8) != 0 && !manyColours_) attrs |= A_BOLD;
                } else {
                    if (background != 0) attrs |= A_REVERSE;
                    if ((foreground & 8) != 0) attrs |= A_BOLD;
                }
            }
            const bool tailFollows =
                column < kScreenColumns && screen.image.at(column + 1, row).ch == kWideTail;
            wchar_t text[2] = {L'?', L'\0'};
            drewWide = false;
            if (cell.ch == kWideTail) {
                text[0] = L' '; // half of a character that was written over
            } else if (cell.ch < 0x20 || IsUnsafeChar(cell.ch) || CharColumns(cell.ch) == 0) {
                text[0] = L'?';
            } else if (cell.ch >= 0x80 && !unicode_) {
                text[0] = L'?';
            } else if (CharColumns(cell.ch) == 2) {
                if (tailFollows) {
                    text[0] = static_cast<wchar_t>(cell.ch);
                    drewWide = true;
                }
            } else {
                text[0] = static_cast<wchar_t>(cell.ch);
            }
            cchar_t shown;
            setcchar(&shown, text, attrs, pair, nullptr);
            mvadd_wch(row - 1, column - 1, &shown);
        }
    }
    move(screen.cursor.row - 1, screen.cursor.column - 1);
    refresh();
}

void NcursesConsole::WriteText(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
}

void NcursesConsole::WriteLine(std::string_view text) {
    WriteText(text);
    std::fputc('\n', stderr);
}

void NcursesConsole::WriteError(std::string_view line) {
    WriteLine(line);
}

std::optional<std::string> NcursesConsole::ReadLine(std::size_t maxLength) {
    std::string line;
    for (;;) {
        auto key = GetKey();
        if (!key) return line.empty() ? std::nullopt : std::optional<std::string>(line);
        if (*key == 0) {
            GetKey();
            continue;
        }
        if (*key == 13 || *key == 10) return line;
        if (*key == 8) {
            if (!line.empty()) line.pop_back();
        } else if (line.size() < maxLength && *key >= 32 && *key < 256) {
            line.push_back(static_cast<char>(*key));
        }
    }
}

} // namespace dossvc
