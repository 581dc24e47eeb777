// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/qt/tool_box_dialog.h"
#include "editor/core/qt/on_screen.h"

#include "editor/core/qt/qt_text.h"
#include "editor/shell/tool_texts.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quillbox {

namespace {

namespace text = tool_text;

constexpr int kWidth = 420;
constexpr int kHeight = 150;
constexpr int kLabelWidth = 90;
constexpr int kRowHeight = 26;

QComboBox* MakeHistoryBox(QWidget* parent, int top) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert); // the history is the tools' to keep
    box->lineEdit()->setMaxLength(static_cast<int>(kShortStringMax));
    // The box starts at 8 + 90 = 98 and is 420 - 90 - 16 = 314 wide, so it ends at 412, 8 pixels
    // short of the right edge.
    box->setGeometry(8 + kLabelWidth, top, kWidth - kLabelWidth - 16, kRowHeight - 2);
    return box;
}

void AddLabel(QWidget* parent, const char* caption, int top, QWidget* buddy) {
    auto* label = new QLabel(CaptionText(caption), parent);
    label->setGeometry(8, top, kLabelWidth - 4, kRowHeight - 2);
    label->setBuddy(buddy);
}

void Fill(QComboBox* box, const std::vector<std::string>& entries, const std::string& text) {
    box->clear();
    for (const std::string& entry : entries)
        box->addItem(FromPath(entry));
    // This has to follow the items: the first item added to an empty box becomes current and puts
    // its own text in the field.
    box->setEditText(FromPath(text));
}

} // namespace

ToolBoxDialog::ToolBoxDialog(ToolBoxLists& lists, std::function<void(const std::string&)> use,
                             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      lists_(lists), use_(std::move(use)) {
    setObjectName(QStringLiteral("ToolBoxDialog"));
    setWindowTitle(CaptionText(text::kToolBoxCaption));

    commandBox = MakeHistoryBox(this, 10);
    AddLabel(this, text::kCommandLabel, 10, commandBox);
    parametersBox = MakeHistoryBox(this, 10 + kRowHeight + 6);
    AddLabel(this, text::kParametersLabel, 10 + kRowHeight + 6, parametersBox);
    const int dirTop = 10 + 2 * (kRowHeight + 6);
    workingDirEdit = new QLineEdit(this);
    workingDirEdit->setMaxLength(static_cast<int>(kShortStringMax));
    workingDirEdit->setGeometry(8 + kLabelWidth, dirTop, kWidth - kLabelWidth - 16, kRowHeight - 2);
    AddLabel(this, text::kWorkingDirLabel, dirTop, workingDirEdit);

    const int buttonTop = kHeight - 27 - 8;
    useButton = new QPushButton(CaptionText(text::kUseButton), this);
    useButton->setGeometry(kWidth - 2 * (77 + 8), buttonTop, 77, 27);
    closeButton = new QPushButton(CaptionText(text::kCloseButton), this);
    closeButton->setGeometry(kWidth - (77 + 8), buttonTop, 77, 27);
    // Enter is the key preview's, never a default button's.
    for (QPushButton* b : {useButton, closeButton})
        b->setAutoDefault(false);
    connect(useButton, &QPushButton::clicked, this, [this] { Use(); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    setFixedSize(kWidth, kHeight);
}

void ToolBoxDialog::ShowModal() {
    FillFromLists();
    PlaceOnFrameScreen(this, FirstPlace::ScreenCentre);
    exec();
    KeepTexts();
}

void ToolBoxDialog::FillFromLists() {
    Fill(commandBox, lists_.Commands, lists_.CommandText);
    Fill(parametersBox, lists_.Params, lists_.ParamsText);
}

void ToolBoxDialog::KeepTexts() {
    lists_.CommandText = ToPath(commandBox->currentText());
    lists_.ParamsText = ToPath(parametersBox->currentText());
}

void ToolBoxDialog::Use() {
    // The use is handed only the working directory, so the typed command and parameters must be in
    // the lists before it runs.
    KeepTexts();
    use_(ToPath(workingDirEdit->text()));
    FillFromLists(); // the lists as the use left them, the texts as they were typed
}

bool ToolBoxDialog::PreviewKey(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        useButton->setFocus();
        // True keeps the key from QDialog, whose own handling of Esc would close the dialog at
        // once.
        return true;
    case Qt::Key_Escape:
        closeButton->setFocus();
        return true;
    default:
        return false;
    }
}

bool ToolBoxDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && PreviewKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void ToolBoxDialog::keyPressEvent(QKeyEvent* event) {
    if (!PreviewKey(event)) QDialog::keyPressEvent(event);
}

void ToolBoxDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    commandBox->setFocus();
}

// Every activation gives the command field the focus, after a failure box too.
void ToolBoxDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // ActivationChange also arrives when the window loses activation, hence the test for being
    // active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) commandBox->setFocus();
}

} // namespace quillbox
