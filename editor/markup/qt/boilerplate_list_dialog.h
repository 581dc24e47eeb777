// SPDX-License-Identifier: GPL-3.0-or-later
// The Boilerplates List (BoilerplateListDialog): the beginning of each of the eight boilerplates; a
// click on one picks it for its change prompt.
#pragma once

#include <QDialog>

#include <array>

class QFrame;
class QLabel;
class QPushButton;

namespace quillbox {

struct Session;
struct Settings;
class InputQueue;

class BoilerplateListDialog : public QDialog {
    Q_OBJECT
public:
    BoilerplateListDialog(const Settings& settings, Session& session, QWidget* parent = nullptr);

    void FillLabels();          // fills the labels
    void OnLabelClicked(int n); // a click on label n
    void OnOkClicked();         // "&OK": closes without a choice

    QFrame* bevel = nullptr;
    std::array<QLabel*, 8> Labels{};
    QPushButton* okButton = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    const Settings& settings_;
    Session& session_;
};

// The "BP" panel's click: shows the list modally; a picked boilerplate's change prompt
// follows through the queued keystroke Ctrl+Shift+digit.
void ShowBoilerplateList(const Settings& settings, Session& session, InputQueue& input,
                         QWidget* parent);

} // namespace quillbox
