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

struct Settings;
class BoilerplateKeys;
class KeyChain;

class BoilerplateListDialog : public QDialog {
    Q_OBJECT
public:
    explicit BoilerplateListDialog(const Settings& settings, QWidget* parent = nullptr);

    void FillLabels();          // fills the labels
    void OnLabelClicked(int n); // a click on label n
    void OnOkClicked();         // "&OK": closes without a choice
    // The label's choice (BoilerplateChoiceOf) once one was clicked, else -1.
    int Choice() const { return choice_; }

    QFrame* bevel = nullptr;
    std::array<QLabel*, 8> Labels{};
    QPushButton* okButton = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void LayOut();

    const Settings& settings_;
    int choice_ = -1;
};

// The "BP" panel's click: shows the list modally; a picked boilerplate's change prompt
// follows, queued in the editor's key chain.
void ShowBoilerplateList(const Settings& settings, BoilerplateKeys& boilerplates, KeyChain& keys,
                         QWidget* parent);

} // namespace quillbox
