// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/settings.h"

#include "editor/core/message_text.h"
#include "editor/core/text_encoding.h"
#include "editor/shell/settings_keys.h"
#include "editor/shell/shell_texts.h"
#include "win_services/profile_file.h"
#include "win_services/user_folders.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

namespace quillbox {

namespace key = settings_key;

namespace {

// Joins a prefix and a number into a key name, so "BPlate" and 3 give "BPlate3".
std::string Numbered(const char* prefix, int index) {
    return prefix + std::to_string(index);
}

// A whole number from the file; fallback when the key is missing or its value is no whole
// number. A reading that reports such values (firstError given) keeps the first of them.
int ReadNumber(const winsvc::ProfileFile& file, const char* section, const char* name, int fallback,
               std::optional<ConversionError>* firstError = nullptr) {
    const std::string text = file.ReadString(section, name, std::to_string(fallback));
    int value = 0;
    if (ParseInteger(text, value)) return value;
    if (firstError && !*firstError) firstError->emplace(name, text, fallback);
    return fallback;
}

// Reads count keys prefix0 .. prefix(count-1); a missing one reads as missing.
std::vector<std::string> ReadList(const winsvc::ProfileFile& file, const char* section,
                                  const char* prefix, int count, const char* missing) {
    std::vector<std::string> list;
    // A count of zero or below gives an empty list.
    for (int i = 0; i < count; ++i)
        list.push_back(file.ReadString(section, Numbered(prefix, i), missing));
    return list;
}

void WriteList(winsvc::ProfileFile& file, const char* section, const char* prefix,
               const std::vector<std::string>& list, int count) {
    // The index is not checked, so count must not exceed the list's size; StoredCount gives a
    // count that keeps to this.
    for (int i = 0; i < count; ++i)
        file.WriteString(section, Numbered(prefix, i), list[i]);
}

int StoredCount(const std::vector<std::string>& list) {
    // A list of 25 entries stores its first 20, and one of 3 stores all 3.
    return static_cast<int>(std::min<std::size_t>(list.size(), key::kStoredListMax));
}

void WriteInt(winsvc::ProfileFile& file, const char* section, const char* name, int value) {
    file.WriteString(section, name, std::to_string(value));
}

struct TextField {
    const char* key;
    std::string Settings::*field;
    bool typed; // text typed for a document; the others name files and programs
};
constexpr TextField kTextFields[] = {
    {key::kFindAgain, &Settings::FindAgain, true},
    {key::kFind4Replace, &Settings::Find4Replace, true},
    {key::kReplaceText, &Settings::ReplaceText, true},
    {key::kSFParam, &Settings::SFParam, false},
    {key::kTLParam, &Settings::TLParam, false},
    {key::kFSParam, &Settings::FSParam, false},
    {key::kBrowser, &Settings::Browser, false},
    {key::kHTMLFile, &Settings::HTMLFile, false},
    {key::kMailer, &Settings::Mailer, false},
};

// A text typed for a document is kept as UTF-8; one that is not valid UTF-8 was written by
// an earlier version, one byte per character, and is read as Windows-1252.
std::string TypedTextFromFile(std::string stored) {
    return ShortString(IsValidUtf8(stored) ? std::move(stored) : Windows1252ToUtf8(stored));
}

std::string EntryOrEmpty(const std::vector<std::string>& list, std::size_t i) {
    return i < list.size() ? ShortString(list[i]) : std::string();
}

} // namespace

ConversionError::ConversionError(const std::string& name, const std::string& value, int fallback)
    : std::runtime_error([&] {
          // The default goes in first and the value last, so that nothing in the value is
          // taken for a place to fill.
          std::string text = shell_text::kNotAWholeNumberText;
          text.replace(text.find("%d"), 2, std::to_string(fallback));
          text = FillIn(text.c_str(), key::kFileName);
          text = FillIn(text.c_str(), name);
          return FillIn(text.c_str(), value.substr(0, Utf8PrefixLength(value, kShownValueMax)));
      }()) {}

// Trims blanks and tabs at both ends, takes one optional sign, plus as well as minus, and then
// accepts digits only. Empty text or a lone sign fails. value is written only on success, so a
// caller's earlier value survives a failure.
bool ParseInteger(const std::string& text, int& value) {
    std::size_t i = 0, end = text.size();
    while (i < end && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    while (end > i && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    bool negative = false;
    if (i < end && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i == end) return false;
    long magnitude = 0;
    for (; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        magnitude = magnitude * 10 + (text[i] - '0');
        // Stopping here keeps magnitude small however many digits follow. 32768 itself must pass,
        // since "-32768" is in range; "32768" without the minus is turned away by the range test
        // after the loop.
        if (magnitude > 32768) return false;
    }
    const long result = negative ? -magnitude : magnitude;
    if (result < INT16_MIN || result > INT16_MAX) return false;
    value = static_cast<int>(result);
    return true;
}

std::optional<std::string> LoadSettings(const std::string& path, Settings& settings,
                                        Session& session, SettingsHost& host) {
    ToolBoxLists& toolBox = settings.ToolBox;
    const winsvc::ProfileRead read(path); // a refused file reads as empty: the defaults
    const winsvc::ProfileFile& file = read.profile;
    // A count or tab setting that is no whole number takes its default and the reading goes
    // on, so that the next exit writes back every other value; the first such value is
    // reported at the end. The frame's place and the wrap switch just take their defaults.
    std::optional<ConversionError> firstError;
    const Settings defaults;
    settings.Tabs = ReadNumber(file, key::kQuillbox, key::kTabs, defaults.Tabs, &firstError);
    settings.LineEndColumn =
        ReadNumber(file, key::kQuillbox, key::kLineEndColumn, defaults.LineEndColumn, &firstError);

    const FrameBounds place;
    FrameBounds bounds;
    bounds.Top = ReadNumber(file, key::kLocation, key::kTop, place.Top);
    bounds.Left = ReadNumber(file, key::kLocation, key::kLeft, place.Left);
    bounds.Height = ReadNumber(file, key::kLocation, key::kHeight, place.Height);
    bounds.Width = ReadNumber(file, key::kLocation, key::kWidth, place.Width);
    bounds.Maximized = ReadNumber(file, key::kLocation, key::kMaximized, 0) != 0;
    host.SetBounds(bounds);
    settings.FileDialogWidth =
        ReadNumber(file, key::kLocation, key::kFileDialogWidth, defaults.FileDialogWidth);
    settings.FileDialogHeight =
        ReadNumber(file, key::kLocation, key::kFileDialogHeight, defaults.FileDialogHeight);

    settings.WrdWrapOn = ReadNumber(file, key::kQuillbox, key::kWrdWrapOn, 0) != 0;
    settings.ColourMarkupFiles =
        ReadNumber(file, key::kQuillbox, key::kColourMarkupFiles, defaults.ColourMarkupFiles) != 0;
    settings.ColourOtherFiles =
        ReadNumber(file, key::kQuillbox, key::kColourOtherFiles, defaults.ColourOtherFiles) != 0;
    if (const std::string check = file.ReadString(key::kQuillbox, key::kCheckSpelling, "");
        !check.empty())
        settings.CheckSpelling = check != "0";
    settings.SpellDictionary =
        ShortString(file.ReadString(key::kQuillbox, key::kSpellDictionary, ""));

    for (const TextField& f : kTextFields) {
        std::string stored = file.ReadString(key::kQuillbox, f.key, "");
        settings.*f.field = f.typed ? TypedTextFromFile(std::move(stored)) : ShortString(stored);
    }
    for (int i = 0; i < static_cast<int>(settings.BPlate.size()); ++i)
        settings.BPlate[i] = TypedTextFromFile(
            file.ReadString(key::kBoilerplate, Numbered(key::kBPlatePrefix, i + 1), ""));

    const int entries =
        ReadNumber(file, key::kFileOpenHistory, key::kEntries, key::kDefaultCount, &firstError);
    if (entries > 0) {
        // File names are read whole: a cut path names another file.
        for (auto& entry : ReadList(file, key::kFileOpenHistory, key::kEntryPrefix, entries, ""))
            settings.OpenHistory.push_back(std::move(entry));
        host.SetOpenDialogHistory(settings.OpenHistory);
        host.SetOpenDialogFileName(settings.OpenHistory.front());
    }

    const int commands =
        ReadNumber(file, key::kToolBoxHistories, key::kCmdEntries, key::kDefaultCount, &firstError);
    toolBox.Commands = ReadList(file, key::kToolBoxHistories, key::kCmdEntryPrefix, commands,
                                key::kMissingToolEntry);
    session.LastToolCommand = EntryOrEmpty(toolBox.Commands, 0);
    session.PrevToolCommand = EntryOrEmpty(toolBox.Commands, 1);
    toolBox.CommandText = toolBox.Commands.empty() ? std::string() : toolBox.Commands.front();

    const int params = ReadNumber(file, key::kToolBoxHistories, key::kParamsEntries,
                                  key::kDefaultCount, &firstError);
    toolBox.Params = ReadList(file, key::kToolBoxHistories, key::kParamsEntryPrefix, params,
                              key::kMissingToolEntry);
    session.LastToolParams = EntryOrEmpty(toolBox.Params, 0);
    session.PrevToolParams = EntryOrEmpty(toolBox.Params, 1);
    toolBox.ParamsText = toolBox.Params.empty() ? std::string() : toolBox.Params.front();

    if (firstError) throw *firstError;
    return read.refusal;
}

void SaveSettings(const std::string& path, const Settings& settings, const SettingsHost& host) {
    const ToolBoxLists& toolBox = settings.ToolBox;
    winsvc::ProfileFile file(path);

    const FrameBounds bounds = host.Bounds();
    WriteInt(file, key::kLocation, key::kTop, bounds.Top);
    WriteInt(file, key::kLocation, key::kLeft, bounds.Left);
    WriteInt(file, key::kLocation, key::kHeight, bounds.Height);
    WriteInt(file, key::kLocation, key::kWidth, bounds.Width);
    file.WriteString(key::kLocation, key::kMaximized, bounds.Maximized ? "1" : "0");
    WriteInt(file, key::kLocation, key::kFileDialogWidth, settings.FileDialogWidth);
    WriteInt(file, key::kLocation, key::kFileDialogHeight, settings.FileDialogHeight);

    WriteInt(file, key::kQuillbox, key::kTabs, settings.Tabs);
    WriteInt(file, key::kQuillbox, key::kLineEndColumn, settings.LineEndColumn);
    file.WriteString(key::kQuillbox, key::kWrdWrapOn, settings.WrdWrapOn ? "1" : "0");
    file.WriteString(key::kQuillbox, key::kColourMarkupFiles,
                     settings.ColourMarkupFiles ? "1" : "0");
    file.WriteString(key::kQuillbox, key::kColourOtherFiles, settings.ColourOtherFiles ? "1" : "0");
    if (settings.CheckSpelling)
        file.WriteString(key::kQuillbox, key::kCheckSpelling, *settings.CheckSpelling ? "1" : "0");
    if (!settings.SpellDictionary.empty())
        file.WriteString(key::kQuillbox, key::kSpellDictionary, settings.SpellDictionary);
    for (const TextField& f : kTextFields)
        file.WriteString(key::kQuillbox, f.key, settings.*f.field);
    for (int i = 0; i < static_cast<int>(settings.BPlate.size()); ++i)
        file.WriteString(key::kBoilerplate, Numbered(key::kBPlatePrefix, i + 1),
                         settings.BPlate[i]);

    const int entries = StoredCount(settings.OpenHistory);
    WriteInt(file, key::kFileOpenHistory, key::kEntries, entries);
    WriteList(file, key::kFileOpenHistory, key::kEntryPrefix, settings.OpenHistory, entries);

    const int commands = StoredCount(toolBox.Commands);
    const int params = StoredCount(toolBox.Params);
    WriteInt(file, key::kToolBoxHistories, key::kCmdEntries, commands);
    WriteInt(file, key::kToolBoxHistories, key::kParamsEntries, params);
    WriteList(file, key::kToolBoxHistories, key::kCmdEntryPrefix, toolBox.Commands, commands);
    WriteList(file, key::kToolBoxHistories, key::kParamsEntryPrefix, toolBox.Params, params);

    file.Save();
}

std::string SettingsFilePath(const std::string& executableDir,
                             const std::function<std::string(const char*)>& getEnv) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (winsvc::IsPortableCopy(executableDir))
        return (fs::path(executableDir) / key::kFileName).string();

    const fs::path dir = fs::path(winsvc::ConfigHome(getEnv)) / "quillbox";
    fs::create_directories(dir, ec); // a failure shows when the file is written
    return (dir / key::kFileName).string();
}

} // namespace quillbox
