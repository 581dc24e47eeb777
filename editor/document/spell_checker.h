// SPDX-License-Identifier: GPL-3.0-or-later
// What the spelling check asks of a dictionary. Words are UTF-8; an implementation turns
// them into its dictionary's encoding.
#pragma once

#include <string>
#include <vector>

namespace quillbox {

class SpellChecker {
public:
    virtual ~SpellChecker() = default;
    // Whether the dictionary, the personal word list or this run's ignored words hold it.
    virtual bool Check(const std::string& word) = 0;
    // Spellings the dictionary offers in its place, the likeliest first.
    virtual std::vector<std::string> Suggest(const std::string& word) = 0;
    // Into the personal word list, kept for later runs.
    virtual void Add(const std::string& word) = 0;
    // Taken as spelt right until the run ends.
    virtual void Ignore(const std::string& word) = 0;
};

} // namespace quillbox
