// SPDX-License-Identifier: GPL-3.0-or-later
#include "resource_monitor/qt/gaugit_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace gaugit {

QPixmap GaugitIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size / 32.0;
    p.scale(s, s);

    // The dial face and its rim.
    p.setPen(QPen(QColor(0, 0, 128), 2));
    p.setBrush(QColor(255, 255, 224));
    p.drawEllipse(QRectF(2, 2, 28, 28));

    // A red band for the low end of the scale.
    p.setPen(QPen(QColor(200, 30, 30), 3, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(QRectF(6, 6, 20, 20), 150 * 16, 50 * 16);
    p.setPen(QPen(QColor(30, 140, 30), 3, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(QRectF(6, 6, 20, 20), 30 * 16, 50 * 16);

    // Ticks from left to right over the upper half.
    p.setPen(QPen(QColor(0, 0, 128), 1));
    for (int i = 0; i <= 6; ++i) {
        const double angle = M_PI * (1.0 - i / 6.0);
        p.drawLine(QPointF(16 + 9 * std::cos(angle), 16 - 9 * std::sin(angle)),
                   QPointF(16 + 13 * std::cos(angle), 16 - 13 * std::sin(angle)));
    }

    // The needle, pointing high.
    p.setPen(QPen(QColor(100, 50, 50), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 16), QPointF(23, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    p.drawEllipse(QRectF(13.5, 13.5, 5, 5));
    return pixmap;
}

} // namespace gaugit
