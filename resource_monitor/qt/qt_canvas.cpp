// SPDX-License-Identifier: GPL-3.0-or-later
#include "resource_monitor/qt/qt_canvas.h"

#include <QFontMetrics>

namespace gaugit {

// Carries out the paint sequence's drawing calls on a QPainter, whose pen keeps the text colour
// between calls.
void QtCanvas::SetTextColor(Rgb colour) {
    painter_.setPen(QColor(colour.red, colour.green, colour.blue));
}

void QtCanvas::TextOut(int x, int y, const std::string& text) {
    // drawText takes a baseline position, so the ascent is added to the top edge.
    const int ascent = QFontMetrics(painter_.font()).ascent();
    painter_.drawText(QPoint(x, y + ascent),
                      QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void QtCanvas::DrawIcon(int x, int y) {
    painter_.drawPixmap(x, y, icon_);
}

} // namespace gaugit
