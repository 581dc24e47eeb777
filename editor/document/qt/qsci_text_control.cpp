// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/qt/qsci_text_control.h"

#include "editor/core/qt/dropped_files.h"
#include "editor/core/typed_text.h"
#include "editor/document/line_styles.h"
#include "editor/document/markup_colours.h"
#include "editor/document/qt/display_encoding.h"
#include "editor/input/qt/key_events.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <Qsci/qscicommandset.h>

#include <algorithm>
#include <string_view>
#include <utility>

namespace quillbox {

namespace {

// From kLongLineBytes on Scintilla measures and draws a line in pieces of about 100 bytes
// anyway; shorter lines keep their one style (without colours) and are drawn in one piece.
// The text's style; every other style (line_styles.h) is a copy of it, in the colour of
// its markup.
constexpr unsigned long kTextStyle = StyleOf(MarkupClass::Text, false);
// Measured pieces Scintilla keeps: room for the words of a long line and of the page.
constexpr unsigned long kPositionCacheEntries = 4096;
// The room kept between the caret and the view's side; a sideways scroll moves three times
// as far.
constexpr long kCaretSlopPixels = 50;

} // namespace

QsciTextControl::QsciTextControl(QWidget* parent) : QsciScintilla(parent) {
    // Scintilla holds UTF-8 for either display (see PositionOf).
    setUtf8(true);
    setEolMode(EolWindows);
    setEolVisibility(false);
    setWrapMode(WrapNone);
    setOverwriteMode(false);
    setAutoIndent(false);
    setFrameShape(QFrame::NoFrame);

    // Scintilla sizes its fonts in points: 13 pixels at the screen's resolution.
    QFont font("Courier New");
    font.setPointSizeF(13.0 * 72.0 / logicalDpiY());
    setFont(font);
    // Control bytes show as their mnemonics. A tab byte (let through by a negative tab
    // interval or Danger mode) is laid out by Scintilla itself and would show as blank
    // room: white space is drawn visible with its dots at size 0, so only the tab's arrow
    // shows.
    Send(SCI_SETVIEWWS, SCWS_VISIBLEALWAYS);
    Send(SCI_SETWHITESPACESIZE, 0);
    for (int margin = 0; margin < 5; ++margin)
        setMarginWidth(margin, 0);

    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Send(SCI_SETHSCROLLBAR, 1);
    Send(SCI_SETVSCROLLBAR, 1);
    Send(SCI_SETSCROLLWIDTH, 1);
    Send(SCI_SETSCROLLWIDTHTRACKING, 1);
    // A caret that leaves the view sideways moves it by a few words, not by one character:
    // typing at the end of a long line scrolls, and repaints the view, every few words
    // rather than at every key (as the platform's own edit control does).
    Send(SCI_SETXCARETPOLICY, CARET_SLOP | CARET_EVEN | CARET_JUMPS, kCaretSlopPixels);

    // Drawing cost only. Qt's backing store already keeps the screen from flickering, so
    // Scintilla's own buffer of each line drawn is a second copy; and the laid-out lines of
    // the page are kept, so a scroll draws them again without measuring their text again.
    Send(SCI_SETBUFFEREDDRAW, 0);
    Send(SCI_SETLAYOUTCACHE, SC_CACHE_PAGE);

    // Scintilla lays a line out again from scratch whenever it changes, measuring its text
    // in pieces: one at each change of style, and pieces of about 100 bytes within a long run
    // of one style. It keeps the measures of pieces under 30 bytes only. A line typed with
    // word wrap off grows to thousands of bytes, each key measuring all of it again; with
    // its words in two styles by turns (that look the same), each word is a piece of its
    // own, found in the cache, and a key measures only the word it changes.
    Send(SCI_SETPOSITIONCACHE, kPositionCacheEntries);
    connect(this, &QsciScintillaBase::SCN_STYLENEEDED, this, &QsciTextControl::StyleLines);

    // Nothing of QScintilla's own keymap may act on a key: every key goes through the
    // handlers and the default actions below.
    standardCommands()->clearKeys();
    standardCommands()->clearAlternateKeys();
    Send(SCI_CLEARALLCMDKEYS);

    // Only the insertion check is needed. Every other modification notice costs QScintilla
    // work proportional to the edit's offset in the text (about 0.2 ms per key at 32 KB).
    Send(SCI_SETMODEVENTMASK, SC_MOD_INSERTCHECK);
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this, &QsciTextControl::OnModified);
    // Scintilla tells when its text leaves or reaches the save point; Modified() also
    // holds a mark set without an edit, which SetModified tells itself.
    connect(this, &QsciScintillaBase::SCN_SAVEPOINTLEFT, this, [this] { ReportModified(); });
    connect(this, &QsciScintillaBase::SCN_SAVEPOINTREACHED, this, [this] { ReportModified(); });
    SetUpMisspeltMarks();
}

