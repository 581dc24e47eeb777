// SPDX-License-Identifier: GPL-3.0-or-later
// The markup commands as their menus list them: each item's caption, shortcut and command,
// in menu order, with the separators and headings between them. The Qt menus are built from
// these lists (markup/qt/markup_menus); tests run the commands through them without Qt.
#pragma once

#include "editor/markup/markup_context.h"

#include <functional>
#include <vector>

namespace quillbox {

struct MarkupItem {
    enum class Kind {
        Command,   // runs `run`
        Separator, // a line between items
        Heading,   // a caption that does nothing
        RtfSetup,  // the RTF set-up's checked item, run by the menus themselves
    };
    Kind kind = Kind::Command;
    const char* caption = nullptr;
    const char* shortcut = nullptr;
    std::function<void(const MarkupContext&)> run;
};

// The items of HT&ML, of the Edit menu (after "&Delete Line"), of Txt &Keys and of &RTF.
std::vector<MarkupItem> HtmlMenuItems();
std::vector<MarkupItem> EditMenuItems();
std::vector<MarkupItem> SymbolsMenuItems();
std::vector<MarkupItem> RtfMenuItems();

} // namespace quillbox
