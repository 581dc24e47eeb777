// SPDX-License-Identifier: GPL-3.0-or-later
// The application-wide key hook on Qt: an event filter on the application object that
// sees every key event before the widget it is meant for, keeps the keyboard state table
// in step with the physical keys, and hands key-downs to RemapApplicationKey.
#pragma once

#include <QObject>

class QApplication;

namespace quillbox {

class InputQueue;

class ApplicationKeyFilter : public QObject {
    Q_OBJECT
public:
    ApplicationKeyFilter(InputQueue& input, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InputQueue& input_;
};

// Installs the hook on the application; it lives as long as the application.
ApplicationKeyFilter* InstallApplicationKeyFilter(QApplication& app, InputQueue& input);

} // namespace quillbox
