// SPDX-License-Identifier: GPL-3.0-or-later
// Every text Sheafer shows, written once.
#pragma once

#include <string_view>

#include "quillbox_version.h"

namespace sheafer {

// Keeps the wording as compile-time string views that the callers join with names and numbers.
// Pieces ending in Start, Middle and End are put together in that order with nothing added between
// them, so the blanks at their edges are part of the message. The option names are also what the
// command line is matched against, so changing one changes the program's usage and not just its
// text.
inline constexpr std::string_view kProgramName = "sheafer";
// QUILLBOX_VERSION must expand to something a string_view can be built from at compile time.
inline constexpr std::string_view kVersion = QUILLBOX_VERSION;
inline constexpr std::string_view kSplitOption = "--split";
inline constexpr std::string_view kJoinOption = "--join";
// The option names and the .PT1 to .PTZ range are spelled out by hand here, so a change to
// kSplitOption, kJoinOption or kPageSuffixes must be repeated in this text.
inline constexpr std::string_view kHelp =
    "Usage: sheafer FILE\n"
    "       sheafer --split LINES FILE\n"
    "       sheafer --join FILE\n"
    "Splits FILE into pages of at most LINES lines (FILE's name up to its first \".\",\n"
    "then .PT1 ... .PT9, .PTA ... .PTZ), or joins such pages back into FILE.\n"
    "Without an option the questions are asked on the console.\n"
    "\n"
    "  --split LINES FILE  split without questions (LINES: 1 to the line count;\n"
    "                      also --split=LINES)\n"
    "  --join FILE         join without questions\n"
    "  -h, --help          show this text\n"
    "  -V, --version       show the version\n"
    "  --                  ends the options (a FILE whose name starts with \"-\" follows)\n"
    "Options may follow FILE. FILE must be a file that can be read twice: not \"-\".\n"
    "\n"
    "Exit codes: 0 done; the error number of a failed file operation; 1 for a refused\n"
    "answer, a bad option, out of memory or another failure; an interrupted run dies by\n"
    "its signal (a shell shows 128 + the signal's number).\n";

inline constexpr std::string_view kSplitOrJoin = "--split and --join exclude each other";
// A split opens the file once to count its lines and again to copy them, which a stream cannot
// offer.
inline constexpr std::string_view kNoStandardInput =
    "'-' (standard input) cannot be split or joined: name a file";
// Goes to the error stream when no terminal can supply a key, and to the normal output otherwise.
inline constexpr std::string_view kUsage = "To use enter \"Sheafer path\\filename\" at dos prompt.";
inline constexpr std::string_view kPressAnyKey = "Press any key to close";
inline constexpr std::string_view kTitle = "Sheafer";
inline constexpr std::string_view kPurpose =
    "Splits a file into pages - or rejoins pages into a whole file";

// The question runs over three printed lines: the file name sits between this piece and the next,
// and the sentence ends in kAskActionKeys.
inline constexpr std::string_view kAskActionStart = "Do you wish to split ";
inline constexpr std::string_view kAskActionEnd = " into pages";
inline constexpr std::string_view kAskActionRejoin = "or rejoin previously split pages into whole";
// The keys named here must match the ones AskAndRun's loop accepts.
inline constexpr std::string_view kAskActionKeys = "file again? Type s for split, j for join: ";

// Shown for a missing, hidden or non-regular file alike; the exact reason goes to the error stream
// just before.
inline constexpr std::string_view kMainFileNotFound = "unable to open file / redo your call.";
inline constexpr std::string_view kNotARegularFile = "not a regular file";
inline constexpr std::string_view kHiddenFile = "hidden file";
// On a terminal this shows once; otherwise once a block, so a 100000-byte file, at 64512 bytes a
// block, shows it twice.
inline constexpr std::string_view kReadingBytes = "Reading file bytes...";
inline constexpr std::string_view kCountingLines = "Counting lines...";
inline constexpr std::string_view kBytesRead = "Bytes Read: ";
inline constexpr std::string_view kThereAre = "There are ";
inline constexpr std::string_view kLinesIn = " Lines in ";
inline constexpr std::string_view kEnterMaxLines = "Enter Max Lines per Segment: ";
// Replaces the first prompt after an answer that was not taken.
inline constexpr std::string_view kReenterMaxLines = "Reenter Max Lines per Segment: ";
// For 100 lines and an answer of 2, which needs 50 pages, it reads: more than 35 pages; the
// smallest size that fits is 3.
inline constexpr std::string_view kTooManyPagesStart = "That would make more than ";
inline constexpr std::string_view kTooManyPagesMiddle = " pages; the smallest size that fits is ";
// The limit shown is 35 * 99999 = 3499965 lines, beyond which no five-digit page size fits.
inline constexpr std::string_view kTooLargeStart = "The file is too large to split: more than ";
inline constexpr std::string_view kTooLargeEnd = " lines.";
inline constexpr std::string_view kOwnPageStart = "Unable to split ";
inline constexpr std::string_view kOwnPageEnd = ": it has the name of one of its pages.";
// The refused value is put in as it was typed; only --split leads here, as the console prompt
// simply asks again.
inline constexpr std::string_view kRefusedPageSizeStart = "Lines per page ";
inline constexpr std::string_view kRefusedPageSizeEnd =
    " refused: up to five digits, from 1 to the line count.";
inline constexpr std::string_view kWriting = "writing ";
inline constexpr std::string_view kEllipsis = "...";

// The record beside the pages (page_record.h).
inline constexpr std::string_view kOthersPagesSplitStart = "unable to split ";
// With book.txt split earlier, splitting book.md stops here, because both share the base name
// book.
inline constexpr std::string_view kOthersPagesSplitMiddle = ": its pages would replace those of ";
inline constexpr std::string_view kOthersPagesJoinStart = "unable to join ";
inline constexpr std::string_view kOthersPagesJoinMiddle = ": the pages are those of ";
// RefuseRecord adds this tail, around the record's path, to whichever start and middle it is
// given.
inline constexpr std::string_view kRecordedIn = " (recorded in ";
inline constexpr std::string_view kRecordedInEnd = ").";
inline constexpr std::string_view kUnfinishedSplitStart = "unable to join: the split that wrote ";
inline constexpr std::string_view kUnfinishedSplitEnd = " did not finish / split again.";
// A split stops with this instead of overwriting a file at the record's path that it cannot read
// as a record.
inline constexpr std::string_view kNoRecordStart = "unable to use ";
inline constexpr std::string_view kNoRecordEnd = ": it is no page record / remove it.";

inline constexpr std::string_view kNoPagesFound = "unable to open .pt? files / redo your call.";
// With Notes and notes filled in, it reads: pages spelled Notes.PT? and notes.PT? both match.
inline constexpr std::string_view kTwoSpellingsStart = "unable to join: pages spelled ";
inline constexpr std::string_view kTwoSpellingsAnd = ".PT? and ";
inline constexpr std::string_view kTwoSpellingsEnd = ".PT? both match / rename one.";
inline constexpr std::string_view kAddingIn = "adding in ";
inline constexpr std::string_view kRestored = " is restored.";
inline constexpr std::string_view kOldTextPutBack =
    ": an interrupted join had cut it; its old text is back.";

// One element is one console line. ClosingText prints them after a split too, hence the opening
// condition.
inline constexpr std::string_view kClosing[] = {
    "If you just JOINED files, look at the list and be sure they",
    "were included in the right order, PT1, PT2,...PTn. Sometimes",
    "saves can plug into holes or .BAKs can relocate. If one is",
    "out of order, reorder them in directory & reJOIN the main file.",
};

} // namespace sheafer
