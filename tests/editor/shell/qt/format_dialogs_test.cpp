// SPDX-License-Identifier: GPL-3.0-or-later
// The Tab Stop Interval and Word Wrap Column dialogs on a real editor window, opened by
// their keys and panels and answered with real keys, and the window's font.
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "editor/document/qt/font_dialog.h"
#include "editor/document/qt/setting_dialog.h"
#include "editor/document/qt/status_bar.h"
#include "tests/editor/shell/qt/markup_fixture.h"
#include "tests/editor/support/editor_window_probe.h"
#include "tests/support/case_name.h"

namespace quillbox::testing {
namespace {

// The dialogs here are modal, so a test that opens one arranges its answer beforehand: a timer
// fires inside the dialog's own event loop, reads what it shows, types into it and closes it. The
// setting tests then compare the settings and the status panel with the case's row. The looks and
// key tests build SettingDialog directly, without an editor. The font tests either put a function
// in the dialog's place, to see which font it is offered and what becomes of its result, or drive
// the real QFontDialog through AskFont.
enum class Opener { F9, TabPanel, ShiftF9, WrapPanel };

struct EntryCase {
    const char* what;
    Opener opener;
    const char* keys; // typed over the selected entry; "\b" is Backspace
    bool enter;       // closed with Enter, else Esc
    bool wordWrap;
    int tabs, column;  // the settings afterwards (from 8 and 72)
    const char* panel; // the dialog's panel afterwards; nullptr: as it was
};
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.what;
}

// WithParamInterface adds the parameter to a fixture that is already a googletest test.
class SettingEntries : public MarkupFixture, public ::testing::WithParamInterface<EntryCase> {
protected:
    // Answers the next dialog that opens: the keys into its entry, then Enter or Esc. It
    // looks for the dialog until one is up, since the keys that open it are queued.
    void AnswerNextDialog(const char* keys, bool enter) {
        watcher.setInterval(5);
        // Every call adds another connection to the same timer, so call this once per test.
        QObject::connect(&watcher, &QTimer::timeout, [this, keys, enter] {
            auto* dialog = qobject_cast<SettingDialog*>(QApplication::activeModalWidget());
            // Not open yet: the timer keeps running and looks again at the next tick.
            if (!dialog) return;
            // Stopped before typing, so that a later tick can't type the keys a second time.
            watcher.stop();
            shownCaption = dialog->windowTitle();
            // Read before the keys change it, to show that the dialog starts from the current
            // setting.
            shownEntry = dialog->entry->text();
            // The entry's text starts out selected: the first character replaces it, and a
            // Backspace empties it.
            for (const char* k = keys; *k; ++k)
                if (*k == '\b')
                    QTest::keyClick(dialog->entry, Qt::Key_Backspace);
                else
                    QTest::keyClicks(dialog->entry, QString(QChar::fromLatin1(*k)));
            QTest::keyClick(dialog->entry, enter ? Qt::Key_Return : Qt::Key_Escape);
        });
        watcher.start();
    }
    QTimer watcher;
    QString shownCaption, shownEntry;
};

TEST_P(SettingEntries, SetTheSettingAndThePanel) {
    const EntryCase& c = GetParam();
    settings.WrdWrapOn = c.wordWrap;
    const bool tab = c.opener == Opener::F9 || c.opener == Opener::TabPanel;
    StatusPanel* panel =
        tab ? Probe(editor).statusBar()->tabs : Probe(editor).statusBar()->wordWrap;
    // For the cases whose panel is nullptr, where the caption must not change.
    const std::string before = panel->Caption();
    // Armed before the dialog is opened, since a modal dialog would otherwise wait for an answer
    // that never comes.
    AnswerNextDialog(c.keys, c.enter);
    switch (c.opener) {
    case Opener::F9:
        Type("{F9}");
        break;
    case Opener::ShiftF9:
        Type("{S-F9}");
        break;
    case Opener::TabPanel:
    case Opener::WrapPanel:
        QTest::mouseClick(panel, Qt::LeftButton);
        break;
    }
    // Lets the queued keys open the dialog and the timer answer it.
    test::DrainEvents();
    // Also proves that a dialog came up: without one, both strings would still be empty.
    EXPECT_EQ(shownCaption, tab ? "Tab Stop Interval" : "Word Wrap Column");
    EXPECT_EQ(shownEntry, tab ? "8" : "72");
    EXPECT_EQ(settings.Tabs, c.tabs);
    EXPECT_EQ(settings.LineEndColumn, c.column);
    EXPECT_EQ(panel->Caption(), c.panel ? std::string(c.panel) : before);
}

// "4x" is no number and leaves 8, while an empty entry counts as 0. Of "123" the entry takes two
// characters, giving 12. With word wrap off the new column 60 is stored, but the panel goes on
// showing OFF.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingEntries,
    ::testing::Values(
        EntryCase{"4 on F9", Opener::F9, "4", true, false, 4, 72, " Tab: 4"},
        EntryCase{"12 on the tab panel", Opener::TabPanel, "12", true, false, 12, 72, " Tab: 12"},
        EntryCase{"a letter changes nothing", Opener::F9, "4x", true, false, 8, 72, nullptr},
        EntryCase{"empty sets 0", Opener::F9, "\b", true, false, 0, 72, " Tab: 0"},
        EntryCase{"Esc cancels", Opener::F9, "4", false, false, 8, 72, " Tab: 8"},
        EntryCase{"three digits keep two", Opener::F9, "123", true, false, 12, 72, " Tab: 12"},
        EntryCase{"60 with word wrap off", Opener::ShiftF9, "60", true, false, 8, 60, " WW: OFF"},
        EntryCase{"5 on the wrap panel, wrap on", Opener::WrapPanel, "5", true, true, 8, 5,
                  " WW: 5"},
        EntryCase{"Esc on the wrap column", Opener::ShiftF9, "5", false, true, 8, 72, " WW: 72"}),
    [](const auto& info) { return testsupport::CaseName(info.param.what); });

