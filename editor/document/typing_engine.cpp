// SPDX-License-Identifier: GPL-3.0-or-later
// The typing engine, one character at a time; each step sees the character as the
// earlier steps left it.
#include "editor/document/typing_engine.h"

#include "editor/core/typed_text.h"
#include "editor/core/virtual_keys.h"
#include "editor/document/clean_spaces.h"
#include "editor/document/typing_engine_texts.h"

#include <algorithm>

namespace quillbox {

namespace {

constexpr int kBel = 7;
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kReturn = 13;
constexpr int kSpace = 32;
constexpr int kLastSevenBit = 127;
constexpr const char* kLineEnd = "\r\n";

// What a control-character insert does once its characters are typed.
enum class LeftStep { None, Queued, QueuedTwice, AtOnce };

struct ControlInsertRow {
    int code;
    const char* types;
    LeftStep then;
};

constexpr ControlInsertRow kControlInserts[] = {
    {1, "**", LeftStep::Queued},         // Ctrl+A
    {2, "[]", LeftStep::Queued},         // Ctrl+B
    {3, "{}", LeftStep::Queued},         // Ctrl+C
    {4, "--", LeftStep::None},           // Ctrl+D
    {5, "...", LeftStep::None},          // Ctrl+E
    {16, "()", LeftStep::Queued},        // Ctrl+P
    {17, "\"\"", LeftStep::Queued},      // Ctrl+Q
    {19, "<>", LeftStep::AtOnce},        // Ctrl+S
    {21, "----", LeftStep::QueuedTwice}, // Ctrl+U
    {24, "</>", LeftStep::AtOnce},       // Ctrl+X
};

} // namespace

void TypingEngine::KeyPress(int& ch) {
    if (ch == 0) return;
    if (session_.DangerMode) {
        control_.ReplaceSelection(std::string(1, static_cast<char>(ch)));
        ch = 0;
        return;
    }
    if (ch > kLastSevenBit) {
        ch = 0;
        return;
    }
    if (keys_.pendingEnter && ch == kReturn) {
        keys_.pendingEnter = false;
        ch = 0;
    }
    // Typing never replaces a selection: the caret stays, the selected text too.
    if (ch != kBackspace) control_.SetSelection(-1, -1);

    UndoStep step(control_);
    if (settings_.WrdWrapOn && ch >= kSpace) WordWrap(ch, step);
    if (ch == kTab && settings_.Tabs >= 0) Tab(ch);
    ControlInsert(ch);
    const bool overwrites = session_.OverwriteMode && ch >= kSpace && tabSpaceDepth_ == 0;

    // When this character edited the text, it goes in here, inside the same undo step,
    // just as the control would have put it in.
    if (step.IsOpen()) {
        if (overwrites) Overwrite();
        if (ch >= kSpace)
            control_.ReplaceSelection(std::string(1, static_cast<char>(ch)));
        else if (ch == kReturn)
            control_.ReplaceSelection(kLineEnd);
        ch = 0;
    } else if (overwrites) {
        // Typed over the next character, it goes on the run of typing as inserted ones do.
        control_.TypeOver(std::string(1, static_cast<char>(ch)), OverwrittenEnd());
        ch = 0;
    }
}

bool TypingEngine::KeyPressCharacter(char32_t ch) {
    if (session_.DangerMode) return false;
    const std::string bytes =
        TypedTextBytes(Utf8Bytes(ch), control_.Display(), control_.Kind()).bytes;
    if (bytes.empty() || !control_.FitsAfterReplacing(0, bytes.size())) {
        control_.Refuse();
        return true;
    }
    control_.SetSelection(-1, -1);
    UndoStep step(control_);
    // The wrap and overwrite steps see a printable character that is not a space; a wrap
    // that refuses the line leaves another character in its place.
    constexpr int kStandIn = 'x';
    int standIn = kStandIn;
    if (settings_.WrdWrapOn) WordWrap(standIn, step);
    if (standIn != kStandIn) return true;
    const bool overwrites = session_.OverwriteMode && tabSpaceDepth_ == 0;
    if (step.IsOpen()) {
        // After a wrap's edits, in the wrap's undo step.
        if (overwrites) Overwrite();
        control_.ReplaceSelection(bytes);
    } else {
        // Else on the run of typing, as an ASCII character goes.
        control_.TypeOver(bytes, overwrites ? OverwrittenEnd() : control_.GetSelStart());
    }
    return true;
}

void TypingEngine::StartTabInsert() {
    typing_.tabInsertPending_ = true;
    keys_.After([this] { keys_.Key(vk::Tab, 0, kTab); });
}

TypingEngine::Caret TypingEngine::TakeCaret() const {
    Caret at;
    at.pos = control_.GetSelStart();
    at.line = control_.LineFromChar(at.pos);
    at.lineStart = control_.LineIndex(at.line);
    at.length = MeasureLine(control_, at.line, at.lineStart, at.pos);
    return at;
}

void TypingEngine::Emergency(const char* text) {
    dialogs_.ShowMessageBox({.text = text,
                             .kind = MsgKind::Error,
                             .buttons = mbOKOnly,
                             .caption = typing_text::kEmergencyCaption,
                             .plainButtons = true});
}

// ---- Word wrap -------------------------------------------------------------------------

void TypingEngine::WordWrap(int& ch, UndoStep& step) {
    const Caret at = TakeCaret();
    if (at.length > kMaxCleanLine) {
        Emergency(typing_text::kLongLineWrap);
        ch = kBel; // not inserted; the wrap still runs on the line's first 255 characters
    }
    UpdatesSuspended suspended(control_, false); // begun by the edits of a wrap only
    const int wrap = settings_.LineEndColumn;
    const int column = at.pos - at.lineStart + 1;
    const std::string text = control_.GetLine(at.line);
    const int length = static_cast<int>(text.size());

    if (column == wrap + 1 && length <= column) {
        // The caret just past the wrap column at the end of a full line.
        if (ch == kSpace && length == wrap) {
            step.Open();
            suspended.Begin();
            ch = 0;
            OpenLineBelow(at);
        } else if (ch == kSpace && length == wrap + 1) {
            ch = kReturn; // the control breaks at the caret; the last character moves down
        } else {
            BreakAtSpace(at, text, wrap + 1, step, suspended);
        }
    } else if (length != column && length >= wrap && !session_.OverwriteMode) {
        // Typing into a line that already reaches the wrap column.
        if (wrap >= 1 && text[wrap - 1] == ' ') {
            step.Open();
            suspended.Begin();
            const int breakAt = at.lineStart + wrap;
            control_.SetSelStart(breakAt);
            control_.ReplaceSelection(kLineEnd);
            control_.SetSelStart(at.pos >= breakAt ? at.pos + 2 : at.pos);
            if (typing_.tabSpacesActive_) typing_.tabCausedWrap_ = true;
        } else {
            BreakAtSpace(at, text, wrap, step, suspended);
        }
    }
}

// A space at the end of a line of exactly the wrap column's length: no space, an empty
// line below with the caret on it.
void TypingEngine::OpenLineBelow(const Caret& at) {
    if (at.line + 1 < control_.GetLineCount()) {
        control_.SetSelStart(control_.LineIndex(at.line + 1));
        control_.ReplaceSelection(kLineEnd);
        // Through the key commands, which clean the line the caret is on now (the old
        // next line); the default action then steps back onto the new empty line.
        keys_.KeyDown(vk::Left, 0);
    } else {
        control_.SetSelStart(control_.GetTextLength());
        control_.ReplaceSelection(kLineEnd);
    }
}

void TypingEngine::BreakAtSpace(const Caret& at, const std::string& text, int fromColumn,
                                UndoStep& step, UpdatesSuspended& suspended) {
    const int length = static_cast<int>(text.size());
    int column = std::min(fromColumn, length); // columns past the end hold no space
    while (column >= 1 && text[column - 1] != ' ')
        --column;

    if (column < 1) {
        const bool lineAboveEmpty =
            at.line > 0 && at.lineStart - control_.LineIndex(at.line - 1) - 2 == 0;
        if (lineAboveEmpty) {
            // The line was moved down once already: a word longer than the wrap column
            // keeps a line of its own, and the words after it go on below. Without a space
            // after the long word the line stays as it is.
            column = std::max(settings_.LineEndColumn + 1, 1);
            while (column <= length && text[column - 1] != ' ')
                ++column;
            if (column > length) return;
            step.Open();
            suspended.Begin();
            ReplaceSpaceWithLineEnd(at, column);
        } else {
            // No space at all: the whole line moves down, an empty line stays above.
            step.Open();
            suspended.Begin();
            control_.SetSelStart(at.lineStart);
            control_.ReplaceSelection(kLineEnd);
            control_.SetSelStart(at.pos + 2);
        }
    } else {
        step.Open();
        suspended.Begin();
        ReplaceSpaceWithLineEnd(at, column);
    }
    if (typing_.tabSpacesActive_) typing_.tabCausedWrap_ = true;
}

// The space at `column` of the caret's line becomes CR LF; the caret keeps its place in
// the text (one further on when it stood after the space).
void TypingEngine::ReplaceSpaceWithLineEnd(const Caret& at, int column) {
    const int space = at.lineStart + column - 1;
    control_.SetSelStart(space + 1);
    keys_.Char(kBackspace);
    control_.ReplaceSelection(kLineEnd);
    control_.SetSelStart(at.pos > space ? at.pos + 1 : at.pos);
}

// ---- Tab -------------------------------------------------------------------------------

void TypingEngine::Tab(int& ch) {
    ch = 0;
    const int tabs = settings_.Tabs;
    if (tabs == 0) return; // a pending Tab Insert stays pending
    const Caret at = TakeCaret();
    const int before = at.pos - at.lineStart; // characters before the caret

    if (input_.KeyIsDown(vk::Shift)) {
        BackTab(at);
        return;
    }

    const int stop = ((before + 1) / tabs + 1) * tabs; // the next stop's column
    const int n = stop - before - 1;
    if (at.pos >= at.lineStart + at.length) typing_.tabInsertPending_ = true;

    if (!typing_.tabInsertPending_) {
        // Inside a line a Tab only moves the caret, onto the next line when the stop lies
        // at or past this line's end.
        CleanSpaces(control_, session_, false);
        int to = control_.GetSelStart() + n;
        if (at.line + 1 < control_.GetLineCount()) {
            const int next = control_.LineIndex(at.line + 1);
            if (to >= next - 2) to = next;
        } else {
            to = std::min(to, control_.GetTextLength());
        }
        control_.SetSelStart(to);
        return;
    }

    typing_.tabInsertPending_ = false;
    if (at.length > kMaxCleanLine) {
        Emergency(typing_text::kLongLineTabInsert);
        ch = kBel;
        return;
    }
    TabInsert(at, static_cast<int>(control_.GetLine(at.line).size()), n);
}

void TypingEngine::BackTab(const Caret& at) {
    const int tabs = settings_.Tabs;
    const int before = at.pos - at.lineStart;
    const int stop = before >= tabs ? before / tabs * tabs : 0;
    if (stop > 0) {
        control_.SetSelStart(at.lineStart + stop - 1);
    } else if (at.line == 0) {
        control_.SetSelStart(0);
    } else {
        const int above = control_.LineIndex(at.line - 1);
        const int aboveLength = at.lineStart - above - 2;
        control_.SetSelStart(aboveLength >= tabs ? above + aboveLength / tabs * tabs - 1
                                                 : above + aboveLength);
    }
}

// n spaces at the caret; with word wrap on they are typed one by one and stop at a wrap.
void TypingEngine::TabInsert(const Caret& at, int length, int n) {
    UndoStep step(control_, true);
    ++tabSpaceDepth_; // a Tab's spaces never overwrite text
    const int wrap = settings_.LineEndColumn;
    int before = at.pos - at.lineStart;
    if (!settings_.WrdWrapOn) {
        control_.ReplaceSelection(std::string(n, ' '));
    } else if ((length == before || length == before + 1) && length <= wrap) {
        // At the end of a short line, or right before its last character: at the wrap
        // column the line breaks instead, and no further space follows.
        const bool atEnd = length == before;
        for (int i = 0; i < n; ++i, ++before) {
            if (before >= wrap) {
                CleanSpaces(control_, session_, !atEnd);
                control_.ReplaceSelection(kLineEnd);
                break;
            }
            keys_.Char(kSpace);
        }
    } else {
        typing_.tabSpacesActive_ = true;
        if (before / settings_.Tabs + settings_.Tabs < wrap)
            for (int i = 0; i < n && !typing_.tabCausedWrap_; ++i)
                keys_.Char(kSpace);
        typing_.tabSpacesActive_ = false;
        typing_.tabCausedWrap_ = false;
    }
    --tabSpaceDepth_;
}

// ---- Control-character inserts and overwrite ---------------------------------------------

void TypingEngine::ControlInsert(int& ch) {
    const auto* row = std::find_if(std::begin(kControlInserts), std::end(kControlInserts),
                                   [ch](const ControlInsertRow& r) { return r.code == ch; });
    if (row == std::end(kControlInserts)) return;
    ch = 0;
    UndoStep step(control_, true);
    for (const char* c = row->types; *c; ++c)
        keys_.Char(static_cast<unsigned char>(*c));
    // A plain Left, behind the key that typed the pair (Ctrl is still held for it).
    const auto queuedLeft = [this] { keys_.After([this] { keys_.Press(vk::Left); }); };
    switch (row->then) {
    case LeftStep::None:
        break;
    case LeftStep::Queued:
        queuedLeft();
        break;
    case LeftStep::QueuedTwice:
        queuedLeft();
        queuedLeft();
        break;
    case LeftStep::AtOnce:
        keys_.KeyDown(vk::Left, 0);
        break;
    }
}

int TypingEngine::OverwrittenEnd() const {
    const Caret at = TakeCaret();
    if (at.pos - at.lineStart >= at.length) return at.pos; // at the line's end it simply adds
    return control_.CharacterStep(at.pos, true);
}

void TypingEngine::Overwrite() {
    const int pos = control_.GetSelStart();
    const int end = OverwrittenEnd();
    if (end > pos) control_.ReplaceRange(pos, end, {});
}

} // namespace quillbox
