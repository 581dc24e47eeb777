// SPDX-License-Identifier: GPL-3.0-or-later
// The operations the editor's logic performs on a document's text control. Text is
// 8-bit bytes with CR LF line ends; offsets count CR LF as two; lines count from 0.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/text_encoding.h"
#include "editor/core/typed_text.h"

namespace quillbox {

struct FormatRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The caret moves of the keys. Each steps over CR LF and over a whole character as the
// display has it; the line and page moves go by the lines the view shows.
enum class Motion {
    CharLeft,
    CharRight,
    WordLeft,
    WordRight,
    LineUp,
    LineDown,
    LineStart,
    LineEnd,
    TextStart,
    TextEnd,
    PageUp,
    PageDown,
};

// One change of the document's bytes: at `offset`, `removed` bytes gave way to `added`
// ones; the line ends among them.
struct EditNotice {
    int offset = 0;
    int removed = 0;
    int added = 0;
    int linesRemoved = 0;
    int linesAdded = 0;
    bool operator==(const EditNotice&) const = default;
};

// The line ends in a run of bytes: CR LF, a lone CR and a lone LF each end a line.
inline int LineEndsIn(std::string_view bytes) {
    int n = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
            ++n;
    }
    return n;
}

inline EditNotice NoticeOf(int offset, std::string_view removed, std::string_view added) {
    return {offset, static_cast<int>(removed.size()), static_cast<int>(added.size()),
            LineEndsIn(removed), LineEndsIn(added)};
}

// Told of every change of a control's bytes, whoever made it, once each; and of each
// change of whether the text is modified (an edit, an undo back to what was saved, a save).
class EditListener {
public:
    virtual ~EditListener() = default;
    virtual void TextEdited(const EditNotice& edit) = 0;
    virtual void ModifiedChanged(bool modified) { (void)modified; }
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
    // Typed text in place of the selection, the caret after it. Text typed right at the
    // end of the text typed last, with no other edit, caret move, undo or undo step
    // between and no undo step open, joins its undo step: a run of typing undoes at once.
    virtual void TypeText(const std::string& s) = 0;
    // Typed text in place of the caret's following bytes up to `end` (overwrite mode), the
    // caret after it; it joins a run of typing as TypeText does.
    virtual void TypeOver(const std::string& s, int end) = 0;
    // Replaces [from, to) (within the text) with s, the caret after it, without moving the
    // view; false (and refused) when the text would pass the size limit.
    virtual bool ReplaceRange(int from, int to, const std::string& s) = 0;
    virtual std::string GetSelText() const = 0; // first 255 characters
    virtual void ClearSelection() = 0;
    // Moves the caret; with `extend` the selection's far end, its anchor staying.
    virtual void Move(Motion motion, bool extend) = 0;
    // The offset one character after (or before) `offset`: CR LF is one character, and so
    // is each whole character of the display (under UTF-8 one of several bytes). At the
    // text's end (or start) the offset itself.
    virtual int CharacterStep(int offset, bool forward) const = 0;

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
    // The bytes [from, to), cut to the text.
    virtual std::string GetTextRange(int from, int to) const {
        const std::string text = GetTextBuffer();
        const int size = static_cast<int>(text.size());
        from = std::clamp(from, 0, size);
        return text.substr(from, std::clamp(to, from, size) - from);
    }

    // The size limit: whether the text stays within it when `removed` bytes give way to
    // `inserted` ones. An edit past it changes nothing and is refused.
    virtual bool FitsAfterReplacing(int removed, std::size_t inserted) const = 0;
    // Refuses an edit or a typed character: the beep, and whatever the window shows.
    virtual void Refuse() = 0;

    virtual bool Modified() const = 0;
    virtual void SetModified(bool modified) = 0;
    virtual bool CanUndo() const = 0;
    virtual void UndoLast() = 0;
    // The last step undone, done again; any other edit drops what could be redone.
    virtual bool CanRedo() const = 0;
    virtual void RedoLast() = 0;

    virtual void CutToClipboard() = 0;
    virtual void CopyToClipboard() = 0;
    virtual void PasteFromClipboard() = 0;

    virtual void SetFormatRect(const FormatRect& r) = 0;

    // How the bytes are shown, and so what typed text goes in as (core/typed_text.h).
    virtual DisplayEncoding Display() const = 0;
    // What the document's name makes of characters above ASCII typed into it.
    virtual DocumentKind Kind() const { return DocumentKind::Other; }

    // Screen updates held back while a multi-part edit runs, so that it shows as one
    // change; calls nest, the outermost Resume redraws what was held back.
    virtual void SuspendUpdates() {}
    virtual void ResumeUpdates() {}
    // The edits between Begin and End undo as one step; calls nest.
    virtual void BeginUndoAction() {}
    virtual void EndUndoAction() {}

    // Listeners told of each change of the bytes. Not owned; each removes itself before
    // it ends.
    void AddEditListener(EditListener* listener) { listeners_.push_back(listener); }
    void RemoveEditListener(EditListener* listener) { std::erase(listeners_, listener); }

protected:
    void ReportEdit(const EditNotice& edit) {
        if (edit.removed == 0 && edit.added == 0) return;
        for (std::size_t i = 0; i < listeners_.size(); ++i)
            listeners_[i]->TextEdited(edit);
    }
    // Tells the listeners when Modified() is no longer what they were last told; run by
    // whatever may change it.
    void ReportModified() {
        const bool modified = Modified();
        if (modified == modifiedTold_) return;
        modifiedTold_ = modified;
        for (std::size_t i = 0; i < listeners_.size(); ++i)
            listeners_[i]->ModifiedChanged(modified);
    }

private:
    std::vector<EditListener*> listeners_;
    bool modifiedTold_ = false;
};

} // namespace quillbox
