// SPDX-License-Identifier: GPL-3.0-or-later
// The operations the editor's logic performs on a document's text control. Text is
// 8-bit bytes with CR LF line ends; offsets count CR LF as two; lines count from 0.
#pragma once

#include <string>

#include "editor/core/text_encoding.h"

namespace quillbox {

struct FormatRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

class TextControl {
public:
    virtual ~TextControl() = default;

    // Selection and caret.
    virtual int GetSelStart() const = 0;
    virtual int GetSelLength() const = 0;
    virtual void SetSelStart(int n) = 0;         // empties the selection; -1 only empties it
    virtual void SetSelLength(int n) = 0;        // n characters from the selection's start
    virtual void SetSelection(int a, int b) = 0; // [a, b); (-1, -1) empties, caret unmoved
    virtual void SelectAll() = 0;
    virtual void ReplaceSelection(const std::string& s) = 0; // caret after s
    virtual std::string GetSelText() const = 0;              // first 255 characters
    virtual void ClearSelection() = 0;

    // Lines.
    virtual int LineFromChar(int n) const = 0;
    virtual int LineIndex(int line) const = 0; // -1 past the last line
    virtual int LineLength(int n) const = 0;   // of the line holding offset n, CR LF not counted
    virtual std::string GetLine(int line) const = 0; // without CR LF, cut to 255
    virtual int GetLineCount() const = 0;            // at least 1
    virtual int LinesCount() const = 0;              // less 1 when the last line is empty
    virtual void LinesDelete(int line) = 0;
    virtual void LinesInsert(int line, const std::string& s) = 0;

    // Whole text.
    virtual int GetTextLength() const = 0;
    virtual std::string GetTextBuffer() const = 0;
    virtual void SetTextBuffer(const std::string& text) = 0;

    virtual bool Modified() const = 0;
    virtual void SetModified(bool modified) = 0;
    virtual bool CanUndo() const = 0;
    virtual void UndoLast() = 0;

    virtual void CutToClipboard() = 0;
    virtual void CopyToClipboard() = 0;
    virtual void PasteFromClipboard() = 0;

    virtual void SetFormatRect(const FormatRect& r) = 0;

    // How the bytes are shown, and so what typed text goes in as (core/typed_text.h).
    virtual DisplayEncoding Display() const = 0;

    // Screen updates held back while a multi-part edit runs, so that it shows as one
    // change; calls nest, the outermost Resume redraws what was held back.
    virtual void SuspendUpdates() {}
    virtual void ResumeUpdates() {}
    // The edits between Begin and End undo as one step; calls nest.
    virtual void BeginUndoAction() {}
    virtual void EndUndoAction() {}

    // Synthetic input: Send* runs through the handlers at once (nested), Post* queues
    // the event behind the running handler, in order.
    virtual void SendChar(int c) = 0;
    virtual void PostChar(int c) = 0;
    virtual void SendKey(int key) = 0;
    virtual void PostKey(int key) = 0;
};

} // namespace quillbox
