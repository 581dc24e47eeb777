// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/qt/qt_dialogs.h"

#include "editor/shell/qt/about_box.h"
#include "editor/shell/qt/error_window.h"
#include "editor/core/settings_state.h"
#include "editor/shell/qt/open_dialog.h"
#include "editor/shell/qt/quillbox_application.h"
#include "tests/editor/support/scripted_dialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace quillbox {
namespace {

// Runs action on the modal window once the nested loop of the call below has started.
void WhenModal(std::function<void(QWidget*)> action) {
    // The dialog calls block in an event loop of their own, so the action is queued before the
    // call and fires inside that loop. It is captured by copy because WhenModal has returned by
    // then; locals the action refers to must live until the dialog call is over. The action also
    // has to close the window, or the blocked call would not return.
    QTimer::singleShot(0, [action] {
        QWidget* modal = QApplication::activeModalWidget();
        // Leaves only this lambda, not the test that queued it.
        ASSERT_NE(modal, nullptr);
        action(modal);
    });
}

void Press(QWidget* w, Qt::Key key) {
    QTest::keyClick(w, key);
}

// With no caption in the request the title comes from the kind of message, and the buttons carry
// pictures.
TEST(MessageBox, WarningWithoutOverride) {
    QtDialogs dialogs;
    QString caption;
    bool hasPicture = false, hasIcon = false;
    // The box is examined while it is up, and what was seen is carried out in locals to be checked
    // after the call has returned.
    WhenModal([&](QWidget* w) {
        auto* box = qobject_cast<MessageBoxWindow*>(w);
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        hasPicture = !box->Button(mbOK)->icon().isNull();
        hasIcon = box->IconLabel() != nullptr;
        Press(box, Qt::Key_Escape);
    });
    EXPECT_EQ(dialogs.ShowMessageBox(
                  {.text = "Disk full", .kind = MsgKind::Warning, .buttons = mbOKOnly}),
              MsgResult::OK);
    EXPECT_EQ(caption, "Warning");
    EXPECT_TRUE(hasPicture);
    EXPECT_TRUE(hasIcon);
}

// Both lines start ticked, so a box that comes back unticked was changed by the user. The second
// line has a two-byte UTF-8 letter, which must reach the screen as one character.
ChecklistRequest TwoLines() {
    return {.caption = "Recover Files",
            .text = "Pick some.",
            .lines = {"first line", "caf\xC3\xA9 line"},
            .checked = {true, true},
            .buttons = mbYes | mbCancel};
}

// A check box a line, as the request has them; the user's boxes come back with Yes.
TEST(Checklist, ShowsALineWithACheckBoxEachAndAnswersTheBoxesWithYes) {
    QtDialogs dialogs;
    QString caption, text;
    QStringList lines;
    std::vector<bool> opened;
    bool cancelPlain = false;
    WhenModal([&](QWidget* w) {
        auto* list = qobject_cast<ChecklistWindow*>(w);
        ASSERT_NE(list, nullptr);
        caption = list->windowTitle();
        text = list->TextLabel()->text();
        for (QCheckBox* box : list->CheckBoxes()) {
            lines << box->text();
            opened.push_back(box->isChecked());
        }
        // Guards the index 1 used below.
        ASSERT_EQ(list->CheckBoxes().size(), 2u);
        // A button the request did not ask for is a null pointer, not a hidden button.
        EXPECT_EQ(list->Button(mbNo), nullptr);
        cancelPlain = list->Button(mbCancel)->icon().isNull();
        // Space toggles the box that has the key, so the opening state {true, true} must come back
        // as {true, false}.
        Press(list->CheckBoxes()[1], Qt::Key_Space);
        list->Button(mbYes)->click();
    });
    const ChecklistAnswer answer = dialogs.ShowChecklist(TwoLines());
    EXPECT_EQ(caption, "Recover Files");
    EXPECT_EQ(text, "Pick some.");
    EXPECT_EQ(lines, (QStringList{"first line", QString::fromUtf8("caf\xC3\xA9 line")}));
    EXPECT_EQ(opened, (std::vector<bool>{true, true}));
    EXPECT_TRUE(cancelPlain);
    EXPECT_EQ(answer.button, MsgResult::Yes);
    EXPECT_EQ(answer.checked, (std::vector<bool>{true, false}));
}

// Return presses Yes, wherever the focus is among the boxes; Esc is Cancel.
TEST(Checklist, ReturnIsYesAndEscIsCancel) {
    QtDialogs dialogs;
    WhenModal([](QWidget* w) {
        // The key goes to the widget that has the focus, as a real keyboard would send it, and to
        // the window itself only if nothing has it.
        Press(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.ShowChecklist(TwoLines()).button, MsgResult::Yes);
    WhenModal([](QWidget* w) { Press(w, Qt::Key_Escape); });
    const ChecklistAnswer cancelled = dialogs.ShowChecklist(TwoLines());
    EXPECT_EQ(cancelled.button, MsgResult::Cancel);
    // No box was touched, so this shows that a cancelled answer still has an entry for each line.
    EXPECT_EQ(cancelled.checked, (std::vector<bool>{true, true}));
}

// Both boxes come from the same QtDialogs, the one with special wishes first, so a caption or a
// button style that stuck to the object would show up in the second.
TEST(MessageBox, ACaptionAndPlainButtonsServeTheirOwnBoxOnly) {
    QtDialogs dialogs;
    std::vector<std::pair<QString, bool>> seen;
    // Queued twice; each run adds its entry to the same vector, a pair of the title and whether
    // the OK button lacks a picture.
    auto look = [&](QWidget* w) {
        auto* box = qobject_cast<MessageBoxWindow*>(w);
        seen.emplace_back(box->windowTitle(), box->Button(mbOK)->icon().isNull());
        Press(box, Qt::Key_Return);
    };
    WhenModal(look);
    EXPECT_EQ(dialogs.ShowMessageBox({.text = "a",
                                      .kind = MsgKind::Warning,
                                      .buttons = mbOKOnly,
                                      .caption = "Window call",
                                      .plainButtons = true}),
              MsgResult::OK);
    WhenModal(look);
    dialogs.ShowMessageBox({.text = "b", .kind = MsgKind::Warning, .buttons = mbOKOnly});
    // Both entries must be there before they are indexed.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::pair<QString, bool>{"Window call", true}));
    EXPECT_EQ(seen[1], (std::pair<QString, bool>{"Warning", false}));
}

// A set of buttons, the key pressed and the answer expected. The name serves as the test's name,
// so it may hold only letters, digits and underscores and must be unique.
struct KeyCase {
    const char* name;
    MsgButtons buttons;
    Qt::Key key;
    MsgResult result;
};

const char* ResultName(MsgResult result) {
    // There is no default case, so a compiler that checks enum switches can point out a result
    // added later and not named here.
    switch (result) {
    case MsgResult::Yes:
        return "Yes";
    case MsgResult::No:
        return "No";
    case MsgResult::OK:
        return "OK";
    case MsgResult::Cancel:
        return "Cancel";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

// The buttons of a case in their order, the key pressed and the answer, for GoogleTest's
// messages: Yes No Cancel, Return -> Yes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    // Empty before the first name and a blank from then on, so OK and Cancel with Esc print as "OK
    // Cancel, Esc -> Cancel", without a leading blank.
    const char* separator = "";
    for (auto [button, name] : {std::pair{mbYes, "Yes"}, std::pair{mbNo, "No"},
                                std::pair{mbOK, "OK"}, std::pair{mbCancel, "Cancel"}}) {
        // The buttons are a bit mask; the list above, not the mask, sets the order of the names.
        if (!(c.buttons & button)) continue;
        *os << separator << name;
        separator = " ";
    }
    *os << ", " << QKeySequence(c.key).toString(QKeySequence::PortableText).toStdString() << " -> "
        << ResultName(c.result);
}

class MessageBoxKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MessageBoxKeys, AnswerOfKey) {
    const KeyCase& c = GetParam();
    QtDialogs dialogs;
    // The key is sent to the box and not to one of its buttons, so the box has to find the button
    // it means.
    WhenModal([&](QWidget* w) { Press(w, c.key); });
    EXPECT_EQ(dialogs.ShowMessageBox({.text = "Save Changes to 'a.txt'?",
                                      .kind = MsgKind::Confirmation,
                                      .buttons = c.buttons}),
              c.result);
}

// Return and Enter take the default button, the first of each set here. Esc takes Cancel where
// there is one, and OK when that is the only button.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageBoxKeys,
    ::testing::Values(KeyCase{"YesNoCancelEnter", mbYesNoCancel, Qt::Key_Return, MsgResult::Yes},
                      KeyCase{"YesNoCancelEsc", mbYesNoCancel, Qt::Key_Escape, MsgResult::Cancel},
                      KeyCase{"OKCancelEnter", mbOKCancel, Qt::Key_Enter, MsgResult::OK},
                      KeyCase{"OKCancelEsc", mbOKCancel, Qt::Key_Escape, MsgResult::Cancel},
                      KeyCase{"OKEsc", mbOKOnly, Qt::Key_Escape, MsgResult::OK},
                      // A button's underlined letter alone presses it.
                      KeyCase{"YesNoCancelN", mbYesNoCancel, Qt::Key_N, MsgResult::No},
                      KeyCase{"YesNoCancelY", mbYesNoCancel, Qt::Key_Y, MsgResult::Yes},
                      KeyCase{"YesNoCancelC", mbYesNoCancel, Qt::Key_C, MsgResult::Cancel},
                      KeyCase{"OKCancelO", mbOKCancel, Qt::Key_O, MsgResult::OK}),
    [](const auto& info) { return std::string(info.param.name); });

// Differs from Esc, which answers OK for the same single button: closing the window is Cancel even
// though no such button is shown.
TEST(MessageBox, ClosedByItsCloseButtonIsCancel) {
    QtDialogs dialogs;
    WhenModal([](QWidget* w) { w->close(); });
    EXPECT_EQ(
        dialogs.ShowMessageBox({.text = "x", .kind = MsgKind::Information, .buttons = mbOKOnly}),
        MsgResult::Cancel);
}

TEST(MessageBox, ButtonsInOrderWithCaptions) {
    // Built directly and never run, since only its widgets are looked at. The last argument holds
    // the caption and the wish for plain buttons.
    MessageBoxWindow box("Save?", MsgKind::Confirmation, mbYesNoCancel, {"Confirm", true});
    QStringList captions;
    for (QPushButton* b : box.Buttons())
        captions << b->text();
    EXPECT_EQ(captions, (QStringList{"&Yes", "&No", "&Cancel"}));
    for (QPushButton* b : box.Buttons())
        EXPECT_TRUE(b->icon().isNull());
    // The default button is what makes Return answer Yes in the key cases above.
    EXPECT_TRUE(box.Button(mbYes)->isDefault());
}

// The box computes its layout first and places its widgets by it, so the geometry is compared with
// that layout where it gives the numbers, and with fixed sizes elsewhere.
TEST(MessageBox, WidgetsSitWhereTheLayoutSays) {
    MessageBoxWindow box("Short", MsgKind::Warning, mbOKOnly, {"Warning", false});
    const MessageBoxLayout& l = box.Layout();
    EXPECT_GE(box.width(), 150);
    EXPECT_GE(box.height(), 55);
    EXPECT_EQ(box.width(), l.clientWidth);
    EXPECT_EQ(box.height(), l.clientHeight);
    const QRect text = box.TextLabel()->geometry();
    EXPECT_EQ(text, QRect(l.text.left, l.text.top, l.text.width, l.text.height));
    ASSERT_NE(box.IconLabel(), nullptr);
    EXPECT_EQ(box.IconLabel()->x(), 10);
    const QRect ok = box.Button(mbOK)->geometry();
    EXPECT_EQ(ok.size(), QSize(77, 27));
    // QRect::right() is the last pixel inside, so left + right + 1 is twice the centre. One pixel
    // of difference is allowed for halves: a 77 wide button in a 150 wide box may sit at 36 to
    // 112, which gives 149.
    EXPECT_LE(std::abs((ok.left() + ok.right() + 1) - box.width()), 1); // centred
    // Measured from the lower of the two, because either the text or the icon can be the taller
    // one.
    EXPECT_GE(ok.top(), std::max(text.bottom(), box.IconLabel()->geometry().bottom()) + 10);
}

TEST(MessageBox, LongTextWrapsAtHalfTheScreen) {
    std::string text;
    // 300 characters, meant to be too long for one line at half the screen's width.
    for (int i = 0; i < 60; ++i)
        text += "word ";
    MessageBoxWindow box(text, MsgKind::Custom, mbOKOnly, {"quillbox", false});
    const int half = QApplication::primaryScreen()->geometry().width() / 2;
    EXPECT_LE(box.TextLabel()->width(), half);
    // Taller than one line of its font, so the text was wrapped and not merely cut off at the
    // limit.
    EXPECT_GT(box.TextLabel()->height(), box.TextLabel()->fontMetrics().height());
    // A custom message has no icon, and the pointer is null.
    EXPECT_EQ(box.IconLabel(), nullptr);
}

TEST(Prompt, AnswerIsCutToMaxLength) {
    QtDialogs dialogs;
    WhenModal([](QWidget* w) {
        auto* prompt = qobject_cast<PromptWindow*>(w);
        ASSERT_NE(prompt, nullptr);
        // The preset opens selected, and whole, though it is longer than the limit of 1. Typing
        // "12" therefore replaces "old", and the limit leaves "1".
        EXPECT_EQ(prompt->Edit()->selectedText(), "old");
        QTest::keyClicks(prompt->Edit(), "12");
        Press(prompt->Edit(), Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.PromptForText(
                  {.caption = "Heading", .prompt = "&Level:", .value = "old", .maxLength = 1}),
              "1");
}

// A prompt's text shows and comes back in UTF-8, a file name's or any other; a preset that
// is no UTF-8 (one an earlier version kept) shows as Windows-1252 would.
TEST(Prompt, ItsTextIsUtf8) {
    QtDialogs dialogs;
    WhenModal([](QWidget* w) {
        auto* prompt = qobject_cast<PromptWindow*>(w);
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->Edit()->text(), QString::fromUtf8("caf\xc3\xa9.txt"));
        // End drops the selection of the preset; without it the insertion would replace the name
        // instead of adding to it.
        QTest::keyClick(prompt->Edit(), Qt::Key_End);
        prompt->Edit()->insert(QString::fromUtf8("\xc3\xa9")); // as a typed character goes in
        Press(prompt->Edit(), Qt::Key_Return);
    });
    EXPECT_EQ(
        dialogs.PromptForText({.caption = "File", .prompt = "Path:", .value = "caf\xc3\xa9.txt"}),
        "caf\xc3\xa9.txt\xc3\xa9");
    WhenModal([](QWidget* w) {
        auto* prompt = qobject_cast<PromptWindow*>(w);
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->Edit()->text(), QString::fromUtf8("caf\xc3\xa9"));
        Press(prompt->Edit(), Qt::Key_Return);
    });
    // A lone E9 byte at the end is not valid UTF-8 but is an accented e in Windows-1252. Accepted
    // unchanged, it comes back as the two UTF-8 bytes C3 A9, so the answer differs in bytes from
    // the preset.
    EXPECT_EQ(dialogs.PromptForText({.caption = "Anchor", .prompt = "Name:", .value = "caf\xe9"}),
              "caf\xc3\xa9");
}

// Plain buttons are the caller's choice for its own prompt only.
TEST(Prompt, ButtonsHavePicturesUnlessTheRequestAsksForPlainOnes) {
    QtDialogs dialogs;
    std::vector<bool> pictures;
    const auto look = [&](QWidget* w) {
        auto* prompt = qobject_cast<PromptWindow*>(w);
        pictures.push_back(!prompt->OKButton()->icon().isNull());
        Press(prompt->Edit(), Qt::Key_Escape);
    };
    // The plain prompt goes first, so that a style left behind in the shared dialogs object would
    // show in the second one.
    WhenModal(look);
    dialogs.PromptForText({.caption = "a", .prompt = "A:", .plainButtons = true});
    WhenModal(look);
    dialogs.PromptForText({.caption = "b", .prompt = "B:"});
    EXPECT_EQ(pictures, (std::vector<bool>{false, true}));
}

TEST(Prompt, CancelAnswersNothingAndPlainButtonsHaveNoPictures) {
    QtDialogs dialogs;
    bool plain = false;
    QRect ok, cancel;
    int width = 0;
    WhenModal([&](QWidget* w) {
        auto* prompt = qobject_cast<PromptWindow*>(w);
        plain = prompt->OKButton()->icon().isNull() && prompt->CancelButton()->icon().isNull();
        ok = prompt->OKButton()->geometry();
        cancel = prompt->CancelButton()->geometry();
        width = prompt->width();
        // Something is typed before Esc, so the empty answer shows that cancelling gives back
        // neither the new text nor the preset.
        QTest::keyClicks(prompt->Edit(), "new");
        Press(prompt->Edit(), Qt::Key_Escape);
    });
    EXPECT_EQ(dialogs.PromptForText({.caption = "Caption",
                                     .prompt = "Text:",
                                     .value = "keep",
                                     .maxLength = 255,
                                     .plainButtons = true}),
              std::nullopt);
    EXPECT_TRUE(plain);
    // Compares the free pixels left of OK with those right of Cancel; the -1 is there because
    // right() is the last pixel inside.
    EXPECT_EQ(ok.left(), width - 1 - cancel.right()); // the pair is centred, OK on the left
    // The pixels strictly between the two buttons.
    EXPECT_EQ(cancel.left() - ok.right() - 1, 10);
}

// The window is modeless, so ShowError returns at once and the test can look at it directly,
// without WhenModal.
TEST(ErrorWindow, ShowsTheMessageModelessAndHidesOnOK) {
    ErrorWindow errorWindow;
    EXPECT_EQ(errorWindow.windowTitle(), "Default Global Exception-Handler");
    EXPECT_EQ(errorWindow.size(), QSize(427, 265));
    EXPECT_EQ(errorWindow.questionLabel->text(),
              "This was in an  un-trapped area? One-run anomoly?");
    errorWindow.ShowError("first");
    // A second error while the window is up takes the place of the first in the same window.
    errorWindow.ShowError("'x' is not a valid integer value");
    EXPECT_TRUE(errorWindow.isVisible());
    EXPECT_FALSE(errorWindow.isModal());
    EXPECT_EQ(errorWindow.messageLabel->text(), "'x' is not a valid integer value");
    QTest::mouseClick(errorWindow.okButton, Qt::LeftButton);
    EXPECT_FALSE(errorWindow.isVisible());
}

TEST(AboutBox, LabelsAfterActivation) {
    // On the heap because the box deletes itself when closed; one on the stack would be destroyed
    // twice.
    auto* box = new AboutBox;
    box->show();
    EXPECT_EQ(box->windowTitle(), "About Quillbox");
    EXPECT_EQ(box->ProductName->text(), "     Quillbox");
    EXPECT_EQ(box->Version->text(), "          Version 1.3");
    EXPECT_FALSE(box->Comments->text().isEmpty());
    // A QPointer turns null when its object is destroyed, so it can be asked after the box is
    // gone, when the raw pointer may no longer be used.
    QPointer<AboutBox> alive(box);
    QTest::mouseClick(box->OKButton, Qt::LeftButton);
    // A deferred deletion waits for an event loop, and none runs here, so it is delivered by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull()); // frees itself when closed
}

TEST(OpenDialog, TitleFiltersAndHistoryDropDown) {
    // The filter index counts from 1: the 6 picks the sixth filter, the HTML one, checked below.
    OpenDialogState state{"/tmp/x.txt", 6, {"/tmp/a.txt", "/home/B.TXT"}};
    testing::ScriptedDialogs dialogs;
    // The dialog is built but not run, and the test owns it.
    std::unique_ptr<QFileDialog> dialog(BuildOpenDialog(state, nullptr, dialogs, Settings{}));
    EXPECT_EQ(dialog->windowTitle(), "Open Disk File");
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
    // Qt's own dialog is needed because the history box and the name edit are found as child
    // widgets, which a native dialog would not offer.
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    const QStringList texts{
        "Text Files (*.txt) ",     "All Files (*.*) ",     "Pages (*.pt?)",
        "ASCII Files (*.asc)",     "Rich Txt Fmt (*.rtf)", "HTML files (*.htm)",
        "Basic src Files (*.bas)", "Pascal Files (*.pas)", "C++ Src Files (*.cpp)"};
    // Joined to one string so that a failure shows the whole list; the trailing blanks of the
    // first two texts count here.
    EXPECT_EQ(OpenFilterTexts().join('|').toStdString(), texts.join('|').toStdString());
    // The dialog shows them without the trailing blanks, which it drops.
    QStringList shown;
    for (const QString& t : texts)
        shown << t.trimmed();
    EXPECT_EQ(dialog->nameFilters().join('|').toStdString(), shown.join('|').toStdString());
    EXPECT_EQ(dialog->selectedNameFilter(), "HTML files (*.htm)");
    auto* combo = dialog->findChild<QComboBox*>("historyCombo");
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->isEditable());
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), "/home/B.TXT");
    // Picking a history entry puts it in the name the dialog reads.
    combo->setCurrentIndex(1);
    EXPECT_EQ(dialog->findChild<QLineEdit*>("fileNameEdit")->text(), "/home/B.TXT");
}

