// SPDX-License-Identifier: GPL-3.0-or-later
// A TextControl over a string in memory, for logic tests and fuzz targets that need no
// widget: the selection, the whole-text operations and a refusal past the document size
// limit as the real control does (nothing changes); line operations only as far as the
// search commands use them. Counts its undo steps and held-back redraws.
#pragma once

#include <algorithm>
#include <string>

#include "editor/core/text_control.h"
#include "editor/document/document_file.h"
#include "tests/editor/support/shown_text.h"

namespace quillbox::testing {

class MemoryTextControl : public TextControl {
public:
    explicit MemoryTextControl(std::string text = {}) : text_(std::move(text)) {}

    const std::string& Text() const { return text_; }
    void Load(std::string text, int selStart = 0, int selLength = 0) {
        text_ = std::move(text);
        SetSelection(selStart, selStart + selLength);
    }
    // The text written with "|" for the caret or "[...]" around the selection, as the
    // widget tests write documents.
    void LoadShown(const std::string& shown) {
        ShownText document = FromShown(shown);
        Load(std::move(document.text), document.selStart, document.selLength);
    }
    std::string Shown() const { return AsShown(text_, start_, length_); }

    int GetSelStart() const override { return start_; }
    int GetSelLength() const override { return length_; }
    void SetSelStart(int n) override {
        if (n >= 0) start_ = std::min(n, GetTextLength());
        length_ = 0;
    }
    void SetSelLength(int n) override { length_ = std::clamp(n, 0, GetTextLength() - start_); }
    void SetSelection(int a, int b) override {
        const int len = GetTextLength();
        if (a == -1 && b == -1) {
            length_ = 0;
            return;
        }
        a = std::clamp(a, 0, len);
        b = b < 0 ? len : std::min(b, len);
        start_ = std::min(a, b);
        length_ = std::max(a, b) - start_;
    }
    void SelectAll() override { SetSelection(0, GetTextLength()); }
    void ReplaceSelection(const std::string& s) override {
        if (text_.size() - static_cast<std::size_t>(length_) + s.size() > kMaxDocumentSize) {
            ++refusals;
            return;
        }
        text_.replace(static_cast<std::size_t>(start_), static_cast<std::size_t>(length_), s);
        start_ += static_cast<int>(s.size());
        length_ = 0;
        ++edits;
    }
    std::string GetSelText() const override {
        return text_.substr(static_cast<std::size_t>(start_),
                            static_cast<std::size_t>(std::min(length_, 255)));
    }
    void ClearSelection() override {
        if (length_ > 0) ReplaceSelection({});
    }

    int LineFromChar(int n) const override {
        if (n < 0) n = start_;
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
        auto end = text_.find("\r\n", static_cast<std::size_t>(start));
        if (end == std::string::npos) end = text_.size();
        return static_cast<int>(end) - start;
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
    void LinesDelete(int) override {}
    void LinesInsert(int, const std::string&) override {}

    int GetTextLength() const override { return static_cast<int>(text_.size()); }
    std::string GetTextBuffer() const override { return text_; }
    void SetTextBuffer(const std::string& text) override { Load(text); }

    bool Modified() const override { return edits > 0; }
    void SetModified(bool) override {}
    bool CanUndo() const override { return false; }
    void UndoLast() override {}
    void CutToClipboard() override {}
    void CopyToClipboard() override {}
    void PasteFromClipboard() override {}
    void SetFormatRect(const FormatRect&) override {}
    DisplayEncoding Display() const override { return display; }

    void SuspendUpdates() override { ++suspended; }
    void ResumeUpdates() override { --suspended; }
    void BeginUndoAction() override {
        if (undoDepth_++ == 0) ++undoSteps;
    }
    void EndUndoAction() override { --undoDepth_; }

    void SendChar(int) override {}
    void PostChar(int) override {}
    void SendKey(int) override {}
    void PostKey(int) override {}

    DisplayEncoding display = DisplayEncoding::Utf8;
    int edits = 0;     // replacements made
    int refusals = 0;  // replacements refused at the limit
    int undoSteps = 0; // outermost BeginUndoAction calls
    int suspended = 0; // SuspendUpdates calls not yet resumed

private:
    std::string text_;
    int start_ = 0, length_ = 0;
    int undoDepth_ = 0;
};

} // namespace quillbox::testing
