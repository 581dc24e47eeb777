// Leaves rescue-store entries as a Quillbox run that stopped would: a child process keeps
// the texts and writes their markers, then ends without cleaning up.
#pragma once

#include "editor/document/rescue_store.h"
#include "tests/support/temp_dir.h"

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace testsupport {

struct LeftText {
    quillbox::RescueKind kind = quillbox::RescueKind::Save;
    std::string document;
    std::string keptText;
    std::string newText; // a save's text being written
};

inline void LeaveStoppedRun(const std::string& folder, const std::vector<LeftText>& texts) {
    const pid_t child = ::fork();
    if (child == 0) {
        auto* store = new quillbox::RescueStore(folder); // never destroyed: the run stops
        for (const LeftText& t : texts) {
            const std::string copy = store->NewCopyPath(t.document);
            WriteFile(copy, t.keptText);
            const safereplace::ContentStamp stamp{t.newText.size(),
                                                  safereplace::ContentHash(t.newText)};
            if (t.kind == quillbox::RescueKind::Save) {
                store->Mark(t.document, copy, stamp);
            } else {
                const quillbox::RescueEntry entry{t.kind, {}, t.document, copy, stamp};
                WriteFile(copy + ".marker-unsaved",
                          quillbox::MarkerText(entry)); // renamed below to a marker's name
                ::rename((copy + ".marker-unsaved").c_str(),
                         (copy.substr(0, copy.rfind('/')) + "/marker-u" +
                          copy.substr(copy.rfind('-') + 1))
                             .c_str());
            }
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
}

} // namespace testsupport
