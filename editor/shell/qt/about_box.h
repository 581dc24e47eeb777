// TAboutBox: the About box, built for each About command and freed when closed.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace quillbox {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Copyright = nullptr;
    QLabel* Comments = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override; // FormActivate: fills the labels

private:
    void FormActivate();
};

} // namespace quillbox
