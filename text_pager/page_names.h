// SPDX-License-Identifier: GPL-3.0-or-later
// Names and limits of the page files: BASE.PT1 ... BASE.PT9, then BASE.PTA ... BASE.PTZ.
// One suffix character per page keeps the "*.pt?" filters finding every page, and the
// directory order lists the pages in page order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sheafer {

inline constexpr std::string_view kPageSuffixes = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::uint64_t kMaxPages = kPageSuffixes.size(); // 35
inline constexpr std::size_t kAnswerDigits = 5;
inline constexpr std::uint64_t kMaxPageLines = 99999; // the largest five-digit answer
inline constexpr std::uint64_t kMaxSplitLines = kMaxPages * kMaxPageLines;
inline constexpr std::string_view kPageExtension = ".PT";
inline constexpr std::size_t kMeasureBlock = 64512;

// The main file up to the first "." of its own name (a leading "." of a hidden name does
// not count); all of it when the name holds none. Pages land in the file's directory.
std::string BaseNameOf(const std::string& mainFile);

// The name of page number index (from 0).
std::string PageName(const std::string& baseName, std::size_t index);

// The search pattern of every page: BASE.PT?
std::string PagePattern(const std::string& baseName);

// Whether a name found by the pattern carries exactly one suffix character.
bool IsPageNameOf(std::string_view foundName, const std::string& baseName);

// Which of the found page names (in directory order, each passing IsPageNameOf) are the
// pages of baseName. Linux names are case-sensitive, so Notes.PT1 and notes.PT1 belong
// to two files: the pages whose base name is spelled exactly as baseName's are taken
// (".PT" and its suffix without regard to case). Only when there is none are the pages
// found without regard to case taken, and then only when their base names are all
// spelled alike; otherwise spellings holds two of them and no page is taken.
struct PageChoice {
    std::vector<std::string> pages;
    std::vector<std::string> spellings;
};
PageChoice ChoosePages(const std::vector<std::string>& foundNames, const std::string& baseName);

// Pages needed for lineCount lines of maxLines each (an empty file makes one page).
std::uint64_t PagesNeeded(std::uint64_t lineCount, std::uint64_t maxLines);

// The smallest page size that needs no more than kMaxPages pages.
std::uint64_t SmallestFittingSize(std::uint64_t lineCount);

// Why a page-size answer is not taken.
enum class AnswerVerdict { Taken, Refused, TooManyPages };

struct AnswerCheck {
    AnswerVerdict verdict;
    std::uint64_t maxLines = 0; // when taken
};

// Whether a page size of the command line is a number at all: up to five digits (empty
// reads as 0). Its value is checked against the line count once that is known.
bool IsWellFormedAnswer(std::string_view answer);

// An answer is taken when every character is a digit and its value is at most lineCount
// (empty reads as 0; 0 only for an empty file) and needs no more than kMaxPages pages.
AnswerCheck CheckAnswer(std::string_view answer, std::uint64_t lineCount);

} // namespace sheafer
