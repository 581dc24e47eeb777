// SPDX-License-Identifier: GPL-3.0-or-later
// The program icon: a small dial with its needle, drawn in code.
#pragma once

#include <QPixmap>

namespace gaugit {

QPixmap GaugitIcon(int size = 32);

} // namespace gaugit
