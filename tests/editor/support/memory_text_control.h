// SPDX-License-Identifier: GPL-3.0-or-later
// A TextControl over a string in memory, for logic tests and fuzz targets that need no
// widget. It does what the real control does: the selection with its anchor and caret,
// CR LF and (under a UTF-8 display) whole characters for every caret step, the line
// operations, the moves (a line move keeps the byte column; a page is `pageLines` lines),
// undo and redo steps (a run of typed text one step), a clipboard of its own, the size
// limit, edit notices. Counts its undo steps, held-back redraws and refusals.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/core/text_control.h"
#include "editor/core/text_encoding.h"
#include "editor/document/document_file.h"
#include "tests/editor/support/shown_text.h"

namespace quillbox::testing {

class MemoryTextControl : public TextControl {
public:
    explicit MemoryTextControl(std::string text = {}) { Load(std::move(text)); }

    const std::string& Text() const { return text_; }
    // A fresh text, as a load makes it: its bytes choose the display, no undo step, not
    // modified, no notice. The selection is taken as it is given.
    void Load(std::string text, int selStart = 0, int selLength = 0) {
        text_ = std::move(text);
        display = DisplayEncodingOf(text_);
        undo_.clear();
        redo_.clear();
        runEnd_ = -1;
        modified_ = false;
        anchor_ = std::clamp(selStart, 0, GetTextLength());
        caret_ = std::clamp(selStart + selLength, anchor_, GetTextLength());
    }
    // The text written with "|" for the caret or "[...]" around the selection, as the
    // widget tests write documents.
    void LoadShown(const std::string& shown) {
        ShownText document = FromShown(shown);
        Load(std::move(document.text), document.selStart, document.selLength);
    }
    std::string Shown() const { return AsShown(text_, GetSelStart(), GetSelLength()); }

    int pageLines = 20;
    std::string clipboard;

    // The selection's ends: the anchor stays when a move extends it, the caret moves.
    int Anchor() const { return anchor_; }
    int Caret() const { return caret_; }

    int GetSelStart() const override { return std::min(anchor_, caret_); }
    int GetSelLength() const override { return std::abs(caret_ - anchor_); }
    void SetSelStart(int n) override {
        if (n < 0) {
            anchor_ = caret_;
            return;
        }
        n = std::min(n, GetTextLength());
        Select(n, n, n > caret_);
    }
    void SetSelLength(int n) override {
        const int start = GetSelStart();
        Select(start, std::clamp(start + std::max(n, 0), start, GetTextLength()), true);
    }
    void SetSelection(int a, int b) override {
        if (a == -1 && b == -1) {
            SetSelStart(-1);
            return;
        }
        const int len = GetTextLength();
        a = std::clamp(a, 0, len);
        b = b < 0 ? len : std::min(b, len);
        Select(a, b, a > caret_);
    }
    void SelectAll() override { Select(0, GetTextLength(), true); }
    void ReplaceSelection(const std::string& s) override {
        Replace(GetSelStart(), GetSelStart() + GetSelLength(), s);
    }
    void TypeText(const std::string& s) override { TypeRange(GetSelStart() + GetSelLength(), s); }
    void TypeOver(const std::string& s, int end) override {
        TypeRange(std::clamp(end, GetSelStart() + GetSelLength(), GetTextLength()), s);
    }
    bool ReplaceRange(int from, int to, const std::string& s) override {
        from = std::clamp(from, 0, GetTextLength());
        to = std::clamp(to, from, GetTextLength());
        return Replace(from, to, s);
    }
    int CharacterStep(int offset, bool forward) const override {
        offset = std::clamp(offset, 0, GetTextLength());
        return forward ? After(offset) : Before(offset);
    }
    std::string GetSelText() const override {
        return text_.substr(static_cast<std::size_t>(GetSelStart()),
                            static_cast<std::size_t>(std::min(GetSelLength(), 255)));
    }
    void ClearSelection() override {
        if (GetSelLength() > 0) ReplaceSelection({});
    }
    void Move(Motion motion, bool extend) override {
        runEnd_ = -1;
        const int to = Target(motion, extend);
        caret_ = to;
        if (!extend) anchor_ = to;
    }

