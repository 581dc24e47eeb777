// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the settings file: the settings record, the frame's place and the
// open dialog's history.
#pragma once

#include "editor/core/session.h"
#include "editor/core/settings_state.h"
#include "editor/core/whole_number.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillbox {

// The frame window's place and size, in pixels: its client area (inside the window
// manager's frame), on a maximised frame the place it goes back to.
struct FrameBounds {
    int Top = 40;
    int Left = 3;
    int Height = 292;
    int Width = 634;
    bool Maximized = false;
    bool operator==(const FrameBounds&) const = default;
};

// What the settings reach besides the record: the frame and its open dialog.
class SettingsHost {
public:
    virtual ~SettingsHost() = default;
    virtual FrameBounds Bounds() const = 0;
    virtual void SetBounds(const FrameBounds& bounds) = 0;
    // Replaces the open dialog's history drop-down.
    virtual void SetOpenDialogHistory(const std::vector<std::string>& history) = 0;
    virtual void SetOpenDialogFileName(const std::string& name) = 0;
};

// A settings value that should be a whole number and is not. Its message names the file,
// the key with the value (its first kShownValueMax characters) and the default used.
class ConversionError : public std::runtime_error {
public:
    ConversionError(const std::string& name, const std::string& value, int fallback);
};

// Decimal text with an optional minus sign, blanks around allowed, within 16 bits.
bool ParseInteger(const std::string& text, int& value);

// Reads the settings file at path. A missing file leaves every default. A count or
// tab setting that is not a whole number takes its default; every other key is still read,
// and then ConversionError names the first such value. The session takes the last two
// tools of the Tool Box lists. A file past the profile size limit is not read: every value
// keeps its default, and the refusal's message (naming the file) is returned; such a file
// is the user's to look at and must not be written over.
[[nodiscard]] std::optional<std::string> LoadSettings(const std::string& path, Settings& settings,
                                                      Session& session, SettingsHost& host);

// Writes the settings file at path, replacing it once. Throws winsvc::ProfileWriteError
// ("Unable to write to <path>") when it cannot be written.
void SaveSettings(const std::string& path, const Settings& settings, const SettingsHost& host);

// Where the settings file lives: beside the executable when a QUILLBOX.SET is there,
// else $XDG_CONFIG_HOME/quillbox/QUILLBOX.SET (~/.config when unset or not absolute),
// the directory made when missing. getEnv answers an environment variable or "".
std::string SettingsFilePath(const std::string& executableDir,
                             const std::function<std::string(const char*)>& getEnv);

} // namespace quillbox
