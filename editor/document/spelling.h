// SPDX-License-Identifier: GPL-3.0-or-later
// The spelling check of the run: the dictionaries installed, the one in use with its
// checker, whether the check is on, and a revision that every change of what counts as
// spelt right (a word added or ignored, another dictionary) moves on. One for the run,
// owned by the frame; the toggle and the dictionary are the settings'.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/core/settings_state.h"
#include "editor/document/spell_checker.h"

namespace quillbox {

class Spelling {
public:
    // Opens the checker of an installed dictionary.
    using Opener = std::function<std::unique_ptr<SpellChecker>(const std::string& dictionary)>;

    Spelling(Settings& settings, std::vector<std::string> installed, std::string lang, Opener open);

    const std::vector<std::string>& Installed() const { return installed_; }
    bool Available() const { return !installed_.empty(); }
    // On as the settings say; with nothing stored, on when a dictionary is installed.
    bool On() const;
    void SetOn(bool on);
    // The dictionary in use ("" with none installed), and another one picked.
    std::string Dictionary() const;
    void Pick(const std::string& dictionary);
    // The checker of the dictionary in use, opened when first asked for; null with none. Each
    // checker opened lasts the run, so marks made with one never outlive it.
    SpellChecker* Checker();
    void Add(const std::string& word);
    void Ignore(const std::string& word);
    int Revision() const { return revision_; }

private:
    Settings& settings_;
    std::vector<std::string> installed_;
    std::string lang_;
    Opener open_;
    std::map<std::string, std::unique_ptr<SpellChecker>> checkers_; // by dictionary
    int revision_ = 0;
};

} // namespace quillbox
