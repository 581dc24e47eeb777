// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/qt/spelling_view.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "editor/core/qt/menu_item.h"
#include "editor/core/qt/qt_text.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/document/spelling_texts.h"

namespace quillbox {

// Keeps the squiggles and menu items in step with the shared Spelling, with Refresh as the hub:
// the toggle, a dictionary choice and the pop-up's add and ignore items change the Spelling, then
// call it to rebuild, recheck or drop marks_. SpellingMarks draws through this object as its sink,
// which passes the ranges on to the control, and starts pause_ through a callback. When that timer
// ends, CheckEditedNow flushes the edits. The control, the Spelling and the error reporter are
// held by reference and must outlive the view.
SpellingView::SpellingView(QsciTextControl& control, Spelling& spelling, ErrorReporter& errors)
    : control_(control), spelling_(spelling), errors_(errors) {
    pause_.setSingleShot(true);
    pause_.setInterval(kPauseMs);
    QObject::connect(&pause_, &QTimer::timeout, [this] { CheckEditedNow(); });
}

void SpellingView::CheckEditedNow() {
    pause_.stop();
    if (marks_) marks_->Flush();
}

SpellingView::~SpellingView() {
    // Destroyed by hand because marks_ refers to this sink and to pause_, which is declared later
    // and so would be destroyed before it.
    marks_.reset();
    qDeleteAll(popUpAdded_);
}

void SpellingView::ClearMarks(int from, int to) {
    control_.MarkMisspelt(from, to, false);
}

void SpellingView::Mark(int from, int to) {
    control_.MarkMisspelt(from, to, true);
}

void SpellingView::AddFormatItems(QMenu* format,
                                  std::function<void(const std::string&)> showMessage) {
    using namespace spelling_text;
    format->addSeparator();
    checkSpellingAction = MenuItem(format, format, kCheckSpellingItem, nullptr, errors_,
                                   [this] { ToggleSpelling(); });
    checkSpellingAction->setCheckable(true);
    dictionaryMenu = format->addMenu(CaptionText(kDictionaryMenu));
    FillDictionaryMenu();
    QObject::connect(format, &QMenu::aboutToShow, format, [this, showMessage] {
        if (!spelling_.Available()) showMessage(kNoDictionary);
    });
    Refresh();
}

void SpellingView::FillDictionaryMenu() {
    auto* group = new QActionGroup(dictionaryMenu);
    for (const std::string& name : spelling_.Installed()) {
        QAction* a =
            MenuItem(dictionaryMenu, dictionaryMenu, name.c_str(), nullptr, errors_, [this, name] {
                spelling_.Pick(name);
                Refresh();
            });
        a->setCheckable(true);
        group->addAction(a);
    }
}

void SpellingView::ToggleSpelling() {
    spelling_.SetOn(!spelling_.On());
    Refresh();
}

void SpellingView::Refresh() {
    const bool on = spelling_.On();
    const std::string dictionary = spelling_.Dictionary();
    // Null until AddFormatItems has run; the marks below work without the menu.
    if (checkSpellingAction) {
        checkSpellingAction->setEnabled(spelling_.Available());
        checkSpellingAction->setChecked(on);
        dictionaryMenu->setEnabled(spelling_.Available());
        for (QAction* a : dictionaryMenu->actions())
            a->setChecked(a->text().toStdString() == dictionary);
    }
    SpellChecker* checker = on ? spelling_.Checker() : nullptr;
    if (!checker) {
        marks_.reset();
        return;
    }
    if (!marks_ || dictionary != dictionary_) {
        // Assignment alone would build the new marks before destroying the old, with both on the
        // same control and sink for a moment.
        marks_.reset();
        // Starting a running timer restarts it: edits at 0, 100 and 200 ms are checked once, at
        // 450 ms.
        marks_ = std::make_unique<SpellingMarks>(
            control_, *checker, static_cast<SpellingMarkSink&>(*this), [this] { pause_.start(); });
    } else if (revision_ != spelling_.Revision() || marks_->Outdated()) {
        marks_->CheckAll();
    } else {
        CheckEditedNow(); // a load or an activation shows its marks at once
    }
    dictionary_ = dictionary;
    revision_ = spelling_.Revision();
}

void SpellingView::AddPopUpItems(QMenu* menu, int offset) {
    using namespace spelling_text;
    // Runs before the early returns, so a menu opened away from a misspelt word loses the old
    // items; popUpItems is cleared too, as its pointers would dangle.
    for (QAction* a : popUpAdded_)
        menu->removeAction(a);
    qDeleteAll(popUpAdded_);
    popUpAdded_.clear();
    popUpItems.clear();
    if (!marks_ || offset < 0) return;
    const std::optional<ScannedWord> word = marks_->MisspeltWordAt(offset);
    SpellChecker* checker = spelling_.Checker();
    if (!word || !checker) return;

    // The actions have no parent: popUpAdded_ owns them until the next opening or the destructor.
    const auto item = [this](const QString& caption, auto command) {
        auto* a = new QAction(caption);
        QObject::connect(a, &QAction::triggered, a,
                         [this, command] { RunReported(errors_, command); });
        popUpAdded_.push_back(a);
        popUpItems.push_back(a);
        return a;
    };
    const auto separator = [this] {
        auto* a = new QAction;
        a->setSeparator(true);
        popUpAdded_.push_back(a);
    };
    std::vector<std::string> suggestions = checker->Suggest(word->text);
    if (suggestions.size() > static_cast<std::size_t>(kMaxSuggestions))
        suggestions.resize(kMaxSuggestions);
    for (const std::string& s : suggestions) {
        QString caption = QString::fromStdString(s);
        // A lone & marks a mnemonic in a Qt menu: "R&D" becomes "R&&D" to show as R&D, while s
        // keeps the plain text for the replacement.
        caption.replace(u'&', QStringLiteral("&&"));
        item(caption, [this, w = *word, s] { ReplaceWord(control_, w, s); });
    }
    if (suggestions.empty()) item(CaptionText(kNoSuggestions), [] {})->setEnabled(false);
    separator();
    item(CaptionText(kAddToDictionaryItem), [this, text = word->text] {
        spelling_.Add(text);
        Refresh();
    });
    item(CaptionText(kIgnoreItem), [this, text = word->text] {
        spelling_.Ignore(text);
        Refresh();
    });
    separator();
    // A null position makes insertActions append, which is what an empty menu needs.
    const QList<QAction*> existing = menu->actions();
    menu->insertActions(existing.isEmpty() ? nullptr : existing.front(), popUpAdded_);
}

} // namespace quillbox