    int LineFromChar(int n) const override {
        if (n < 0) n = GetSelStart();
        n = std::min(n, GetTextLength());
        return static_cast<int>(std::count(text_.begin(), text_.begin() + n, '\n'));
    }
    int LineIndex(int line) const override {
        if (line < 0 || line >= GetLineCount()) return -1;
        std::size_t at = 0;
        for (int l = 0; l < line; ++l)
            at = text_.find('\n', at) + 1;
        return static_cast<int>(at);
    }
    int LineLength(int n) const override {
        const int start = LineIndex(LineFromChar(n));
        return LineEnd(start) - start;
    }
    std::string GetLine(int line) const override {
        const int start = LineIndex(line);
        if (start < 0) return {};
        return text_.substr(static_cast<std::size_t>(start),
                            static_cast<std::size_t>(std::min(LineLength(start), 255)));
    }
    int GetLineCount() const override {
        return 1 + static_cast<int>(std::count(text_.begin(), text_.end(), '\n'));
    }
    int LinesCount() const override {
        const int count = GetLineCount();
        return LineLength(LineIndex(count - 1)) == 0 ? count - 1 : count;
    }
    void LinesDelete(int line) override {
        const int start = LineIndex(line);
        if (start < 0) return;
        const int next = LineIndex(line + 1);
        Replace(start, next >= 0 ? next : LineEnd(start), {});
    }
    void LinesInsert(int line, const std::string& s) override {
        if (line < 0) return;
        if (const int start = LineIndex(line); start >= 0) {
            Replace(start, start, s + "\r\n");
            return;
        }
        const int len = GetTextLength();
        const bool endsLine = len == 0 || text_.ends_with("\r\n");
        Replace(len, len, endsLine ? s + "\r\n" : "\r\n" + s + "\r\n");
    }

    int GetTextLength() const override { return static_cast<int>(text_.size()); }
    std::string GetTextBuffer() const override { return text_; }
    void SetTextBuffer(const std::string& text) override {
        if (Replace(0, GetTextLength(), text)) anchor_ = caret_ = 0;
    }

    bool FitsAfterReplacing(int removed, std::size_t inserted) const override {
        return text_.size() - static_cast<std::size_t>(removed) + inserted <= kMaxDocumentSize;
    }
    void Refuse() override { ++refusals; }

    bool Modified() const override { return modified_; }
    void SetModified(bool modified) override {
        runEnd_ = -1;
        modified_ = modified;
        ReportModified();
    }
    bool CanUndo() const override { return !undo_.empty(); }
    void UndoLast() override {
        runEnd_ = -1;
        if (undo_.empty()) return;
        std::vector<Edit> step = std::move(undo_.back());
        undo_.pop_back();
        for (auto it = step.rbegin(); it != step.rend(); ++it) {
            const auto at = static_cast<std::size_t>(it->offset);
            text_.replace(at, it->added.size(), it->removed);
            anchor_ = caret_ = it->offset + static_cast<int>(it->removed.size());
            ReportEdit(NoticeOf(it->offset, it->added, it->removed));
        }
        redo_.push_back(std::move(step));
        modified_ = true;
        ReportModified();
    }
    bool CanRedo() const override { return !redo_.empty(); }
    void RedoLast() override {
        runEnd_ = -1;
        if (redo_.empty()) return;
        std::vector<Edit> step = std::move(redo_.back());
        redo_.pop_back();
        for (const Edit& edit : step) {
            const auto at = static_cast<std::size_t>(edit.offset);
            text_.replace(at, edit.removed.size(), edit.added);
            anchor_ = caret_ = edit.offset + static_cast<int>(edit.added.size());
            ReportEdit(NoticeOf(edit.offset, edit.removed, edit.added));
        }
        undo_.push_back(std::move(step));
        modified_ = true;
        ReportModified();
    }
    void CutToClipboard() override {
        if (GetSelLength() == 0) return;
        CopyToClipboard();
        ClearSelection();
    }
    void CopyToClipboard() override {
        if (GetSelLength() > 0)
            clipboard = text_.substr(static_cast<std::size_t>(GetSelStart()),
                                     static_cast<std::size_t>(GetSelLength()));
    }
    void PasteFromClipboard() override {
        if (!clipboard.empty()) ReplaceSelection(clipboard);
    }
    void SetFormatRect(const FormatRect&) override {}
    DisplayEncoding Display() const override { return display; }
    DocumentKind Kind() const override { return kind; }

