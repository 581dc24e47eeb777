// The status bar of an editor window (Panel1): a row of lowered panels, most of them
// buttons, showing line and column, tab interval, window number, word-wrap column,
// insert/overwrite and dirty spaces, and the boilerplate button.
#pragma once

#include <QFrame>
#include <QLabel>

#include <string>

namespace quillbox {

// One panel: a caption in a lowered bevel that reports clicks.
class StatusPanel : public QLabel {
    Q_OBJECT
public:
    StatusPanel(int width, const char* caption, const char* hint, Qt::Alignment align,
                QWidget* parent);
    void SetCaption(const std::string& caption);
    std::string Caption() const;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class TStatusBar : public QFrame {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent = nullptr);

    static constexpr int kHeight = 24;

    StatusPanel* Panel2; // line and column
    StatusPanel* Panel3; // tab interval
    StatusPanel* Panel4; // window number
    StatusPanel* Panel6; // word-wrap column
    StatusPanel* Panel5; // insert / overwrite
    StatusPanel* Panel8; // dirty spaces
    QFrame* Panel7;      // the rest of the bar, holding Panel9
    StatusPanel* Panel9; // the boilerplate list
};

} // namespace quillbox