long QsciTextControl::Send(unsigned msg, unsigned long w, long l) const {
    return SendScintilla(msg, w, l);
}

void QsciTextControl::setFont(const QFont& font) {
    QsciScintilla::setFont(font);
    CopyTextStyleToOtherStyles();
    wideCharacter_ = std::max<long>(SendScintilla(SCI_TEXTWIDTH, 0UL, "W"), 1);
}

void QsciTextControl::changeEvent(QEvent* e) {
    QsciScintilla::changeEvent(e);
    CopyTextStyleToOtherStyles();
}

namespace {

Rgb RgbOf(long scintillaColour) {
    return {static_cast<std::uint8_t>(scintillaColour & 0xFF),
            static_cast<std::uint8_t>((scintillaColour >> 8) & 0xFF),
            static_cast<std::uint8_t>((scintillaColour >> 16) & 0xFF)};
}

long ScintillaColourOf(Rgb c) {
    return c.r | (c.g << 8) | (c.b << 16);
}

} // namespace

// Every other style is the text's in every attribute QScintilla sets, but the colour of its
// markup, chosen for the text's background and colour (a disabled control's too).
void QsciTextControl::CopyTextStyleToOtherStyles() {
    const Rgb back = RgbOf(Send(SCI_STYLEGETBACK, kTextStyle));
    const Rgb fore = RgbOf(Send(SCI_STYLEGETFORE, kTextStyle));
    // Each change of a style lays every line out again, so only what differs is set.
    char name[256] = {}, otherName[256] = {};
    const bool named = Send(SCI_STYLEGETFONT, kTextStyle) < static_cast<long>(sizeof name);
    if (named) SendScintilla(SCI_STYLEGETFONT, kTextStyle, name);
    for (unsigned long other = kTextStyle + 1; other < kLineStyles; ++other) {
        if (named && Send(SCI_STYLEGETFONT, other) < static_cast<long>(sizeof otherName)) {
            SendScintilla(SCI_STYLEGETFONT, other, otherName);
            if (std::string_view(name) != otherName) SendScintilla(SCI_STYLESETFONT, other, name);
        }
        for (const auto& [get, set] :
             {std::pair{SCI_STYLEGETSIZEFRACTIONAL, SCI_STYLESETSIZEFRACTIONAL},
              {SCI_STYLEGETWEIGHT, SCI_STYLESETWEIGHT},
              {SCI_STYLEGETITALIC, SCI_STYLESETITALIC},
              {SCI_STYLEGETUNDERLINE, SCI_STYLESETUNDERLINE},
              {SCI_STYLEGETBACK, SCI_STYLESETBACK},
              {SCI_STYLEGETCHARACTERSET, SCI_STYLESETCHARACTERSET},
              {SCI_STYLEGETEOLFILLED, SCI_STYLESETEOLFILLED},
              {SCI_STYLEGETCASE, SCI_STYLESETCASE}}) {
            const long value = Send(get, kTextStyle);
            if (Send(get, other) != value) Send(set, other, value);
        }
        const long colour = ScintillaColourOf(
            MarkupColour(ClassOfStyle(static_cast<int>(other)), back, fore, isEnabled()));
        if (Send(SCI_STYLEGETFORE, other) != colour) Send(SCI_STYLESETFORE, other, colour);
    }
}

void QsciTextControl::SetMarkupColours(bool on) {
    const MarkupRules rules = MarkupRulesOf(Kind());
    if (on == coloured_ && (!on || rules == rules_)) return;
    coloured_ = on;
    rules_ = rules;
    // Every line is styled again as it is next drawn.
    Send(SCI_STARTSTYLING, 0);
    viewport()->update();
}

