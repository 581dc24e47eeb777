// SPDX-License-Identifier: GPL-3.0-or-later
// The monitor's main window: the display on every paint the window system asks for,
// minimise on a left double-click, the About box on a right-button press.
#pragma once

#include "resource_monitor/paint_sequence.h"
#include "resource_monitor/system_readings.h"

#include <QPixmap>
#include <QWidget>

namespace gaugit {

class GaugitWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 410;
    static constexpr int kClientHeight = 225;

    GaugitWindow(MonitorState& state, SystemReadings& readings, QWidget* parent = nullptr);

    const MonitorState& State() const { return state_; }

signals:
    void painted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ShowAbout();

    MonitorState& state_;
    SystemReadings& readings_;
    QPixmap icon_;
    bool watchingExposes_ = false;
    bool exposeCheckPending_ = false;
};

} // namespace gaugit
