// SPDX-License-Identifier: GPL-3.0-or-later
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
    std::string newText;                                    // a save's text being written
    quillbox::LineEnds lineEnds = quillbox::LineEnds::CrLf; // an unsaved text's
};

inline void LeaveStoppedRun(const std::string& folder, const std::vector<LeftText>& texts) {
    const pid_t child = ::fork();
    if (child == 0) {
        auto* store = new quillbox::RescueStore(folder); // never destroyed: the run stops
        int slot = 0;
        for (const LeftText& t : texts) {
            if (t.kind == quillbox::RescueKind::Unsaved) {
                store->Keep(++slot, t.document, t.keptText, t.lineEnds);
                continue;
            }
            const std::string copy = store->NewCopyPath(t.document);
            WriteFile(copy, t.keptText);
            store->Mark(t.document, copy, {t.newText.size(), safereplace::ContentHash(t.newText)});
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
}

} // namespace testsupport