// Styles whole lines, from the start of the first line not yet styled to the end of the
// line that holds `upTo` (see line_styles.h). With the markup in colour each line is read
// from the state the line before it ended in, which Scintilla keeps as that line's state;
// while the last line's state comes out changed, the lines after it are styled too, as far
// as the view shows (those below it are styled when they show).
void QsciTextControl::StyleLines(int upTo) {
    auto line = static_cast<unsigned long>(
        Send(SCI_LINEFROMPOSITION, static_cast<unsigned long>(Send(SCI_GETENDSTYLED))));
    const long start = Send(SCI_POSITIONFROMLINE, line);
    const long length = Send(SCI_GETLENGTH);
    const long wanted = std::min<long>(upTo, length);
    if (wanted <= start) return;
    const auto lineStart = [&](long l) {
        return l >= Send(SCI_GETLINECOUNT)
                   ? length
                   : Send(SCI_POSITIONFROMLINE, static_cast<unsigned long>(l));
    };
    const long end =
        lineStart(Send(SCI_LINEFROMPOSITION, static_cast<unsigned long>(wanted - 1)) + 1);
    const long limit =
        coloured_
            ? std::max(end, lineStart(Send(SCI_GETFIRSTVISIBLELINE) + Send(SCI_LINESONSCREEN) + 1))
            : end;
    const auto* text = reinterpret_cast<const char*>(
        Send(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), limit - start));
    if (!text) return;
    styles_.assign(static_cast<std::size_t>(limit - start), static_cast<char>(kTextStyle));
    MarkupState state =
        coloured_ && line > 0 ? static_cast<MarkupState>(Send(SCI_GETLINESTATE, line - 1)) : 0;
    bool stateChanged = false;
    long from = start;
    for (; from < limit && (from < end || stateChanged); from = lineStart(++line)) {
        const long lineEnd = std::min(Send(SCI_GETLINEENDPOSITION, line), limit);
        const std::string_view bytes(text + (from - start),
                                     static_cast<std::size_t>(lineEnd - from));
        const std::span<char> styles(styles_.data() + (from - start), bytes.size());
        if (!coloured_) {
            if (bytes.size() >= kLongLineBytes) StyleLine(bytes, {}, styles);
            continue;
        }
        classes_.resize(bytes.size());
        state = ClassifyLine(rules_, bytes, state, classes_);
        StyleLine(bytes, classes_, styles);
        // Scintilla keeps a line's state as an int: its 32 bits are the state's.
        stateChanged = static_cast<MarkupState>(Send(SCI_GETLINESTATE, line)) != state;
        if (stateChanged) Send(SCI_SETLINESTATE, line, static_cast<std::int32_t>(state));
    }
    Send(SCI_STARTSTYLING, static_cast<unsigned long>(start));
    SendScintilla(SCI_SETSTYLINGEX, static_cast<uintptr_t>(std::min(from, limit) - start),
                  styles_.data());
}

// Offsets and positions. Under a UTF-8 display Scintilla holds the document's bytes, and a
// position is an offset. A Windows-1252 document is held as its UTF-8 text, one character
// per byte of the document, so that Scintilla draws each byte as the code page's
// character: an offset is then a character index, found through Scintilla's index of the
// characters at each line's start and a count within the line.

long QsciTextControl::PositionOf(int offset) const {
    if (display_ == DisplayEncoding::Utf8) return offset;
    const auto line = static_cast<unsigned long>(Send(SCI_LINEFROMINDEXPOSITION,
                                                      static_cast<unsigned long>(offset),
                                                      SC_LINECHARACTERINDEX_UTF32));
    const long start = Send(SCI_POSITIONFROMLINE, line);
    const long within = offset - Send(SCI_INDEXPOSITIONFROMLINE, line, SC_LINECHARACTERINDEX_UTF32);
    return within <= 0 ? start
                       : Send(SCI_POSITIONRELATIVE, static_cast<unsigned long>(start), within);
}

