// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/search_commands.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "editor/core/edit_guards.h"
#include "editor/core/message_text.h"
#include "editor/core/whole_number.h"
#include "editor/document/document_file.h"
#include "editor/document/search_texts.h"

namespace quillbox {
namespace {

void ShowBox(DialogService& dialogs, const char* pattern, const std::string& text, MsgKind kind,
             const char* caption) {
    dialogs.ShowMessageBox({.text = FillIn(pattern, text),
                            .kind = kind,
                            .buttons = mbOK,
                            .caption = caption,
                            .plainButtons = true});
}

void ShowFailure(DialogService& dialogs, const char* pattern, const std::string& text) {
    ShowBox(dialogs, pattern, text, MsgKind::Warning, search_text::kFailureCaption);
}

// ReplaceFromDialog compares the selection with the find text and measures matches by its length,
// so it needs the same limit that FindInText applies for itself.
std::string Cut(std::string bytes) {
    if (bytes.size() > kMaxSearchText) bytes.resize(kMaxSearchText);
    return bytes;
}

// Whether the selection holds the find text: byte for byte with Match case, else in any
// capitals.
bool SelectionHolds(const std::string& selected, const std::string& find, bool matchCase,
                    const CaseMap& upperCase) {
    if (matchCase) return selected == find;
    return selected.size() == find.size() &&
           std::equal(selected.begin(), selected.end(), find.begin(), [&](char x, char y) {
               return upperCase[static_cast<unsigned char>(x)] ==
                      upperCase[static_cast<unsigned char>(y)];
           });
}

// Replace All from the selection on, in the text at hand: every match the search would
// find, one after the other, each search going on after the last replacement (down) or
// from its start (up), so that a replacement is never searched again. All the
// replacements that fit go in as one edit of the range they span.
struct ReplaceAllResult {
    int replaced = 0;
    bool stoppedAtLimit = false;
};

ReplaceAllResult ReplaceEveryMatch(TextControl& control, const std::string& find,
                                   const std::string& replacement, const SearchOptions& options,
                                   const CaseMap& upperCase) {
    const std::string text = control.GetTextBuffer();
    const int findLength = static_cast<int>(find.size());
    std::vector<int> matches; // in the order found
    int selStart = control.GetSelStart(), selLength = control.GetSelLength();
    // The text does not change during this loop, so the offsets stay valid together. Each search
    // starts at the edge of the last match, so matches never overlap: "aa" in "aaaa", down from 0,
    // gives 0 and 2. An empty find text ends the loop at once.
    while (const auto at = FindIn(text, selStart, selLength, find, options, upperCase)) {
        matches.push_back(*at);
        selStart = options.down ? *at + findLength : *at;
        selLength = 0;
    }

    // Each replacement changes the length by the same amount; those that keep the text
    // within the limit are the first ones found.
    const long long growth = static_cast<long long>(replacement.size()) - findLength;
    std::size_t fitting = matches.size();
    // Replacing 3 bytes with 5 gives a growth of 2, so 7 bytes of room fit 3 replacements. Without
    // growth every match fits, and the division by zero is avoided. A negative room counts as 0,
    // since converting it to std::size_t would give a huge number.
    if (growth > 0) {
        const long long room = static_cast<long long>(kMaxDocumentSize) - control.GetTextLength();
        fitting =
            std::min<std::size_t>(fitting, static_cast<std::size_t>(std::max(room, 0LL) / growth));
    }
    const ReplaceAllResult result{static_cast<int>(fitting), fitting < matches.size()};
    // With nothing to replace, front() and back() below would have no element to return. The
    // result still says whether matches were left out for lack of room.
    if (fitting == 0) return result;
    // Cut before sorting: the list is still in search order, so an upward search keeps the matches
    // nearest the selection. Sorting then gives the ascending order that the copying below relies
    // on.
    matches.resize(fitting);
    std::sort(matches.begin(), matches.end());

    const int from = matches.front();
    const int to = matches.back() + findLength;
    // In "a-b-c", replacing "-" with "+" gives from = 1, to = 4 and middle = "+b+": the text
    // between matches is copied, and what lies outside the range is left alone.
    std::string middle;
    int copied = from;
    for (const int at : matches) {
        middle.append(text, static_cast<std::size_t>(copied),
                      static_cast<std::size_t>(at - copied));
        middle += replacement;
        copied = at + findLength;
    }
    control.SetSelection(from, to);
    control.ReplaceSelection(middle); // the caret after the last replacement
    if (!options.down) control.SetSelStart(from);
    return result;
}

} // namespace

std::string SearchedBytes(const std::string& typed, DisplayEncoding encoding) {
    DocumentBytes find = TypedTextBytes(typed, encoding);
    return find.leftOut > 0 ? std::string() : std::move(find.bytes);
}

bool FindFromDialog(const SearchContext& s, const FindRequest& request) {
    s.settings.FindAgain = request.findText;
    const bool found = FindInText(s.control, SearchedBytes(request.findText, s.encoding),
                                  request.options, UpperCaseMap(s.encoding));
    if (!found) ShowFailure(s.dialogs, search_text::kCannotFindText, request.findText);
    return found;
}

void ReplaceFromDialog(const SearchContext& s, const ReplaceRequest& request) {
    s.settings.Find4Replace = request.findText;
    s.settings.ReplaceText = request.replaceText;
    const std::string find = Cut(SearchedBytes(request.findText, s.encoding));
    const DocumentBytes typed = TypedTextBytes(request.replaceText, s.encoding, s.control.Kind());
    if (typed.leftOut > 0) s.input.Beep();
    const std::string& replacement = typed.bytes;
    const CaseMap& upperCase = UpperCaseMap(s.encoding);
    const bool all = request.button == ReplaceButton::ReplaceAll;

    // Updates are held back and the undo step open for the edit only: the window shows the
    // new text, as one step, before any box.
    std::optional<UpdatesSuspended> suspended;
    std::optional<UndoStep> step;
    if (all) {
        suspended.emplace(s.control);
        step.emplace(s.control, true);
    }
    int replaced = 0;
    bool refused = false;
    // An empty find text matches no selection, not even an empty one.
    if (request.button != ReplaceButton::FindNext && !find.empty() &&
        SelectionHolds(s.control.GetSelText(), find, request.options.matchCase, upperCase)) {
        const int start = s.control.GetSelStart();
        s.control.ReplaceSelection(replacement);
        // The control keeps the selection when the replacement would pass the limit (and beeps).
        refused = s.control.GetSelLength() > 0;
        if (!refused) {
            ++replaced;
            // Up, the search goes on before the replacement, never inside it.
            if (!request.options.down) s.control.SetSelStart(start);
        }
    }

    if (!all) {
        if (!FindInText(s.control, find, request.options, upperCase))
            ShowFailure(s.dialogs, search_text::kCannotFindText, request.findText);
        return;
    }
    bool stopped = refused;
    if (!refused && !find.empty()) {
        const ReplaceAllResult result =
            ReplaceEveryMatch(s.control, find, replacement, request.options, upperCase);
        replaced += result.replaced;
        stopped = result.stoppedAtLimit;
        if (stopped) s.input.Beep();
    }
    step.reset();
    suspended.reset();
    if (!stopped) {
        ShowBox(s.dialogs, search_text::kAllReplacedText, request.findText, MsgKind::Information,
                search_text::kReplaceCaption);
        return;
    }
    std::string text = search_text::kLimitStopText;
    text.replace(text.find("%d"), 2, std::to_string(replaced));
    ShowFailure(s.dialogs, text.c_str(), request.findText);
}

std::optional<int> LineToGoTo(const std::string& typed, int count) {
    int number = 0;
    try {
        number = WholeNumberFromText(typed);
    } catch (const NotAnInteger&) {
        return std::nullopt;
    }
    if (number == 0) return std::nullopt;
    return LineToGoTo(number, count);
}

int LineToGoTo(int typed, int count) {
    return std::clamp(typed, 1, std::max(count, 1));
}

bool GoToLine(TextControl& control, DialogService& dialogs) {
    const auto answer = dialogs.PromptForText({.caption = search_text::kGoToLineCaption,
                                               .prompt = search_text::kGoToLinePrompt,
                                               .value = search_text::kGoToLinePreset,
                                               .maxLength = search_text::kGoToLineMaxLength,
                                               .plainButtons = true});
    if (!answer) return false;
    const int count = control.GetLineCount();
    const std::optional<int> line = LineToGoTo(*answer, count);
    if (!line) {
        std::string text = search_text::kLineNumberRangeText;
        text.replace(text.find("%d"), 2, std::to_string(count));
        ShowBox(dialogs, "%s", text, MsgKind::Custom, search_text::kGoToLineCaption);
        return false;
    }
    control.SetSelStart(control.LineIndex(*line - 1));
    return true;
}

} // namespace quillbox
