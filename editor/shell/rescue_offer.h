// SPDX-License-Identifier: GPL-3.0-or-later
// At start: what stopped runs left in the rescue store is offered back in one box, a line
// per entry with a check box, all checked. Yes recovers the checked entries: it puts back
// the text a file held before a save that was cut short, and reopens an unsaved text as a
// modified document; the unchecked ones are dropped, but only once a second question
// agrees (No there goes back to the list). Cancel leaves everything for the next start.
#pragma once

#include "editor/core/dialog_service.h"
#include "editor/document/rescue_store.h"

#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quillbox {

// An entry's line in the box: the document's name (for an untitled text "Untitled" and
// its first line, cut to 40 characters), the local time it was kept and what recovering
// it does. keptText is the entry's copy, in the document's bytes.
std::string RescueLine(const RescueEntry& entry, std::string_view keptText, std::time_t keptAt);

enum class RescueFate { Recover, Drop, Keep };

// What the box's answer does with each entry: Yes recovers the checked ones and drops the
// unchecked ones; anything else keeps them all.
std::vector<RescueFate> RescueFates(const ChecklistAnswer& answer);

// The second question's text, for this many unchecked entries (at least one).
std::string DropQuestionText(std::size_t unchecked);

// Offers the stopped runs' entries; reopen shows an unsaved text (the document's name, the
// text, its file's line ends). What the store holds that is not the user's own is named in one box
// first and left alone. A text that cannot be put back (its document not the user's own among the
// reasons) is reported, and its entry stays.
void OfferRescues(
    RescueStore& store, DialogService& dialogs,
    const std::function<void(const std::string&, const std::string&, LineEnds)>& reopen);

} // namespace quillbox
