// The join: every page found, in directory order, into the main file.
#include "dos_services/directory_search.h"
#include "dos_services/text_file.h"
#include "text_pager/page_names.h"
#include "text_pager/sheafer.h"
#include "text_pager/sheafer_texts.h"

#include <limits>
#include <vector>

namespace sheafer {

void Sheafer::CopyPage(const std::string& pageName, dossvc::TextWriter& out) {
    dossvc::TextReader page(pageName);
    page.CopyLines(std::numeric_limits<std::uint64_t>::max(), out);
    page.Close();
}

int Sheafer::Join() {
    // Pages are taken by their names as found (the mask ignores case), so BIG.pt1 and
    // big.PT1 both join; a name without its suffix character is no page.
    dossvc::DirectorySearch search;
    std::vector<std::string> pages;
    for (auto entry = search.FirstMatch(PagePattern(baseName_), dossvc::kArchive); entry;
         entry = search.NextMatch()) {
        if (IsPageNameOf(entry->name, baseName_))
            pages.push_back(search.DirectoryPart() + entry->name);
    }
    if (pages.empty()) FailAndStop(kNoPagesFound);

    // The whole text goes to a temporary file first: a failed join leaves the main file
    // as it was.
    dossvc::ReplacementTextFile out(mainFile_);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        CopyPage(pages[i], out);
        if (i == 0) console_.WriteLine();
        console_.WriteLine(std::string(kAddingIn) + pages[i] + std::string(kEllipsis));
        console_.WriteLine();
    }
    out.Commit();
    console_.WriteLine(mainFile_ + std::string(kRestored));
    return ClosingText();
}

} // namespace sheafer
