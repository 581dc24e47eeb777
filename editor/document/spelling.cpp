// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/spelling.h"

#include "editor/document/hunspell_checker.h"

namespace quillbox {

// Works out the dictionary in use afresh from the settings, the installed list and the language on
// each request, and opens its checker only when one is first needed.
Spelling::Spelling(Settings& settings, std::vector<std::string> installed, std::string lang,
                   Opener open)
    : settings_(settings), installed_(std::move(installed)), lang_(std::move(lang)),
      open_(std::move(open)) {}

bool Spelling::On() const {
    return Available() && settings_.CheckSpelling.value_or(true);
}

void Spelling::SetOn(bool on) {
    settings_.CheckSpelling = on;
}

std::string Spelling::Dictionary() const {
    return ChooseDictionary(installed_, settings_.SpellDictionary, lang_);
}

void Spelling::Pick(const std::string& dictionary) {
    settings_.SpellDictionary = dictionary;
    ++revision_;
}

SpellChecker* Spelling::Checker() {
    const std::string dictionary = Dictionary();
    if (dictionary.empty()) return nullptr;
    // The lookup puts in a null entry for a name not seen before; if the opener returns null, the
    // entry stays null and the next call tries again.
    std::unique_ptr<SpellChecker>& checker = checkers_[dictionary];
    if (!checker) checker = open_(dictionary);
    return checker.get();
}

void Spelling::Add(const std::string& word) {
    if (SpellChecker* checker = Checker()) checker->Add(word);
    // Moves on even when there is no checker to take the word.
    ++revision_;
}

void Spelling::Ignore(const std::string& word) {
    if (SpellChecker* checker = Checker()) checker->Ignore(word);
    ++revision_;
}

} // namespace quillbox
