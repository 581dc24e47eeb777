// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_pager/page_names.h"

namespace sheafer {

// Derives page names from the main file's path, picks one file's pages out of a directory listing
// and does the arithmetic that bounds a page size. The functions share no state: BaseNameOf's
// result feeds the naming and matching ones, and CheckAnswer builds on PagesNeeded. The dot search
// begins one character into the name, so dir.d/.notes.txt gives dir.d/.notes.
std::string BaseNameOf(const std::string& mainFile) {
    std::size_t nameStart = mainFile.rfind('/');
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    std::size_t dot = mainFile.find('.', nameStart + 1);
    return dot == std::string::npos ? mainFile : mainFile.substr(0, dot);
}

std::string PageName(const std::string& baseName, std::size_t index) {
    // The index is not checked and must stay below kMaxPages; index 9 on book gives book.PTA.
    return baseName + std::string(kPageExtension) + kPageSuffixes[index];
}

std::string PagePattern(const std::string& baseName) {
    return baseName + std::string(kPageExtension) + "?";
}

bool IsPageNameOf(std::string_view foundName, const std::string& baseName) {
    std::size_t nameStart = baseName.rfind('/');
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    // A "?" or "*" in the file's own name is a wildcard to the search, so the found name
    // must also spell the base name and ".PT" (without regard to case).
    const std::string prefix = baseName.substr(nameStart) + std::string(kPageExtension);
    if (foundName.size() != prefix.size() + 1) return false;
    auto lower = [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lower(foundName[i]) != lower(prefix[i])) return false;
    return true;
}

PageChoice ChoosePages(const std::vector<std::string>& foundNames, const std::string& baseName) {
    std::size_t nameStart = baseName.rfind('/');
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    const std::string_view ownName = std::string_view(baseName).substr(nameStart);
    // Names that passed IsPageNameOf are longer than ownName, so the cut is exact; the views point
    // into foundNames.
    auto spellingOf = [&](const std::string& name) {
        return std::string_view(name).substr(0, ownName.size());
    };
    PageChoice choice;
    for (const std::string& name : foundNames)
        if (spellingOf(name) == ownName) choice.pages.push_back(name);
    if (!choice.pages.empty()) return choice;
    // With no exact match, Notes.PT1 and notes.PT1 for NOTES end here as two spellings; an empty
    // list skips the loop, so front() is not reached.
    for (const std::string& name : foundNames) {
        if (spellingOf(name) != spellingOf(foundNames.front())) {
            choice.spellings = {std::string(spellingOf(foundNames.front())),
                                std::string(spellingOf(name))};
            return choice;
        }
    }
    choice.pages = foundNames;
    return choice;
}

std::uint64_t PagesNeeded(std::uint64_t lineCount, std::uint64_t maxLines) {
    if (lineCount == 0) return 1;
    // Rounds up: 10 lines at 4 a page give 13 / 4 = 3. maxLines must not be zero here.
    return (lineCount + maxLines - 1) / maxLines;
}

std::uint64_t SmallestFittingSize(std::uint64_t lineCount) {
    // 100 lines give 134 / 35 = 3, since 2 a page would hold only 70.
    return lineCount == 0 ? 0 : (lineCount + kMaxPages - 1) / kMaxPages;
}

bool IsWellFormedAnswer(std::string_view answer) {
    return answer.size() <= kAnswerDigits &&
           answer.find_first_not_of("0123456789") == std::string_view::npos;
}

AnswerCheck CheckAnswer(std::string_view answer, std::uint64_t lineCount) {
    answer = answer.substr(0, kAnswerDigits); // only the first five characters count
    std::uint64_t value = 0;
    for (char c : answer) {
        if (c < '0' || c > '9') return {AnswerVerdict::Refused};
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // Must come before PagesNeeded: it keeps zero from becoming the divisor when there are lines.
    if (value > lineCount || (value == 0 && lineCount > 0)) return {AnswerVerdict::Refused};
    if (PagesNeeded(lineCount, value) > kMaxPages) return {AnswerVerdict::TooManyPages};
    return {AnswerVerdict::Taken, value};
}

} // namespace sheafer