TEST(SettingDialogLooks, AsEachDialogIsDrawn) {
    SettingDialog tabs(kTabIntervalLook, "8", nullptr);
    EXPECT_EQ(tabs.windowTitle(), "Tab Stop Interval");
    EXPECT_EQ(tabs.size(), QSize(231, 96));
    EXPECT_EQ(tabs.label->text(), "Tab stops on multiples of");
    EXPECT_FALSE(tabs.label->font().bold());
    // This limit is what turns a typed "123" into 12.
    EXPECT_EQ(tabs.entry->maxLength(), 2);
    EXPECT_EQ(tabs.okButton->text(), "&OK");
    EXPECT_EQ(tabs.cancelButton->text(), "&Cancel");

    SettingDialog wrap(kWrapColumnLook, "72", nullptr);
    EXPECT_EQ(wrap.windowTitle(), "Word Wrap Column");
    EXPECT_EQ(wrap.size(), QSize(237, 96));
    EXPECT_EQ(wrap.label->text(), "Last column on the line");
    EXPECT_TRUE(wrap.label->font().bold());
    EXPECT_TRUE(wrap.okButton->font().bold());
    EXPECT_TRUE(wrap.cancelButton->font().bold());
}

TEST(SettingDialogKeys, EnterIsOkAndEscIsCancelWhereverTheFocusIs) {
    SettingDialog enter(kTabIntervalLook, "8", nullptr);
    // show() rather than exec(), which would not return until the dialog closed.
    enter.show();
    // Return on a focused push button in a dialog normally clicks that button; here it must accept
    // even from Cancel.
    QTest::keyClick(enter.cancelButton, Qt::Key_Return);
    EXPECT_EQ(enter.result(), QDialog::Accepted);
    EXPECT_FALSE(enter.isVisible());

    SettingDialog esc(kWrapColumnLook, "72", nullptr);
    esc.show();
    QTest::keyClick(esc.okButton, Qt::Key_Escape);
    EXPECT_EQ(esc.result(), QDialog::Rejected);
}

