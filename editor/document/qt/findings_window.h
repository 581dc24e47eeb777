// SPDX-License-Identifier: GPL-3.0-or-later
// A list of a text control's findings ("line:column  text", a line each) that follows them
// while the text is edited, and a window of its own around one. Enter or a double-click on
// a finding hands where it now lies to the owner's jump, which puts the caret there; the
// list stays as it is.
#pragma once

#include <QListWidget>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "editor/document/findings.h"

class QKeyEvent;

namespace quillbox {

class FindingsList : public QListWidget {
    Q_OBJECT
public:
    // jump: given the offset of the finding picked. The list listens to control, so it
    // must end before the control does.
    FindingsList(TextControl& control, std::function<void(int offset)> jump,
                 QWidget* parent = nullptr);

    // A new check's findings in place of the old; none shows "No errors or warnings.".
    void Show(std::vector<Finding> findings);
    const Findings& Current() const { return findings_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Retext();
    void Jump(int row);

    Findings findings_;
    std::function<void(int offset)> jump_;
};

class FindingsWindow : public QWidget {
    Q_OBJECT
public:
    // A window owned by parent (shown on its own, above the frame); see FindingsList.
    FindingsWindow(TextControl& control, std::function<void(int offset)> jump,
                   QWidget* parent = nullptr);

    // Shows findings under title, the first one current, and brings the window up.
    void Show(const std::string& title, std::vector<Finding> findings);

    FindingsList* list = nullptr;
};

} // namespace quillbox