int QsciTextControl::OffsetOf(long position) const {
    if (display_ == DisplayEncoding::Utf8) return static_cast<int>(position);
    const auto line = static_cast<unsigned long>(
        Send(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    return static_cast<int>(Send(SCI_INDEXPOSITIONFROMLINE, line, SC_LINECHARACTERINDEX_UTF32) +
                            Send(SCI_COUNTCHARACTERS,
                                 static_cast<unsigned long>(Send(SCI_POSITIONFROMLINE, line)),
                                 position));
}

int QsciTextControl::LineStartOffset(int line) const {
    const auto l = static_cast<unsigned long>(line);
    return static_cast<int>(display_ == DisplayEncoding::Utf8
                                ? Send(SCI_POSITIONFROMLINE, l)
                                : Send(SCI_INDEXPOSITIONFROMLINE, l, SC_LINECHARACTERINDEX_UTF32));
}

std::string QsciTextControl::Held(const std::string& bytes) const {
    return display_ == DisplayEncoding::Utf8 ? bytes : Windows1252ToUtf8(bytes);
}

// Under a UTF-8 display the caret never stops inside a character of several bytes: a
// position inside one moves to its end going forward, else to its start. Each byte that
// is no UTF-8 is a character of its own, as Scintilla shows it.
long QsciTextControl::OutsideCharacter(long position, bool forward) const {
    if (display_ != DisplayEncoding::Utf8 || position <= 0 || position >= Send(SCI_GETLENGTH))
        return position;
    const auto byte =
        static_cast<unsigned char>(Send(SCI_GETCHARAT, static_cast<unsigned long>(position)));
    if ((byte & 0xC0) != 0x80) return position;
    const long start = Send(SCI_POSITIONBEFORE, static_cast<unsigned long>(position));
    const long end = Send(SCI_POSITIONAFTER, static_cast<unsigned long>(start));
    if (end <= position) return position;
    return forward ? end : start;
}

// The offsets of the character before and after `offset` (not CR LF, which the callers
// take as one): one byte, or under a UTF-8 display the whole character.
int QsciTextControl::CharacterBefore(int offset) const {
    if (display_ != DisplayEncoding::Utf8 ||
        static_cast<unsigned char>(Send(SCI_GETCHARAT, static_cast<unsigned long>(offset - 1))) <
            0x80)
        return offset - 1;
    return static_cast<int>(Send(SCI_POSITIONBEFORE, static_cast<unsigned long>(offset)));
}

int QsciTextControl::CharacterAfter(int offset) const {
    if (display_ != DisplayEncoding::Utf8 ||
        static_cast<unsigned char>(Send(SCI_GETCHARAT, static_cast<unsigned long>(offset))) < 0x80)
        return offset + 1;
    return static_cast<int>(Send(SCI_POSITIONAFTER, static_cast<unsigned long>(offset)));
}

int QsciTextControl::CharacterStep(int offset, bool forward) const {
    const int length = GetTextLength();
    offset = std::clamp(offset, 0, length);
    if (forward) {
        if (offset >= length) return length;
        return Range(offset, offset + 2) == "\r\n" ? offset + 2 : CharacterAfter(offset);
    }
    if (offset <= 0) return 0;
    return offset >= 2 && Range(offset - 2, offset) == "\r\n" ? offset - 2
                                                              : CharacterBefore(offset);
}

// The bytes [from, to), cut to the text: a range that runs past either end holds what the
// text has of it (Delete on the last character asks for two bytes where one is left).
std::string QsciTextControl::Range(int from, int to) const {
    from = std::max(from, 0);
    to = std::min(to, GetTextLength());
    if (to <= from) return {};
    const long a = PositionOf(from);
    const long length = PositionOf(to) - a;
    auto* p = reinterpret_cast<const char*>(
        Send(SCI_GETRANGEPOINTER, static_cast<unsigned long>(a), length));
    if (!p) return {};
    const std::string_view held(p, static_cast<std::size_t>(length));
    return display_ == DisplayEncoding::Utf8 ? std::string(held) : Utf8ToWindows1252(held);
}

void QsciTextControl::Refuse() {
    QApplication::beep();
    if (onRefused) onRefused();
}

bool QsciTextControl::ReplaceRange(int from, int to, const std::string& s) {
    if (!FitsAfterReplacing(to - from, s.size())) {
        Refuse();
        return false;
    }
    if (!typing_) EndTypingRun();
    ownEdit_ = true;
    const EditNotice notice = NoticeOf(from, to > from ? Range(from, to) : std::string(), s);
    const std::string held = Held(s);
    Send(SCI_BEGINUNDOACTION);
    Send(SCI_SETTARGETRANGE, static_cast<unsigned long>(PositionOf(from)), PositionOf(to));
    SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(held.size()), held.data());
    Send(SCI_ENDUNDOACTION);
    Send(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(Send(SCI_GETTARGETEND)));
    ScrollToCaretSoon();
    ownEdit_ = false;
    ReportEdit(notice);
    return true;
}

// Bringing the caret into view lays its line out again, which costs in proportion to the
// line's length. After an edit it is done once the events at hand are handled (before the
// paint they cause), so that a burst of typed keys does it once; and at once before
// anything that depends on the view: every event other than a key, and every move key.
void QsciTextControl::ScrollToCaretSoon() {
    if (scrollPending_) return;
    scrollPending_ = true;
    QMetaObject::invokeMethod(
        this, [this] { ScrollToCaret(); }, Qt::QueuedConnection);
}

void QsciTextControl::ScrollToCaret() {
    if (!scrollPending_) return;
    scrollPending_ = false;
    GrowScrollWidthAhead();
    Send(SCI_SCROLLCARET);
}

// Scintilla widens the horizontal scroll range to the widest line it has drawn, so a line
// typed past the range would change it, and repaint the scroll bar, at every key. When the
// caret's line reaches the range, the range grows half a view ahead of it at once.
void QsciTextControl::GrowScrollWidthAhead() {
    const auto line = static_cast<unsigned long>(
        Send(SCI_LINEFROMPOSITION, static_cast<unsigned long>(Send(SCI_GETCURRENTPOS))));
    const long end = Send(SCI_GETLINEENDPOSITION, line);
    // A line whose every character were as wide as "W" would not reach the range yet: no
    // need to lay it out here.
    const long width = Send(SCI_GETSCROLLWIDTH);
    if ((end - Send(SCI_POSITIONFROMLINE, line)) * wideCharacter_ < width) return;
    const long x = Send(SCI_POINTXFROMPOSITION, 0, end) + Send(SCI_GETXOFFSET);
    if (x < width) return;
    Send(SCI_SETSCROLLWIDTH, static_cast<unsigned long>(x + viewport()->width() / 2));
}

// A last guard for insertions that do not come through this class (a drop, a middle-button
// paste): an insertion that would pass the limit is turned into nothing. The notice carries
// no text, so the length Scintilla holds counts: under Windows-1252 it is never less than the
// document's bytes it stands for.
void QsciTextControl::OnModified(int position, int type, const char* text, int length,
                                 int linesAdded, int, int, int, int, int) {
    if (noticing_ && (type & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT))) {
        // Under Windows-1252 each character held stands for one byte of the document.
        const int bytes =
            display_ == DisplayEncoding::Utf8 || !text
                ? length
                : static_cast<int>(
                      Utf8ToWindows1252({text, static_cast<std::size_t>(length)}).size());
        const int offset = OffsetOf(position);
        const int lines = linesAdded < 0 ? -linesAdded : linesAdded;
        if (type & SC_MOD_INSERTTEXT)
            ReportEdit({offset, 0, bytes, 0, lines});
        else
            ReportEdit({offset, bytes, 0, lines, 0});
        return;
    }
    if (ownEdit_ || !(type & SC_MOD_INSERTCHECK)) return;
    if (FitsAfterReplacing(0, static_cast<std::size_t>(length))) return;
    SendScintilla(SCI_CHANGEINSERTION, static_cast<uintptr_t>(0), "");
    Refuse();
}

