// SPDX-License-Identifier: GPL-3.0-or-later
// The status bar of an editor window: a row of lowered panels, most of them
// buttons, showing line and column, tab interval, window number, word-wrap column,
// insert/overwrite and dirty spaces, the boilerplate button, and after them the line ends
// of a file written with LF.
#pragma once

#include <QFrame>
#include <QLabel>

#include <initializer_list>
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
    // Makes the panel as wide as the widest of the captions it may show, its bevel included.
    void HoldCaptions(std::initializer_list<std::string> captions);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class StatusBar : public QFrame {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    static constexpr int kHeight = 24;

    StatusPanel* lineColumn;   // line and column
    StatusPanel* tabs;         // tab interval
    StatusPanel* windowNumber; // window number
    StatusPanel* wordWrap;     // word-wrap column
    StatusPanel* insertMode;   // insert / overwrite
    StatusPanel* dirtySpaces;  // dirty spaces
    QFrame* rest;              // the rest of the bar, holding the boilerplate button
    StatusPanel* boilerplates; // the boilerplate list
    StatusPanel* lineEnds;     // the file's line ends, shown only with a caption
    QLabel* message;           // a note after the boilerplate button (why an item is greyed)

    // Shows caption in the line-ends panel, or hides the panel for an empty caption.
    void ShowLineEnds(const std::string& caption);
    void ShowMessage(const std::string& text);

    QSize sizeHint() const override;
    // No width: a narrow window cuts the last panels off rather than keeping its width.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* strip_; // the panels' row
};

} // namespace quillbox
