// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of a list of findings.
#pragma once

namespace quillbox::findings_text {

// The list's one line when a check found nothing.
inline constexpr const char* kNoFindings = "No errors or warnings.";

} // namespace quillbox::findings_text
