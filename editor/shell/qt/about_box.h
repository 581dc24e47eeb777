// SPDX-License-Identifier: GPL-3.0-or-later
// AboutBox: the About box, built for each About command and freed when closed.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace quillbox {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    QFrame* bevel = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Copyright = nullptr;
    QLabel* Comments = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override; // fills the labels

private:
    void FillLabels();
};

} // namespace quillbox
