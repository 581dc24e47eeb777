// SPDX-License-Identifier: GPL-3.0-or-later
// A spell checker for tests: the words it is given as misspelt are wrong, every other word
// right; it offers the suggestions it is given and records what it is asked.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "editor/document/spell_checker.h"

namespace quillbox::testing {

class FakeSpellChecker : public SpellChecker {
public:
    explicit FakeSpellChecker(std::set<std::string> misspelt = {})
        : misspelt(std::move(misspelt)) {}

    bool Check(const std::string& word) override {
        checked.push_back(word);
        return misspelt.count(word) == 0;
    }
    std::vector<std::string> Suggest(const std::string& word) override {
        const auto found = suggestions.find(word);
        return found == suggestions.end() ? std::vector<std::string>{} : found->second;
    }
    void Add(const std::string& word) override {
        added.push_back(word);
        misspelt.erase(word);
    }
    void Ignore(const std::string& word) override {
        ignored.push_back(word);
        misspelt.erase(word);
    }

    std::set<std::string> misspelt;
    std::map<std::string, std::vector<std::string>> suggestions;
    std::vector<std::string> checked; // every word asked about, in order
    std::vector<std::string> added;
    std::vector<std::string> ignored;
};

} // namespace quillbox::testing
