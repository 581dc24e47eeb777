// TExcept2: the window that reports errors no handler trapped. Created once at start,
// shown without being modal, hidden (not freed) by its OK button.
#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QPushButton;

namespace quillbox {

class TExcept2 : public QDialog {
    Q_OBJECT
public:
    explicit TExcept2(QWidget* parent = nullptr);

    // Shows the message over the other windows; a second error replaces the message.
    void ShowError(const std::string& message);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Button1 = nullptr;

private:
    void Button1Click();
};

} // namespace quillbox