void QsciTextControl::WithEditNotices(const std::function<void()>& edit) {
    if (noticing_) {
        edit();
        return;
    }
    noticing_ = true;
    Send(SCI_SETMODEVENTMASK, SC_MOD_INSERTCHECK | SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT);
    edit();
    Send(SCI_SETMODEVENTMASK, SC_MOD_INSERTCHECK);
    noticing_ = false;
}

// Selection and caret.

int QsciTextControl::GetSelStart() const {
    return OffsetOf(Send(SCI_GETSELECTIONSTART));
}

int QsciTextControl::GetSelLength() const {
    return OffsetOf(Send(SCI_GETSELECTIONEND)) - GetSelStart();
}

void QsciTextControl::SetSelStart(int n) {
    if (n < 0) {
        Send(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(Send(SCI_GETCURRENTPOS)));
        return;
    }
    n = std::min(n, GetTextLength());
    const long pos = PositionOf(n);
    SetSel(pos, pos, pos > Send(SCI_GETCURRENTPOS));
}

void QsciTextControl::SetSelLength(int n) {
    int start = GetSelStart();
    int end = std::clamp(start + std::max(n, 0), start, GetTextLength());
    SetSel(PositionOf(start), PositionOf(end), true);
}

void QsciTextControl::SetSelection(int a, int b) {
    if (a == -1 && b == -1) {
        SetSelStart(-1);
        return;
    }
    int len = GetTextLength();
    a = std::clamp(a, 0, len);
    b = b < 0 ? len : std::min(b, len);
    const long from = PositionOf(a);
    SetSel(from, PositionOf(b), from > Send(SCI_GETCURRENTPOS));
}

// Selects from anchor to caret, both moved out of a character they fall into, so that a
// selection holds whole characters; an empty one moves to the end of the character when
// `forward`, else to its start.
void QsciTextControl::SetSel(long anchor, long caret, bool forward) {
    if (caret != Send(SCI_GETCURRENTPOS)) EndTypingRun();
    if (anchor == caret) {
        caret = anchor = OutsideCharacter(caret, forward);
    } else {
        const bool ahead = caret > anchor;
        anchor = OutsideCharacter(anchor, !ahead);
        caret = OutsideCharacter(caret, ahead);
    }
    Send(SCI_SETSEL, static_cast<unsigned long>(anchor), caret);
}

