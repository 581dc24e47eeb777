// SPDX-License-Identifier: GPL-3.0-or-later
#include "directory_pager/plain_listing.h"

#include "directory_pager/directory_listing.h"
#include "directory_pager/page_flow.h"
#include "directory_pager/pager_texts.h"
#include "directory_pager/panel_header.h"
#include "dos_services/screen_cells.h"

#include <algorithm>

namespace foliscan {

namespace {

void TrimRight(std::string& line) {
    const std::size_t end = line.find_last_not_of(' ');
    // An empty line or one of spaces only gives npos and is erased whole; "ab  " gives 1 and is
    // cut from 2.
    line.erase(end == std::string::npos ? 0 : end + 1);
}

// Lines are gathered and written in large blocks: a listing may have many thousands.
// Finish writes what is left; a failed write throws from Write or Finish.
class LineWriter {
public:
    explicit LineWriter(PlainOutput& out) : out_(out) { buffer_.reserve(kBlock + 256); }
    void Write(std::string line) {
        TrimRight(line);
        buffer_ += line;
        EndLine();
    }
    // Screen columns straight into the block as UTF-8, without their trailing spaces.
    void Write(std::u32string_view columns) {
        AppendColumns(columns);
        EndLine();
    }
    // The same, then a space and a file name, shown as the screen shows it (a control byte
    // as "?"); a name of printable ASCII goes in as it is.
    void Write(std::u32string_view columns, std::string_view name) {
        AppendColumns(columns);
        buffer_ += ' ';
        if (std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c < 0x7f; }))
            buffer_ += name;
        else
            AppendColumns(dossvc::ScreenText(name));
        EndLine();
    }
    void Finish() {
        out_.Write(buffer_);
        buffer_.clear();
    }

private:
    void AppendColumns(std::u32string_view columns) {
        const std::size_t end = columns.find_last_not_of(U' ');
        columns = columns.substr(0, end == std::u32string_view::npos ? 0 : end + 1);
        for (char32_t ch : columns) {
            if (ch < 0x80)
                buffer_.push_back(static_cast<char>(ch));
            else if (ch != dossvc::kWideTail)
                dossvc::AppendUtf8(buffer_, ch);
        }
    }
    void EndLine() {
        buffer_ += '\n';
        if (buffer_.size() >= kBlock) Finish();
    }

    static constexpr std::size_t kBlock = 1 << 16;
    PlainOutput& out_;
    std::string buffer_;
};

} // namespace

int RunPlainListing(const std::string& argument, PagerSystem& system, PlainOutput& out) {
    DirectoryListing listing(system);
    listing.MakeSearchMask(argument);
    listing.ExpandMask();
    const std::string mask = listing.SearchMask();

    LineWriter writer(out);
    std::string header = std::string(kTitle) + DateLine(system.TodayDate()) + " " +
                         std::string(kDirLabel) + " " + dossvc::Utf8Text(dossvc::ScreenText(mask));
    if (auto label = system.VolumeLabel(DirectoryPart(mask)))
        header += " " + std::string(kVolumeLabel) + " " + dossvc::Utf8Text(VolumeField(label));
    writer.Write(header);

    auto entry = listing.FirstEntry();
    if (!entry) {
        writer.Write(dossvc::Utf8Text(dossvc::ScreenText(NoEntriesText(listing))));
        writer.Finish();
        listing.ThrowIfFailed();
        return 0;
    }
    while (entry) {
        // The panel's line as it stands, then the whole name, which the name field may cut:
        // a plain listing is read by grep and scripts.
        writer.Write(listing.ListingLine(*entry), entry->name);
        entry = listing.NextEntry();
    }
    const DiskInfo info = ReadDiskInfo(system, listing.SearchMask());
    writer.Write(DiskInfoRow(info));
    writer.Finish();
    listing.ThrowIfFailed();
    return 0;
}

} // namespace foliscan