    void SuspendUpdates() override { ++suspended; }
    void ResumeUpdates() override { --suspended; }
    void BeginUndoAction() override {
        runEnd_ = -1;
        if (undoDepth_++ == 0) {
            ++undoSteps;
            undo_.emplace_back();
            grouped_ = true;
        }
    }
    void EndUndoAction() override {
        if (--undoDepth_ == 0) {
            grouped_ = false;
            if (undo_.back().empty()) undo_.pop_back();
        }
    }

    // UTF-8 (a character of several bytes is one step) or a code page of one byte a
    // character.
    DisplayEncoding display = DisplayEncoding::Utf8;
    DocumentKind kind = DocumentKind::Other; // as the file name would make it
    int edits = 0;                           // replacements made
    int refusals = 0;                        // edits refused at the limit, and characters refused
    int undoSteps = 0;                       // outermost BeginUndoAction calls
    int suspended = 0;                       // SuspendUpdates calls not yet resumed

private:
    struct Edit {
        int offset;
        std::string removed, added;
    };

    // Typed text in place of the selection's start up to `end`.
    void TypeRange(int end, const std::string& s) {
        const bool joins = runEnd_ == caret_ && GetSelLength() == 0 && undoDepth_ == 0;
        typing_ = joins;
        const bool done = Replace(GetSelStart(), end, s);
        typing_ = false;
        runEnd_ = done && undoDepth_ == 0 ? caret_ : -1;
    }

    bool Replace(int from, int to, const std::string& s) {
        if (!FitsAfterReplacing(to - from, s.size())) {
            Refuse();
            return false;
        }
        const auto at = static_cast<std::size_t>(from);
        Edit edit{from, text_.substr(at, static_cast<std::size_t>(to - from)), s};
        text_.replace(at, edit.removed.size(), s);
        anchor_ = caret_ = from + static_cast<int>(s.size());
        ++edits;
        modified_ = true;
        redo_.clear();
        if (!typing_) runEnd_ = -1;
        const EditNotice notice = NoticeOf(from, edit.removed, s);
        if (!grouped_ && !typing_) undo_.emplace_back();
        undo_.back().push_back(std::move(edit));
        ReportEdit(notice);
        ReportModified();
        return true;
    }

    // The end of the line starting at `start`, before its line end.
    int LineEnd(int start) const {
        auto end = text_.find_first_of("\r\n", static_cast<std::size_t>(start));
        return static_cast<int>(end == std::string::npos ? text_.size() : end);
    }
    unsigned char At(int i) const {
        return static_cast<unsigned char>(text_[static_cast<std::size_t>(i)]);
    }