void QsciTextControl::SelectAll() {
    EndTypingRun();
    Send(SCI_SELECTALL);
}

void QsciTextControl::ReplaceSelection(const std::string& s) {
    int start = GetSelStart();
    ReplaceRange(start, start + GetSelLength(), s);
}

void QsciTextControl::TypeText(const std::string& s) {
    const int start = GetSelStart();
    const int length = GetSelLength();
    TypeRange(start, length, start + length, s);
}

void QsciTextControl::TypeOver(const std::string& s, int end) {
    const int start = GetSelStart();
    const int length = GetSelLength();
    TypeRange(start, length, std::clamp(end, start + length, GetTextLength()), s);
}

void QsciTextControl::TypeRange(int start, int length, int end, const std::string& s) {
    if (!runOpen_ || runEnd_ != start || length != 0) EndTypingRun();
    if (undoDepth_ == 0 && !runOpen_) {
        Send(SCI_BEGINUNDOACTION);
        runOpen_ = true;
    }
    typing_ = true;
    const bool done = ReplaceRange(start, end, s);
    typing_ = false;
    if (runOpen_ && done)
        runEnd_ = start + static_cast<int>(s.size());
    else
        EndTypingRun();
}

void QsciTextControl::EndTypingRun() {
    if (!runOpen_) return;
    runOpen_ = false;
    runEnd_ = -1;
    Send(SCI_ENDUNDOACTION);
}

std::string QsciTextControl::GetSelText() const {
    int start = GetSelStart();
    return Range(start, start + std::min(GetSelLength(), 255));
}

void QsciTextControl::ClearSelection() {
    if (GetSelLength() > 0) ReplaceSelection({});
}

// Lines.

int QsciTextControl::LineFromChar(int n) const {
    if (n < 0) n = GetSelStart();
    n = std::min(n, GetTextLength());
    return static_cast<int>(Send(SCI_LINEFROMPOSITION, static_cast<unsigned long>(PositionOf(n))));
}

int QsciTextControl::LineIndex(int line) const {
    if (line < 0 || line >= GetLineCount()) return -1;
    return LineStartOffset(line);
}

int QsciTextControl::LineEndOffset(int line) const {
    return OffsetOf(Send(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line)));
}

int QsciTextControl::LineLength(int n) const {
    int line = LineFromChar(n);
    return LineEndOffset(line) - LineIndex(line);
}

std::string QsciTextControl::GetLine(int line) const {
    int start = LineIndex(line);
    if (start < 0) return {};
    return Range(start, std::min(LineEndOffset(line), start + 255));
}

int QsciTextControl::GetLineCount() const {
    return static_cast<int>(Send(SCI_GETLINECOUNT));
}

int QsciTextControl::LinesCount() const {
    int count = GetLineCount();
    return LineLength(LineIndex(count - 1)) == 0 ? count - 1 : count;
}

void QsciTextControl::LinesDelete(int line) {
    int start = LineIndex(line);
    if (start < 0) return;
    int next = LineIndex(line + 1);
    ReplaceRange(start, next >= 0 ? next : LineEndOffset(line), {});
}

void QsciTextControl::LinesInsert(int line, const std::string& s) {
    if (line < 0) return;
    int start = LineIndex(line);
    if (start >= 0) {
        ReplaceRange(start, start, s + "\r\n");
        return;
    }
    // Past the last line: a new line after it.
    int len = GetTextLength();
    std::string tail = Range(std::max(len - 2, 0), len);
    std::string text = (len == 0 || tail == "\r\n") ? s + "\r\n" : "\r\n" + s + "\r\n";
    ReplaceRange(len, len, text);
}

// Whole text.

int QsciTextControl::GetTextLength() const {
    return OffsetOf(Send(SCI_GETLENGTH));
}

std::string QsciTextControl::GetTextBuffer() const {
    return Range(0, GetTextLength());
}

void QsciTextControl::SetTextBuffer(const std::string& text) {
    if (ReplaceRange(0, GetTextLength(), text)) Send(SCI_GOTOPOS, 0);
}

void QsciTextControl::LoadText(const std::string& bytes) {
    const EditNotice notice{0, GetTextLength(), static_cast<int>(bytes.size()), GetLineCount() - 1,
                            LineEndsIn(bytes)};
    EndTypingRun();
    ownEdit_ = true;
    Send(SCI_CLEARALL);
    const DisplayEncoding display = DisplayEncodingOf(bytes);
    if (display != display_)
        Send(display == DisplayEncoding::Windows1252 ? SCI_ALLOCATELINECHARACTERINDEX
                                                     : SCI_RELEASELINECHARACTERINDEX,
             SC_LINECHARACTERINDEX_UTF32);
    display_ = display;
    const std::string held = Held(bytes);
    SendScintilla(SCI_ADDTEXT, static_cast<uintptr_t>(held.size()), held.data());
    Send(SCI_EMPTYUNDOBUFFER);
    Send(SCI_SETSAVEPOINT);
    Send(SCI_GOTOPOS, 0);
    ownEdit_ = false;
    forcedModified_ = false;
    ReportEdit(notice);
    ReportModified();
}

