// SPDX-License-Identifier: GPL-3.0-or-later
// The help-source check's window of one editor: a Findings tab ("line:column  text") and
// a Topics tab ("line:column  title  (context string)"), the summary below them. Enter or
// a double-click on an entry puts the editor's caret at it; the window stays open and its
// entries follow the edits until the next check. Its lists listen to the text control, so
// the window must end before the control does.
#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QTabWidget;

namespace quillbox {

class FindingsList;
class TextControl;

class HelpSourceWindow : public QWidget {
    Q_OBJECT
public:
    // A window over control's text, kept above parent's window. `reveal` brings the
    // editor to the front after a jump.
    HelpSourceWindow(TextControl& control, QWidget* parent, std::function<void()> reveal);

    // Checks the text now and shows the window with what it found.
    void Check();

    QTabWidget* tabs = nullptr;
    FindingsList* findingsList = nullptr;
    FindingsList* topicsList = nullptr;
    QLabel* summary = nullptr;

private:
    TextControl& control_;
};

} // namespace quillbox
