// SPDX-License-Identifier: GPL-3.0-or-later
// At start: what stopped runs left in the rescue store is offered back in one box, one line
// per entry naming the file and what Yes does for it. Yes puts back the text a file held
// before a save that was cut short, and reopens an unsaved text as a modified document;
// No keeps the files as they are and drops the kept texts; Cancel leaves everything for
// the next start.
#pragma once

#include "editor/document/rescue_store.h"

#include <functional>
#include <string>
#include <vector>

namespace quillbox {

class DialogService;

// The box's text for the entries.
std::string RescueOfferText(const std::vector<RescueEntry>& entries);

// Offers the stopped runs' entries; reopen shows an unsaved text (the document's name, the
// text, its file's line ends). What the store holds that is not the user's own is named in one box
// first and left alone. A text that cannot be put back (its document not the user's own among the
// reasons) is reported, and its entry stays.
void OfferRescues(
    RescueStore& store, DialogService& dialogs,
    const std::function<void(const std::string&, const std::string&, LineEnds)>& reopen);

} // namespace quillbox
