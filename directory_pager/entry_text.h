// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One directory entry as a line of the listing, column for column.
//
// Texts here are screen columns (one element a column, see dos_services/screen_cells.h),
// so a file name with wide or unsafe characters keeps the layout and shows safely.

#include "dos_services/directory_search.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace foliscan {

inline constexpr int kEntryTextWidth = 50;
inline constexpr int kListingLineWidth = 63;

// ASCII text as screen columns.
std::u32string Columns(std::string_view ascii);
// Text right-aligned in width columns (longer text is kept whole).
std::u32string RightAligned(std::u32string_view text, std::size_t width);
// Text followed by spaces up to width columns.
std::u32string PaddedTo(std::u32string_view text, std::size_t width);

// Columns 1-12: the name with its dot in column 9; a name too long for the field ends
// in "~".
std::u32string NameField(std::string_view name);
// Columns 14-21: the size, or "subdirec" for a directory. Sizes of 100,000,000 bytes or
// more are shown in KiB ("120563K"), then MiB ("M"), then GiB ("G"), whichever fits.
std::string SizeField(std::uint64_t size, bool directory);
// "12/31/99" from the packed date, each part without leading zeros, right-aligned in 8.
std::string DateField(std::uint16_t date);
// "1:07 pm" from the packed time, right-aligned in 8.
std::string TimeField(std::uint16_t time);
// "ADHRS" positions, a space where the bit is clear.
std::string AttributeField(std::uint8_t attributes);

// The 50-column entry text.
std::u32string EntryText(const dossvc::DirEntry& entry);
// The 63-column listing line of entry number n: the number right-aligned in 6 columns,
// ": ", the entry text and five spaces.
std::u32string ListingLine(int entryNumber, const dossvc::DirEntry& entry);

} // namespace foliscan
