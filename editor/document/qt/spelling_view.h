// SPDX-License-Identifier: GPL-3.0-or-later
// One editor window's spelling check: the squiggles under its text's misspelt words, the
// Format menu's toggle and dictionary list, and the pop-up menu's suggestions over a marked
// word. The run's Spelling holds what they show; the marks follow it at every Refresh. An
// edit's words are checked when the typing pauses, so that no key waits for the checker.
#pragma once

#include <QList>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include "editor/core/error_reporter.h"
#include "editor/document/spelling.h"
#include "editor/document/spelling_marks.h"

class QAction;
class QMenu;
class QObject;

namespace quillbox {

class QsciTextControl;

class SpellingView : private SpellingMarkSink {
public:
    SpellingView(QsciTextControl& control, Spelling& spelling, ErrorReporter& errors);
    ~SpellingView() override;

    // "Check Spelling" and the dictionary list, at the end of the Format menu; a greyed
    // toggle's reason goes to showMessage when the menu opens.
    void AddFormatItems(QMenu* format, std::function<void(const std::string&)> showMessage);
    // Brings the marks and the items up to the run's spelling state: on or off, the
    // dictionary, the words added or ignored, the document's kind after a Save As; the
    // edits waiting for the typing's pause are checked at once.
    void Refresh();
    // How long the typing pauses before the words it touched are checked.
    static constexpr int kPauseMs = 250;
    // Checks the words edits touched now, without waiting for the pause.
    void CheckEditedNow();
    // The pop-up menu's items for the misspelt word at the offset (none elsewhere), put at
    // the top of menu in place of those of its last opening.
    void AddPopUpItems(QMenu* menu, int offset);

    QAction* checkSpellingAction = nullptr;
    QMenu* dictionaryMenu = nullptr;
    // The items the last AddPopUpItems put in: the suggestions, then "Add to Dictionary" and
    // "Ignore" (separators left out).
    QList<QAction*> popUpItems;

private:
    void ClearMarks(int from, int to) override;
    void Mark(int from, int to) override;
    void FillDictionaryMenu();
    void ToggleSpelling();

    QsciTextControl& control_;
    Spelling& spelling_;
    ErrorReporter& errors_;
    std::unique_ptr<SpellingMarks> marks_;
    std::string dictionary_; // what marks_ checks with
    int revision_ = 0;
    QList<QAction*> popUpAdded_; // every item of the last opening, separators too
    QTimer pause_;               // restarted by each edit; its end checks the edits
};

} // namespace quillbox
