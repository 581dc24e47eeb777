// SPDX-License-Identifier: GPL-3.0-or-later
// The paint sequence's canvas on a QPainter: positions are the text's top-left corner.
#pragma once

#include "resource_monitor/canvas.h"

#include <QPainter>
#include <QPixmap>

namespace gaugit {

class QtCanvas : public Canvas {
public:
    QtCanvas(QPainter& painter, const QPixmap& icon) : painter_(painter), icon_(icon) {}

    void SetTextColor(Rgb colour) override;
    void TextOut(int x, int y, const std::string& text) override;
    void DrawIcon(int x, int y) override;

private:
    QPainter& painter_;
    const QPixmap& icon_;
};

} // namespace gaugit
