// SPDX-License-Identifier: GPL-3.0-or-later
// The text control's marks of misspelt words: a Scintilla indicator drawn as a red squiggle
// under the bytes, kept apart from the styles.
#include "editor/document/qt/qsci_text_control.h"

namespace quillbox {

namespace {

constexpr int kMisspeltIndicator = QsciScintillaBase::INDIC_CONTAINER;
constexpr long kSquiggleColour = 0x0000D0; // red, as Scintilla writes colours (BGR)

} // namespace

void QsciTextControl::SetUpMisspeltMarks() {
    Send(SCI_INDICSETSTYLE, kMisspeltIndicator, INDIC_SQUIGGLE);
    Send(SCI_INDICSETFORE, kMisspeltIndicator, kSquiggleColour);
    Send(SCI_INDICSETUNDER, kMisspeltIndicator, 1);
}

void QsciTextControl::MarkMisspelt(int from, int to, bool marked) {
    from = std::max(from, 0);
    to = std::min(to, GetTextLength());
    if (to <= from) return;
    const long start = PositionOf(from);
    Send(SCI_SETINDICATORCURRENT, kMisspeltIndicator);
    Send(marked ? SCI_INDICATORFILLRANGE : SCI_INDICATORCLEARRANGE,
         static_cast<unsigned long>(start), PositionOf(to) - start);
}

bool QsciTextControl::MarkedMisspelt(int offset) const {
    return Send(SCI_INDICATORVALUEAT, kMisspeltIndicator, PositionOf(offset)) != 0;
}

int QsciTextControl::OffsetAt(const QPoint& point) const {
    const long position =
        Send(SCI_POSITIONFROMPOINTCLOSE, static_cast<unsigned long>(point.x()), point.y());
    return position < 0 ? -1 : OffsetOf(position);
}

} // namespace quillbox
