// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/qt/search_dialog.h"

#include "editor/core/qt/on_screen.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/core/qt/qt_text.h"
#include "editor/document/search_texts.h"

namespace quillbox {

// Builds either dialog from the same parts. In the Find dialog replaceEdit, replaceButton and
// replaceAllButton stay null, so the other methods must test them before use.
SearchDialog::SearchDialog(Kind kind, QWidget* parent) : QDialog(parent) {
    using namespace search_text;
    const bool replacing = kind == Kind::Replace;
    setWindowTitle(CaptionText(replacing ? kReplaceCaption : kFindCaption));
    setModal(false);
    KeepOnFrameScreen(this);

    auto* fields = new QGridLayout;
    // Makes one labelled row of the grid. The widgets start without a parent; the dialog takes
    // them over once their layouts are nested in the one set on it below.
    const auto field = [&](const char* caption, int row) {
        auto* edit = new QLineEdit;
        edit->setMaxLength(static_cast<int>(kMaxSearchText));
        auto* label = new QLabel(CaptionText(caption));
        label->setBuddy(edit);
        fields->addWidget(label, row, 0);
        fields->addWidget(edit, row, 1);
        return edit;
    };
    findEdit = field(kFindWhatLabel, 0);
    if (replacing) replaceEdit = field(kReplaceWithLabel, 1);

    matchCaseBox = new QCheckBox(CaptionText(kMatchCaseBox));
    wholeWordBox = new QCheckBox(CaptionText(kWholeWordBox));
    auto* boxes = new QVBoxLayout;
    boxes->addWidget(matchCaseBox);
    boxes->addWidget(wholeWordBox);
    auto* direction = new QGroupBox(CaptionText(kDirectionGroup));
    upButton = new QRadioButton(CaptionText(kUpButton));
    downButton = new QRadioButton(CaptionText(kDownButton));
    downButton->setChecked(true);
    // Setting the layout on the group box makes it the parent of both radio buttons, and buttons
    // with the same parent exclude each other.
    auto* directions = new QHBoxLayout(direction);
    directions->addWidget(upButton);
    directions->addWidget(downButton);
    auto* options = new QHBoxLayout;
    options->addLayout(boxes);
    options->addWidget(direction);

    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(options);
    left->addStretch();

    auto* buttons = new QVBoxLayout;
    // onButton is looked up at each click, so the window can set it after construction; until then
    // a click does nothing. pressed is captured by value because it is gone when the click comes.
    const auto button = [&](const char* caption, ReplaceButton pressed) {
        auto* b = new QPushButton(CaptionText(caption));
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, pressed] {
            if (onButton) onButton(pressed);
        });
        return b;
    };
    findNextButton = button(kFindNextButton, ReplaceButton::FindNext);
    // Enter in a text box presses this button, as long as it is enabled.
    findNextButton->setDefault(true);
    if (replacing) {
        replaceButton = button(kReplaceButton, ReplaceButton::Replace);
        replaceAllButton = button(kReplaceAllButton, ReplaceButton::ReplaceAll);
    }
    cancelButton = new QPushButton(CaptionText(kCancelButton));
    buttons->addWidget(cancelButton);
    buttons->addStretch();
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* whole = new QHBoxLayout(this);
    whole->addLayout(left, 1);
    whole->addLayout(buttons);
    // The dialog keeps to the size its layout asks for and cannot be resized by the user.
    whole->setSizeConstraint(QLayout::SetFixedSize);
    connect(findEdit, &QLineEdit::textChanged, this, [this] { EnableSearchButtons(); });
    // The signal comes only with a change of text, so the first state, with an empty box, is set
    // by hand.
    EnableSearchButtons();
}

std::string SearchDialog::FindText() const {
    return ToPath(findEdit->text());
}

void SearchDialog::SetFindText(const std::string& text) {
    // Sends textChanged when the text differs, which also brings the search buttons up to date.
    // Text beyond kMaxSearchText is cut off.
    findEdit->setText(DisplayText(text));
}

std::string SearchDialog::ReplaceText() const {
    return replaceEdit ? ToPath(replaceEdit->text()) : std::string();
}

void SearchDialog::SetReplaceText(const std::string& text) {
    if (replaceEdit) replaceEdit->setText(DisplayText(text));
}

SearchOptions SearchDialog::Options() const {
    // One button is enough to read: with Up chosen, Down is unchecked and down is false.
    return {.down = downButton->isChecked(),
            .matchCase = matchCaseBox->isChecked(),
            .wholeWord = wholeWordBox->isChecked()};
}

void SearchDialog::ShowModeless() {
    show();
    // show() does nothing for a dialog that is already visible, perhaps behind another window, so
    // it is raised and activated as well.
    raise();
    activateWindow();
    findEdit->setFocus();
    findEdit->selectAll();
}

void SearchDialog::EnableSearchButtons() {
    // Only an empty box counts as no text; a single space can be searched for.
    const bool any = !findEdit->text().isEmpty();
    for (QPushButton* b : {findNextButton, replaceButton, replaceAllButton})
        if (b) b->setEnabled(any);
}

} // namespace quillbox
