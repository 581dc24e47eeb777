// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's text control: a QScintilla widget with CR LF line ends, offering the
// text-control operations on raw bytes. Text always moves through SendScintilla with
// explicit lengths, so every byte 0..255 survives. The document is shown in the display
// encoding chosen when its text is loaded (UTF-8 for a new one); offsets, lengths and the
// limit count the document's bytes whatever the display. The document never grows past
// kMaxDocumentBytes: typing, pasting or inserting that would pass it is refused with a beep.
#pragma once

#include <QRegion>
#include <Qsci/qsciscintilla.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/core/error_reporter.h"
#include "editor/core/keyboard.h"
#include "editor/core/text_control.h"
#include "editor/core/text_encoding.h"
#include "editor/document/document_file.h"
#include "editor/document/markup_classes.h"
#include "editor/input/key_chain.h"

namespace quillbox {

inline constexpr int kMaxDocumentBytes = static_cast<int>(kMaxDocumentSize);

class QsciTextControl : public QsciScintilla, public TextControl {
    Q_OBJECT
public:
    explicit QsciTextControl(QWidget* parent = nullptr);

    // The key chain the control's keys and typed characters go into: its window's, once
    // given, else one of its own with the default actions alone. Not owned.
    void SetKeyChain(KeyChain* chain) { chain_ = chain ? chain : &ownChain_; }
    KeyChain& Keys() const { return *chain_; }
    // The keyboard state table the control's keys are read under: its input queue's, once
    // given, else one of its own. Not owned.
    void SetKeyboard(keyboard::KeyboardState* keyboard) {
        keyboard_ = keyboard ? keyboard : &ownKeyboard_;
    }
    keyboard::KeyboardState& Keyboard() const { return *keyboard_; }
    // The modifier state of the key being handled, as the keyboard state table has it.
    ShiftState CurrentShiftState() const { return keyboard_->Shift(); }

    // Replaces the whole text with a freshly loaded one: no undo step, not modified. Its
    // bytes choose the display encoding.
    void LoadText(const std::string& bytes);
    DisplayEncoding Display() const override { return display_; }
    DocumentKind Kind() const override {
        return fileName ? DocumentKindOf(fileName()) : DocumentKind::Other;
    }

    // The text's font. Hides QsciScintilla::setFont so that every other style (every other
    // word of a long line, the markup's colours: see StyleLines) takes it too.
    void setFont(const QFont& font);
    // Whether the markup shows in colour, read by the rules of the document's kind (RTF for
    // an RTF document, else HTML); a change (of either) styles the text again as it shows.
    void SetMarkupColours(bool on);
    bool MarkupColours() const { return coloured_; }

    // Where a failure in the control's key and mouse handlers is shown; without one it goes
    // on to the application's catch-all. Not owned.
    void SetErrorReporter(ErrorReporter* errors) { errors_ = errors; }

    // Mouse hooks of the editor window: a button went down (after the control placed the
    // caret), and a click ended.
    std::function<void()> onMouseDown;
    std::function<void()> onClick;
    // Told, besides the beep, when the control refuses an edit or a typed character.
    std::function<void()> onRefused;
    // The editor window's file name, which tells the document's kind.
    std::function<std::string()> fileName;
    // Files dragged onto the control: these are opened, not put in as text.
    std::function<void(const std::vector<std::string>&)> onFilesDropped;

    // TextControl.
    int GetSelStart() const override;
    int GetSelLength() const override;
    void SetSelStart(int n) override;
    void SetSelLength(int n) override;
    void SetSelection(int a, int b) override;
    void SelectAll() override;
    void ReplaceSelection(const std::string& s) override;
    void TypeText(const std::string& s) override;
    void TypeOver(const std::string& s, int end) override;
    bool ReplaceRange(int from, int to, const std::string& s) override;
    std::string GetSelText() const override;
    void ClearSelection() override;
    void Move(Motion motion, bool extend) override;
    int CharacterStep(int offset, bool forward) const override;

    int LineFromChar(int n) const override;
    int LineIndex(int line) const override;
    int LineLength(int n) const override;
    std::string GetLine(int line) const override;
    int GetLineCount() const override;
    int LinesCount() const override;
    void LinesDelete(int line) override;
    void LinesInsert(int line, const std::string& s) override;

    int GetTextLength() const override;
    std::string GetTextBuffer() const override;
    void SetTextBuffer(const std::string& text) override;
    std::string GetTextRange(int from, int to) const override { return Range(from, to); }