class FontTest : public MarkupFixture {};

TEST_F(FontTest, TheChosenFontIsThisWindowsOnly) {
    // A second window from the same context, to show that the choice isn't shared.
    EditorWindow other(Context());
    QFont offered;
    // Stands in for the dialog: it gets the window's current font and returns the chosen one, or
    // an empty optional for a cancel. It refers to the local variable offered, so it must not be
    // called after this test ends.
    Probe(editor).SetFontDialog([&offered](const QFont& current) {
        offered = current;
        return std::optional<QFont>(QFont("Liberation Serif", 14));
    });
    Pick("&Font...");
    EXPECT_EQ(offered.family(), "Courier New");
    EXPECT_EQ(control->font().family(), "Liberation Serif");
    EXPECT_EQ(other.textControl->font().family(), "Courier New");

    Probe(editor).SetFontDialog([&offered](const QFont& current) {
        offered = current;
        return std::optional<QFont>();
    });
    // Cancelled: the font picked before stays.
    Pick("&Font...");
    EXPECT_EQ(offered.family(), "Liberation Serif"); // starts from the window's font
    EXPECT_EQ(control->font().family(), "Liberation Serif");
}

TEST_F(FontTest, TheDialogOffersLatinFontsFromTheWindowsFont) {
    QString writingSystem, family;
    // Queued now, run once AskFont has its dialog open and is waiting.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        // The writing system box is recognised by being disabled: the user can't leave Latin.
        for (QComboBox* box : dialog->findChildren<QComboBox*>())
            if (!box->isEnabled()) writingSystem = box->currentText();
        family = dialog->currentFont().family();
        // Closes the dialog, without which AskFont would not return; it then gives an empty
        // optional.
        dialog->reject();
    });
    EXPECT_FALSE(AskFont(editor, control->font()).has_value());
    EXPECT_EQ(writingSystem, QFontDatabase::writingSystemName(QFontDatabase::Latin));
    EXPECT_EQ(family, QFontInfo(control->font()).family()); // Liberation Mono for Courier New
}

// Picking a family in the list starts on its regular style, whatever style the font shown
// before had: DejaVu Sans Mono is "Book", not the "Oblique" that sorts before it.
TEST_F(FontTest, APickedFamilyStartsOnItsRegularStyle) {
    const QString family = QStringLiteral("DejaVu Sans Mono");
    // The family has to be installed for the test to mean anything.
    if (!QFontDatabase::families().contains(family)) GTEST_SKIP() << "no " << family.toStdString();
    QString shownStyle;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        // The dialog has several lists; the one with an exact match for the family name is the
        // family list, and making that row current picks it as a click would.
        for (QListView* list : dialog->findChildren<QListView*>()) {
            const QModelIndexList found = list->model()->match(
                list->model()->index(0, 0), Qt::DisplayRole, family, 1, Qt::MatchExactly);
            if (!found.isEmpty()) list->setCurrentIndex(found.front());
        }
        // Read before accepting, so the style seen in the dialog and the font returned are both
        // checked.
        shownStyle = dialog->currentFont().styleName();
        dialog->accept();
    });
    const std::optional<QFont> picked = AskFont(editor, control->font());
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(picked->family(), family);
    // QFontInfo describes the font really used. Style and weight are checked rather than the name
    // "Regular", since this family calls its upright style "Book".
    const QFontInfo shown(*picked);
    EXPECT_EQ(shown.style(), QFont::StyleNormal);
    EXPECT_EQ(shown.weight(), QFont::Normal);
    EXPECT_NE(shown.styleName(), "Oblique");
    EXPECT_NE(shownStyle, "Oblique");
}

} // namespace
} // namespace quillbox::testing