// The name box and the file list stay in step both ways: a name typed or picked from the
// history replaces the file that was selected, and a file clicked in the list shows in
// the box.
TEST(OpenDialog, NameBoxAndFileListAgree) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const std::string a = dir.filePath("a.txt").toStdString();
    const std::string b = dir.filePath("b.txt").toStdString();
    // Opens on a.txt while the history starts with b.txt, so each step below moves to a file other
    // than the one selected before.
    OpenDialogState state{a, 1, {b, a}};
    testing::ScriptedDialogs dialogs;
    std::unique_ptr<QFileDialog> dialog(BuildOpenDialog(state, nullptr, dialogs, Settings{}));
    // Shown and activated, so that the view has rows on screen to click and the name box can take
    // keys.
    dialog->show();
    dialog->activateWindow();
    auto* view = dialog->findChild<QAbstractItemView*>("listView");
    // The dialog has a list view and a tree view and shows one at a time; the click below needs
    // the visible one.
    if (view && !view->isVisible()) view = dialog->findChild<QAbstractItemView*>("treeView");
    auto* combo = dialog->findChild<QComboBox*>("historyCombo");
    ASSERT_NE(view, nullptr);
    ASSERT_NE(combo, nullptr);
    // The directory is read in the background; a.txt is selected from the name once it is.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // Three rows alone are not enough: if a.txt were selected late, that could overwrite the
        // name picked next.
        return view->model()->rowCount(view->rootIndex()) == 3 &&
               view->selectionModel()->selectedRows().size() == 1;
    }));

    combo->setCurrentIndex(0); // the history entry b.txt
    EXPECT_EQ(dialog->selectedFiles().join('|').toStdString(), b);
    combo->setFocus();
    // Selected whole so that the typed name replaces the history entry. The bare "c.txt" must then
    // resolve against the dialog's folder.
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), "c.txt");
    EXPECT_EQ(dialog->selectedFiles().join('|').toStdString(), dir.filePath("c.txt").toStdString());

    // Whichever file the view sorts first; its own displayed name is compared with the box, so the
    // test does not depend on the sorting.
    const QModelIndex first = view->model()->index(0, 0, view->rootIndex());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(first).center());
    EXPECT_EQ(combo->currentText().toStdString(), first.data().toString().toStdString());
}

TEST(Application, EscapingExceptionReachesTheHook) {
    // The widget tests run under a plain QApplication: the guard is checked on its own,
    // with an event handler that throws.
    struct Thrower : QObject {
        // Leaves its argument alone, so it can be called with a null event below.
        bool event(QEvent*) override { throw std::runtime_error("boom"); }
    } thrower;
    std::string reported;
    // Qt does not support exceptions passing through its event dispatch, so Deliver catches them:
    // it hands the message to the second callback and answers false, as for an event not handled.
    const bool handled = QuillboxApplication::Deliver([&] { return thrower.event(nullptr); },
                                                      [&](const std::string& m) { reported = m; });
    EXPECT_FALSE(handled);
    EXPECT_EQ(reported, "boom");
}

} // namespace
} // namespace quillbox