bool QsciTextControl::Modified() const {
    return forcedModified_ || Send(SCI_GETMODIFY) != 0;
}

void QsciTextControl::SetModified(bool modified) {
    EndTypingRun();
    forcedModified_ = modified;
    if (!modified) Send(SCI_SETSAVEPOINT);
    ReportModified();
}

bool QsciTextControl::CanUndo() const {
    return Send(SCI_CANUNDO) != 0;
}

void QsciTextControl::UndoLast() {
    ReplayStep(SCI_UNDO);
}

// An undo or a redo: Scintilla's own edits, each told as an edit notice.
void QsciTextControl::ReplayStep(unsigned message) {
    EndTypingRun();
    ownEdit_ = true;
    WithEditNotices([this, message] { Send(message); });
    ownEdit_ = false;
}

bool QsciTextControl::CanRedo() const {
    return Send(SCI_CANREDO) != 0;
}

void QsciTextControl::RedoLast() {
    ReplayStep(SCI_REDO);
}

// Clipboard: the text in the display's encoding, line ends made CR LF on the way in.

std::string QsciTextControl::FromOutside(const QString& text) const {
    return NormaliseLineEnds(FromDisplayEncoding(text, display_));
}

void QsciTextControl::CopyToClipboard() {
    if (GetSelLength() == 0) return;
    int start = GetSelStart();
    std::string bytes = Range(start, start + GetSelLength());
    QGuiApplication::clipboard()->setText(InDisplayEncoding(bytes, display_));
}

void QsciTextControl::CutToClipboard() {
    if (GetSelLength() == 0) return;
    CopyToClipboard();
    ClearSelection();
}

void QsciTextControl::PasteFromClipboard() {
    const std::string bytes = FromOutside(QGuiApplication::clipboard()->text());
    if (bytes.empty()) return;
    ReplaceSelection(bytes);
}

// A drop or a middle-button paste, which Scintilla inserts itself: the same conversion as a
// paste, into the text Scintilla holds.
QByteArray QsciTextControl::fromMimeData(const QMimeData* source, bool& rectangular) const {
    rectangular = false;
    const std::string held = Held(FromOutside(source->text()));
    return QByteArray(held.data(), static_cast<qsizetype>(held.size()));
}

void QsciTextControl::SetFormatRect(const FormatRect& r) {
    int width = viewport()->width();
    Send(SCI_SETMARGINLEFT, 0, std::max(r.left, 0));
    Send(SCI_SETMARGINRIGHT, 0, std::max(width - r.right, 0));
}

// Qt paints only from the event loop, so the parts of an edit made in one handler already
// show as one change. Holding back means only that a paint reached while an edit is half
// done (a nested event loop) is put off: its region is painted once the edit is over.
// Nothing else is repainted, unlike setUpdatesEnabled(true), which repaints the whole
// control and both scroll bars.
void QsciTextControl::SuspendUpdates() {
    ++suspendDepth_;
}

void QsciTextControl::ResumeUpdates() {
    if (suspendDepth_ == 0 || --suspendDepth_ > 0 || heldBack_.isEmpty()) return;
    viewport()->update(heldBack_);
    heldBack_ = QRegion();
}

bool QsciTextControl::viewportEvent(QEvent* e) {
    ScrollToCaret();
    if (e->type() == QEvent::Paint && suspendDepth_ > 0) {
        heldBack_ += static_cast<QPaintEvent*>(e)->region();
        return true;
    }
    return QsciScintilla::viewportEvent(e);
}

void QsciTextControl::BeginUndoAction() {
    EndTypingRun();
    ++undoDepth_;
    Send(SCI_BEGINUNDOACTION);
}
void QsciTextControl::EndUndoAction() {
    if (undoDepth_ > 0) --undoDepth_;
    Send(SCI_ENDUNDOACTION);
}

// Caret moves, the limit, typed characters.

