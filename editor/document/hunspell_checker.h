// SPDX-License-Identifier: GPL-3.0-or-later
// The spelling dictionaries of the system (Hunspell's, as Debian installs them under
// /usr/share/hunspell) and the checker over one of them with the user's personal word list.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "editor/document/spell_checker.h"
#include "win_services/user_folders.h"

class Hunspell;

namespace quillbox {

inline constexpr const char* kSystemDictionaryFolder = "/usr/share/hunspell";

// The dictionaries in a folder: each name X with both X.aff and X.dic there, sorted.
std::vector<std::string> InstalledDictionaries(const std::string& folder);

// The dictionary to check with: the one picked when it is installed, else the one of the
// language and country of LANG ("de_DE" of "de_DE.UTF-8"), else en_US, else the first
// installed; "" when none is.
std::string ChooseDictionary(const std::vector<std::string>& installed, const std::string& picked,
                             const std::string& lang);

// The personal word list: $XDG_DATA_HOME/quillbox/words, a word a line.
std::string PersonalWordListPath(const winsvc::GetEnv& getEnv);

class HunspellChecker : public SpellChecker {
public:
    // The dictionary folder/name.aff with folder/name.dic, and the words of the personal list
    // (a missing list holds none).
    HunspellChecker(const std::string& folder, const std::string& name, std::string personalList);
    ~HunspellChecker() override;

    bool Check(const std::string& word) override;
    std::vector<std::string> Suggest(const std::string& word) override;
    // Also appended to the personal list; a list that cannot be written keeps the word for
    // this run alone.
    void Add(const std::string& word) override;
    void Ignore(const std::string& word) override;

private:
    // UTF-8 in the dictionary's encoding and back; false when a character has no place there.
    bool ToDictionary(const std::string& utf8, std::string& out) const;
    std::string FromDictionary(const std::string& bytes) const;

    std::unique_ptr<Hunspell> hunspell_;
    std::string encoding_; // the dictionary's, "" for UTF-8
    std::string personalList_;
    std::unordered_set<std::string> ignored_;
    std::unordered_map<std::string, bool> known_; // the answers given so far
};

} // namespace quillbox
