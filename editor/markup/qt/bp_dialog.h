// The Boilerplates List (TBPDialog): the beginning of each of the eight boilerplates; a
// click on one picks it for its change prompt.
#pragma once

#include <QDialog>

#include <array>

class QFrame;
class QLabel;
class QPushButton;

namespace quillbox {

struct AppState;
class InputQueue;

class TBPDialog : public QDialog {
    Q_OBJECT
public:
    explicit TBPDialog(AppState& state, QWidget* parent = nullptr);

    void FormActivate();    // fills the labels
    void LabelClick(int n); // Label1Click .. Label8Click
    void Button1Click();    // "&OK": closes without a choice

    QFrame* Bevel1 = nullptr;
    std::array<QLabel*, 8> Labels{};
    QPushButton* Button1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    AppState& state_;
};

// The "BP" panel's click: shows the list modally; a picked boilerplate's change prompt
// follows through the queued keystroke Ctrl+Shift+digit.
void BPlatesClick(AppState& state, InputQueue& input, QWidget* parent);

} // namespace quillbox