void QsciTextControl::Move(Motion motion, bool extend) {
    struct Messages {
        unsigned plain, extend;
    };
    static constexpr Messages kMoves[] = {
        {SCI_CHARLEFT, SCI_CHARLEFTEXTEND},
        {SCI_CHARRIGHT, SCI_CHARRIGHTEXTEND},
        {SCI_WORDLEFT, SCI_WORDLEFTEXTEND},
        {SCI_WORDRIGHT, SCI_WORDRIGHTEXTEND},
        {SCI_LINEUP, SCI_LINEUPEXTEND},
        {SCI_LINEDOWN, SCI_LINEDOWNEXTEND},
        {SCI_HOME, SCI_HOMEEXTEND},
        {SCI_LINEEND, SCI_LINEENDEXTEND},
        {SCI_DOCUMENTSTART, SCI_DOCUMENTSTARTEXTEND},
        {SCI_DOCUMENTEND, SCI_DOCUMENTENDEXTEND},
        {SCI_PAGEUP, SCI_PAGEUPEXTEND},
        {SCI_PAGEDOWN, SCI_PAGEDOWNEXTEND},
    };
    // A move starts from the view as the last edit left it (a page is a page of the view).
    EndTypingRun();
    ScrollToCaret();
    const Messages& m = kMoves[static_cast<int>(motion)];
    Send(extend ? m.extend : m.plain);
}

bool QsciTextControl::FitsAfterReplacing(int removed, std::size_t inserted) const {
    return static_cast<long long>(GetTextLength()) - removed + static_cast<long long>(inserted) <=
           kMaxDocumentBytes;
}

void QsciTextControl::RunHandler(const std::function<void()>& handler) {
    if (errors_)
        RunReported(*errors_, handler);
    else
        handler();
}

bool QsciTextControl::event(QEvent* e) {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease &&
        e->type() != QEvent::ShortcutOverride && e->type() != QEvent::MetaCall)
        ScrollToCaret();
    if (e->type() == QEvent::ShortcutOverride) {
        // The control claims no key: the menus' shortcuts always win.
        e->ignore();
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        // Tab and back-tab are keys of the text, which Qt would spend on moving the focus.
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    return QsciScintilla::event(e);
}

void QsciTextControl::keyPressEvent(QKeyEvent* e) {
    RunHandler([&] { keys::KeyDown(*chain_, *keyboard_, e); });
}

void QsciTextControl::keyReleaseEvent(QKeyEvent* e) {
    RunHandler([&] { keys::KeyUp(*chain_, *keyboard_, e); });
}

void QsciTextControl::inputMethodEvent(QInputMethodEvent* e) {
    const QList<uint> typed = e->commitString().toUcs4();
    e->accept();
    RunHandler([&] {
        chain_->Run([&] {
            for (uint ch : typed)
                chain_->TypeCharacter(static_cast<char32_t>(ch));
        });
    });
}

// Mouse.

void QsciTextControl::mousePressEvent(QMouseEvent* e) {
    EndTypingRun();
    WithEditNotices([&] { QsciScintilla::mousePressEvent(e); });
    if (onMouseDown) RunHandler(onMouseDown);
}

// A middle-button paste, and the move of a dragged selection, are Scintilla's own edits.
void QsciTextControl::mouseMoveEvent(QMouseEvent* e) {
    WithEditNotices([&] { QsciScintilla::mouseMoveEvent(e); });
}

// A drag that carries files is not text for the document: it goes to onFilesDropped, and
// without one it is refused.
bool QsciTextControl::TakenAsFiles(QDropEvent* e) {
    if (DroppedFiles(e->mimeData()).empty()) return false;
    if (onFilesDropped)
        e->acceptProposedAction();
    else
        e->ignore();
    return true;
}

void QsciTextControl::dragEnterEvent(QDragEnterEvent* e) {
    if (!TakenAsFiles(e)) QsciScintilla::dragEnterEvent(e);
}

void QsciTextControl::dragMoveEvent(QDragMoveEvent* e) {
    if (!TakenAsFiles(e)) QsciScintilla::dragMoveEvent(e);
}

void QsciTextControl::dropEvent(QDropEvent* e) {
    if (TakenAsFiles(e)) {
        if (onFilesDropped) onFilesDropped(DroppedFiles(e->mimeData()));
        return;
    }
    EndTypingRun();
    WithEditNotices([&] { QsciScintilla::dropEvent(e); });
}

void QsciTextControl::mouseReleaseEvent(QMouseEvent* e) {
    QsciScintilla::mouseReleaseEvent(e);
    if (onClick) RunHandler(onClick);
}

// The editor window supplies its own pop-up menu; QScintilla's would edit behind its back.
void QsciTextControl::contextMenuEvent(QContextMenuEvent* e) {
    e->ignore();
}

} // namespace quillbox
