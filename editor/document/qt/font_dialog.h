// SPDX-License-Identifier: GPL-3.0-or-later
// The font dialog of an editor window: fixed and proportional fonts that can show the
// Latin (Windows-1252) characters, starting from the window's font.
#pragma once

#include <QFont>

#include <optional>

class QWidget;

namespace quillbox {

// The chosen font, or nothing when the dialog was cancelled.
std::optional<QFont> AskFont(QWidget* parent, const QFont& initial);

} // namespace quillbox
