// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/hunspell_checker.h"

#include <hunspell.hxx>
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

namespace quillbox {

namespace {

// Wraps one Hunspell dictionary so that the rest of the editor can deal in UTF-8 words whatever
// encoding the dictionary uses. A name chosen from the folder's listing goes to the constructor,
// which loads the dictionary, settles the encoding and then adds the personal words. Words pass
// through ToDictionary on their way to Hunspell, and its suggestions come back through
// FromDictionary. Check remembers its answers in known_, so Add and Ignore must also write there
// to replace an earlier "wrong".
bool IsUtf8Name(std::string name) {
    std::erase(name, '-');
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name.empty() || name == "UTF8";
}

// bytes from one encoding to another through iconv; false when they do not fit.
bool Convert(const char* to, const char* from, const std::string& bytes, std::string& out) {
    // iconv_open takes the target encoding first, then the source.
    iconv_t cd = ::iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    // Four output bytes for each input byte and four to spare: a 5-byte word gets 24. If iconv ran
    // out of room it would return -1, and the word would count as one that does not fit.
    out.assign(bytes.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* o = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = ::iconv(cd, &in, &inLeft, &o, &outLeft);
    ::iconv_close(cd);
    if (result == static_cast<std::size_t>(-1)) return false;
    // iconv lowers outLeft by what it wrote, so this cuts off the unused zero bytes.
    out.resize(out.size() - outLeft);
    return true;
}

} // namespace

std::vector<std::string> InstalledDictionaries(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With ec given, a folder that cannot be opened yields an empty range instead of an exception,
    // and so an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::filesystem::path& p = entry.path();
        if (p.extension() != ".dic") continue;
        std::filesystem::path aff = p;
        aff.replace_extension(".aff");
        if (std::filesystem::is_regular_file(p, ec) && std::filesystem::is_regular_file(aff, ec))
            names.push_back(p.stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ChooseDictionary(const std::vector<std::string>& installed, const std::string& picked,
                             const std::string& lang) {
    const auto has = [&installed](const std::string& name) {
        return !name.empty() &&
               std::find(installed.begin(), installed.end(), name) != installed.end();
    };
    if (has(picked)) return picked;
    // Without a "." or "@" the search gives npos and the whole of lang is kept; "de_DE@euro" gives
    // "de_DE".
    const std::string language = lang.substr(0, lang.find_first_of(".@"));
    if (has(language)) return language;
    if (has("en_US")) return "en_US";
    return installed.empty() ? std::string() : installed.front();
}

std::string PersonalWordListPath(const winsvc::GetEnv& getEnv) {
    return winsvc::DataHome(getEnv) + "/quillbox/words";
}

HunspellChecker::HunspellChecker(const std::string& folder, const std::string& name,
                                 std::string personalList)
    : personalList_(std::move(personalList)) {
    const std::string base = folder + "/" + name;
    hunspell_ = std::make_unique<Hunspell>((base + ".aff").c_str(), (base + ".dic").c_str());
    // Must come before the personal words are read, since ToDictionary goes by encoding_.
    if (!IsUtf8Name(hunspell_->get_dict_encoding())) encoding_ = hunspell_->get_dict_encoding();
    std::ifstream list(personalList_);
    std::string word, held;
    while (std::getline(list, word)) {
        // A list saved with CR LF leaves a '\r' on each word, which would keep it from matching.
        if (!word.empty() && word.back() == '\r') word.pop_back();
        if (!word.empty() && ToDictionary(word, held)) hunspell_->add(held);
    }
}

// Defined here, where Hunspell is a complete type; the header only declares it, and unique_ptr
// cannot delete it there.
HunspellChecker::~HunspellChecker() = default;

bool HunspellChecker::ToDictionary(const std::string& utf8, std::string& out) const {
    if (encoding_.empty()) {
        out = utf8;
        return true;
    }
    return Convert(encoding_.c_str(), "UTF-8", utf8, out);
}

std::string HunspellChecker::FromDictionary(const std::string& bytes) const {
    std::string out;
    // Bytes that cannot be converted are returned as they are, so a suggestion is not lost.
    if (encoding_.empty() || !Convert("UTF-8", encoding_.c_str(), bytes, out)) return bytes;
    return out;
}

bool HunspellChecker::Check(const std::string& word) {
    if (const auto known = known_.find(word); known != known_.end()) return known->second;
    std::string held;
    // Ignored words are right without asking Hunspell; a word that does not fit the dictionary's
    // encoding is wrong.
    const bool right =
        ignored_.count(word) > 0 || (ToDictionary(word, held) && hunspell_->spell(held));
    known_.emplace(word, right);
    return right;
}

std::vector<std::string> HunspellChecker::Suggest(const std::string& word) {
    std::string held;
    std::vector<std::string> suggestions;
    if (!ToDictionary(word, held)) return suggestions;
    for (const std::string& s : hunspell_->suggest(held))
        suggestions.push_back(FromDictionary(s));
    return suggestions;
}

void HunspellChecker::Add(const std::string& word) {
    std::string held;
    if (ToDictionary(word, held)) hunspell_->add(held);
    // Replaces a false that Check may have stored before the word was added.
    known_[word] = true;
    std::error_code ec;
    // The list's folder may not exist yet, and opening the file would not create it. Errors go to
    // ec, so a failure here does not throw.
    std::filesystem::create_directories(std::filesystem::path(personalList_).parent_path(), ec);
    std::ofstream list(personalList_, std::ios::app);
    list << word << '\n';
}

void HunspellChecker::Ignore(const std::string& word) {
    ignored_.insert(word);
    known_[word] = true;
}

} // namespace quillbox