    bool FitsAfterReplacing(int removed, std::size_t inserted) const override;
    void Refuse() override;

    bool Modified() const override;
    void SetModified(bool modified) override;
    bool CanUndo() const override;
    void UndoLast() override;
    bool CanRedo() const override;
    void RedoLast() override;

    void CutToClipboard() override;
    void CopyToClipboard() override;
    void PasteFromClipboard() override;

    void SetFormatRect(const FormatRect& r) override;
    void SuspendUpdates() override;
    void ResumeUpdates() override;
    // Whether screen updates are being held back (SuspendUpdates not yet resumed).
    bool HoldsBackUpdates() const { return suspendDepth_ > 0; }
    void BeginUndoAction() override;
    void EndUndoAction() override;

    // The squiggle under misspelt words (qsci_text_control_marks.cpp): an indicator, which
    // leaves the styles and the drawing of the text as they are.
    void MarkMisspelt(int from, int to, bool marked);
    bool MarkedMisspelt(int offset) const;
    // The offset of the character at a point of the viewport; -1 when no text is there.
    int OffsetAt(const QPoint& point) const;

protected:
    // Key events, into the key chain.
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;
    // Puts off the paints that come while updates are suspended.
    bool viewportEvent(QEvent* e) override;
    // QScintilla sets the text's colours on a palette or enabled change.
    void changeEvent(QEvent* e) override;

private:
    // Whether the drag carries files, answered as onFilesDropped takes them.
    bool TakenAsFiles(QDropEvent* e);
    long Send(unsigned msg, unsigned long w = 0, long l = 0) const;
    // Scintilla's position of a document offset, and back.
    long PositionOf(int offset) const;
    int OffsetOf(long position) const;
    int LineStartOffset(int line) const;
    int LineEndOffset(int line) const; // before its CR LF
    // The text Scintilla holds for the document's bytes.
    std::string Held(const std::string& bytes) const;
    // Text from the clipboard or a drop as the document's bytes.
    std::string FromOutside(const QString& text) const;
    long OutsideCharacter(long position, bool forward) const;
    void SetSel(long anchor, long caret, bool forward);
    std::string Range(int from, int to) const;
    int CharacterBefore(int offset) const;
    int CharacterAfter(int offset) const;
    // Runs one of Scintilla's own edits (undo, a drop, a middle-button paste) with its
    // modification events on, each reported as an edit notice.
    void WithEditNotices(const std::function<void()>& edit);
    void ReplayStep(unsigned message); // SCI_UNDO or SCI_REDO
    // Typed text in place of [start, end), joining the run when the selection (of `length`
    // from start) is empty.
    void TypeRange(int start, int length, int end, const std::string& s);
    // Closes the undo step a run of typing holds open, if one does.
    void EndTypingRun();
    void OnModified(int position, int type, const char* text, int length, int, int, int, int, int,
                    int);

    void SetUpMisspeltMarks();

    void StyleLines(int upTo);
    void CopyTextStyleToOtherStyles();

    void RunHandler(const std::function<void()>& handler);
    void ScrollToCaretSoon();
    void ScrollToCaret();
    void GrowScrollWidthAhead();

    KeyChain ownChain_{*this};
    KeyChain* chain_ = &ownChain_;
    ErrorReporter* errors_ = nullptr;
    keyboard::KeyboardState ownKeyboard_;
    keyboard::KeyboardState* keyboard_ = &ownKeyboard_;
    int suspendDepth_ = 0; // nested SuspendUpdates calls
    QRegion heldBack_;     // what paints put off while suspended still have to paint
    DisplayEncoding display_ = DisplayEncoding::Utf8;
    bool forcedModified_ = false;
    // A run of typing keeps one Scintilla undo action open until something else happens;
    // typed text at runEnd_ joins it.
    bool runOpen_ = false;
    int runEnd_ = -1;
    bool typing_ = false;        // the edit being made is typed text, which keeps the run going
    int undoDepth_ = 0;          // BeginUndoAction calls not yet ended
    bool ownEdit_ = false;       // set while this class itself changes the text
    bool noticing_ = false;      // Scintilla's insertions and deletions are reported
    bool scrollPending_ = false; // an edit moved the caret, which is not yet brought into view
    long wideCharacter_ = 1;     // the pixels of a wide character ("W") in the text's font
    bool coloured_ = false;      // the markup shows in colour, read by rules_
    MarkupRules rules_ = MarkupRules::Html;
    std::vector<MarkupClass> classes_; // the classes and styles of the lines being styled
    std::string styles_;
};

} // namespace quillbox
