// SPDX-License-Identifier: GPL-3.0-or-later
// The settings: every value QUILLBOX.SET keeps, loaded when the frame first shows and
// written when it closes. Field names are the file's key names. One instance, owned by the
// frame for the whole run and handed by reference to whoever needs it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "editor/core/text_encoding.h"

namespace quillbox {

// Texts held in the settings and the session are at most this long unless a field says
// otherwise.
inline constexpr std::size_t kShortStringMax = 255;

// Cuts a UTF-8 text to a short string's length, in characters, never inside one.
inline std::string ShortString(const std::string& s, std::size_t max = kShortStringMax) {
    return s.substr(0, Utf8PrefixLength(s, max));
}

// The Tool Box's command and parameter lists with the texts of their boxes.
struct ToolBoxLists {
    std::vector<std::string> Commands;
    std::vector<std::string> Params;
    std::string CommandText;
    std::string ParamsText;
    bool operator==(const ToolBoxLists&) const = default;
};

struct Settings {
    // Editing.
    int Tabs = 8;
    int LineEndColumn = 72;
    bool WrdWrapOn = false;
    // The markup in colour: in .htm, .html and .rtf files, and in every other file.
    bool ColourMarkupFiles = true;
    bool ColourOtherFiles = false;

    // Spelling: whether it is checked as one types (none stored: on when a dictionary is
    // installed), and the dictionary picked ("": the one LANG names).
    std::optional<bool> CheckSpelling;
    std::string SpellDictionary;

    // Search and tool texts.
    std::string FindAgain;
    std::string Find4Replace;
    std::string ReplaceText;
    std::string SFParam;
    std::string TLParam;
    std::string FSParam;
    std::string Browser;
    std::string HTMLFile;
    std::string Mailer;
    std::array<std::string, 8> BPlate; // BPlate[0] is BPlate1

    // The open and save dialogs' size, as the user left it.
    int FileDialogWidth = 800;
    int FileDialogHeight = 520;

    // Histories.
    std::vector<std::string> OpenHistory; // most recent first
    ToolBoxLists ToolBox;

    bool operator==(const Settings&) const = default;
};

} // namespace quillbox