    // The length of the UTF-8 character starting at `i`, or 1 for a byte that starts none.
    int CharacterLength(int i) const {
        const int len = GetTextLength();
        const unsigned char b = At(i);
        int n = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 1;
        if (display != DisplayEncoding::Utf8 || n == 1 || i + n > len) return 1;
        for (int k = 1; k < n; ++k)
            if ((At(i + k) & 0xC0) != 0x80) return 1;
        const unsigned char second = At(i + 1);
        if ((b == 0xE0 && second < 0xA0) || (b == 0xED && second >= 0xA0) ||
            (b == 0xF0 && second < 0x90) || (b == 0xF4 && second >= 0x90))
            return 1;
        return n;
    }
    // The steps of one character, CR LF being one.
    int After(int pos) const {
        if (pos >= GetTextLength()) return pos;
        if (text_.compare(static_cast<std::size_t>(pos), 2, "\r\n") == 0) return pos + 2;
        return pos + CharacterLength(pos);
    }
    int Before(int pos) const {
        if (pos <= 0) return 0;
        if (pos >= 2 && text_.compare(static_cast<std::size_t>(pos - 2), 2, "\r\n") == 0)
            return pos - 2;
        for (int lead = pos - 1; lead >= std::max(pos - 4, 0); --lead)
            if ((At(lead) & 0xC0) != 0x80)
                return lead + CharacterLength(lead) == pos ? lead : pos - 1;
        return pos - 1;
    }
    // An offset inside a character moved to its end going forward, else to its start.
    int Outside(int pos, bool forward) const {
        if (display != DisplayEncoding::Utf8 || pos <= 0 || pos >= GetTextLength() ||
            (At(pos) & 0xC0) != 0x80)
            return pos;
        const int start = Before(pos);
        const int end = After(start);
        if (end <= pos) return pos;
        return forward ? end : start;
    }
    void Select(int anchor, int caret, bool forward) {
        if (caret != caret_) runEnd_ = -1;
        if (anchor == caret) {
            anchor_ = caret_ = Outside(caret, forward);
        } else {
            const bool ahead = caret > anchor;
            anchor_ = Outside(anchor, !ahead);
            caret_ = Outside(caret, ahead);
        }
    }

    // Scintilla's classes of characters for the word moves.
    enum class Class { Space, LineEnd, Word, Punctuation };
    Class ClassAt(int i) const {
        const unsigned char c = At(i);
        if (c == '\r' || c == '\n') return Class::LineEnd;
        if (c < 0x20 || c == ' ') return Class::Space;
        if (c >= 0x80 || std::isalnum(c) || c == '_') return Class::Word;
        return Class::Punctuation;
    }
    int WordRight(int pos) const {
        const int len = GetTextLength();
        if (pos >= len) return len;
        const Class start = ClassAt(pos);
        while (pos < len && ClassAt(pos) == start)
            ++pos;
        while (pos < len && ClassAt(pos) == Class::Space)
            ++pos;
        return pos;
    }
    int WordLeft(int pos) const {
        while (pos > 0 && ClassAt(pos - 1) == Class::Space)
            --pos;
        if (pos > 0) {
            const Class start = ClassAt(pos - 1);
            while (pos > 0 && ClassAt(pos - 1) == start)
                --pos;
        }
        return pos;
    }
    int LineMove(int lines) const {
        const int line = LineFromChar(caret_);
        const int column = caret_ - LineIndex(line);
        // Past the first or last line the caret goes to the text's start or end.
        if (line + lines < 0) return 0;
        if (line + lines >= GetLineCount()) return GetTextLength();
        const int to = line + lines;
        const int start = LineIndex(to);
        return Outside(std::min(start + column, LineEnd(start)), false);
    }
    int Target(Motion motion, bool extend) const {
        const bool collapse = !extend && anchor_ != caret_;
        switch (motion) {
        case Motion::CharLeft:
            return collapse ? GetSelStart() : Before(caret_);
        case Motion::CharRight:
            return collapse ? GetSelStart() + GetSelLength() : After(caret_);
        case Motion::WordLeft:
            return WordLeft(caret_);
        case Motion::WordRight:
            return WordRight(caret_);
        case Motion::LineUp:
            return LineMove(-1);
        case Motion::LineDown:
            return LineMove(1);
        case Motion::LineStart:
            return LineIndex(LineFromChar(caret_));
        case Motion::LineEnd:
            return LineEnd(LineIndex(LineFromChar(caret_)));
        case Motion::TextStart:
            return 0;
        case Motion::TextEnd:
            return GetTextLength();
        case Motion::PageUp:
            return LineMove(-pageLines);
        case Motion::PageDown:
            return LineMove(pageLines);
        }
        return caret_;
    }

    std::string text_;
    int anchor_ = 0, caret_ = 0;
    bool modified_ = false;
    std::vector<std::vector<Edit>> undo_;
    std::vector<std::vector<Edit>> redo_;
    int undoDepth_ = 0;
    bool grouped_ = false;
    int runEnd_ = -1;     // where the run of typing that may go on ends, or -1
    bool typing_ = false; // the edit being made goes on the run's undo step
};

} // namespace quillbox::testing
