// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/tools.h"

#include "editor/shell/tool_texts.h"
#include "win_services/parameter_split.h"
#include "win_services/program_files.h"

#include <algorithm>

namespace quillbox {

namespace {

namespace text = tool_text;

// Carries out the menu commands that start other programs. The commands that ask for a name go
// through Ask, store the answer in the shared settings and only then try the start, so a failed
// start still leaves the text remembered. Tool Box uses instead put their texts on the history
// lists, whose top two entries are copied to the session for the repeats. Starts go through
// StartOrReport; when a program, a terminal or a usable parameter text is lacking, the command
// goes straight to ReportFailure. A cancelled prompt ends a command with no message.
struct CompanionLook {
    const char* programFile;
    const char* caption;
    const char* prompt;
    const char* failure;
    // A pointer to member, so the look can be built without a Settings object; RunCompanion
    // applies it to settings_ to reach the field.
    std::string Settings::*remembered;
};

CompanionLook LookOf(Companion companion) {
    switch (companion) {
    case Companion::TextPager:
        return {"Sheafer.EXE", text::kTextPagerCaption, text::kFilePrompt, text::kTextPagerFailure,
                &Settings::SFParam};
    case Companion::WordCounter:
        return {"TL.EXE", text::kWordCounterCaption, text::kFilePrompt, text::kWordCounterFailure,
                &Settings::TLParam};
    case Companion::DirectoryPager:
        break;
    }
    // DirectoryPager leaves the switch to get here, so the function returns a value on every path.
    return {"FS.EXE", text::kDirectoryPagerCaption, text::kDirectoryPagerPrompt,
            text::kDirectoryPagerFailure, &Settings::FSParam};
}

// Changes just the ASCII capitals, so the result does not depend on the locale and the bytes of
// other UTF-8 letters stay intact.
std::string LowerAtoZ(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// From the last dot after the last "/", or nothing.
std::string ExtensionOf(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    const std::size_t dot = name.rfind('.');
    // A dot before the last slash belongs to a folder: in "/docs.old/readme" the dot is at 5 and
    // the slash at 9, so there is no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return name.substr(dot);
}

std::string EntryOrEmpty(const std::vector<std::string>& list, std::size_t i) {
    return i < list.size() ? list[i] : std::string();
}

// A file name is one argument, and an empty one is none.
std::vector<std::string> FileArgument(const std::string& name) {
    if (name.empty()) return {};
    return {name};
}

} // namespace

void PushHistory(std::vector<std::string>& list, const std::string& text, std::string& last,
                 std::string& previous) {
    if (!text.empty()) list.insert(list.begin(), text);
    // Both are read before the duplicates go, so a text used twice running fills both: pushing "a"
    // on {"a", "b"} gives {"a", "a", "b"}, last and previous are "a", and the list ends as {"a",
    // "b"}.
    last = EntryOrEmpty(list, 0);
    previous = EntryOrEmpty(list, 1);
    // The removal starts at begin() + 1, which needs at least one entry.
    if (list.empty()) return;
    const std::string first = list.front();
    list.erase(std::remove(list.begin() + 1, list.end(), first), list.end());
}

std::string DirectoryPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The four objects are held by reference and must outlive this one; changes to the settings and
// the session are seen by their other users at once.
Tools::Tools(Settings& settings, Session& session, DialogService& dialogs, ProgramStarter& starter,
             std::string programFolder)
    : settings_(settings), session_(session), dialogs_(dialogs), starter_(starter),
      programFolder_(std::move(programFolder)) {}

void Tools::UseToolBox(const std::string& workingDirectory) {
    ToolBoxLists& box = settings_.ToolBox;
    // The fields' texts start, not the list entries.
    const std::string command = box.CommandText;
    const std::string parameters = box.ParamsText;
    // The history changes before the start, so a command that fails can still be repeated. Each
    // list drops its own duplicates, so entries at the same index need not come from the same use.
    PushHistory(box.Commands, command, session_.LastToolCommand, session_.PrevToolCommand);
    PushHistory(box.Params, parameters, session_.LastToolParams, session_.PrevToolParams);
    StartWithParameters(command, parameters, workingDirectory, text::kFailedWith + command);
}

void Tools::RepeatLastUse() {
    StartWithParameters(session_.LastToolCommand, session_.LastToolParams, {},
                        text::kFailedWith + session_.LastToolCommand);
}

void Tools::RepeatNext2LastUse() {
    StartWithParameters(session_.PrevToolCommand, session_.PrevToolParams, {},
                        text::kFailedWith + session_.PrevToolCommand);
}

void Tools::RunCompanion(Companion companion) {
    const CompanionLook look = LookOf(companion);
    std::string& remembered = settings_.*look.remembered;
    const auto answer = Ask(look.caption, look.prompt, remembered);
    if (!answer) return;
    remembered = *answer; // kept also when the start fails
    const auto program = winsvc::FindProgramFile(programFolder_, look.programFile);
    if (!program) return ReportFailure(look.failure);
    // After "--" the answer is a name even when it starts with "--" like an option.
    std::vector<std::string> arguments;
    // An empty answer passes no arguments at all, not even the "--".
    if (!answer->empty()) arguments = {"--", *answer};
    const auto start = InTerminal(*program, arguments);
    if (!start) return ReportFailure(look.failure);
    StartOrReport(*start, look.failure);
}

void Tools::ShowClipboard() {
    StartAccessory({"xclipboard"}, text::kClipboardFailure);
}

void Tools::ShowClock() {
    StartAccessory({"xclock"}, text::kClockFailure);
}

void Tools::TestHtml(const std::string& activeFileName) {
    const auto browser = Ask(text::kBrowserCaption, text::kProgramPrompt, settings_.Browser);
    if (!browser) return;
    // The file's name stays as it is: on a file system that tells case apart, the
    // lower-cased name would be another file.
    const bool activeIsPage =
        !activeFileName.empty() && LowerAtoZ(ExtensionOf(activeFileName)) == ".htm";
    const std::string proposed = activeIsPage ? activeFileName : settings_.HTMLFile;
    const auto file = Ask(text::kHtmlFileCaption, text::kHtmlFilePrompt, proposed);
    if (!file) return; // neither answer kept
    settings_.Browser = *browser;
    settings_.HTMLFile = *file;
    // The program starts in its own folder: "/opt/web/browse" gives "/opt/web/", while a bare name
    // gives an empty directory.
    StartOrReport(
        {settings_.Browser, FileArgument(settings_.HTMLFile), DirectoryPart(settings_.Browser)},
        text::kBrowserFailure);
}

void Tools::RunMailer() {
    const auto mailer = Ask(text::kMailerCaption, text::kProgramPrompt, settings_.Mailer);
    if (!mailer) return;
    settings_.Mailer = *mailer;
    StartOrReport({settings_.Mailer, {}, DirectoryPart(settings_.Mailer)}, text::kMailerFailure);
}

void Tools::StartWithParameters(const std::string& file, const std::string& parameters,
                                const std::string& directory, const std::string& failureText) {
    const winsvc::ParameterSplit split = winsvc::SplitParameters(parameters);
    // Nothing is started when the split fails; its reason goes on a second line under the failure
    // text.
    if (!split.Ok()) return ReportFailure(failureText + "\n" + split.error);
    StartOrReport({file, split.arguments, directory}, failureText);
}

void Tools::StartOrReport(const ProgramStart& start, const std::string& failureText) {
    if (!starter_.Start(start).Started()) ReportFailure(failureText);
}

// Candidates are tried in order, and the first one found is the only one started: if its start
// fails, the failure is reported and no later name is tried.
void Tools::StartAccessory(const std::vector<const char*>& candidates, const char* failureText) {
    for (const char* name : candidates)
        if (const auto program = starter_.FindCommand(name))
            return StartOrReport({*program, {}, {}}, failureText);
    ReportFailure(failureText);
}

// An xterm of 80 by 25 characters in its default font, with a title bar, is about this
// large: centred over the frame, it lies wholly on the frame's screen.
constexpr int kTerminalWidth = 500;
constexpr int kTerminalHeight = 380;

std::string Tools::TerminalGeometry() const {
    std::string geometry = "80x25";
    // Calling an empty std::function throws, so an unset one is treated like one that answers
    // nothing.
    const std::optional<FrameScreen> screen = frameScreen_ ? frameScreen_() : std::nullopt;
    if (!screen) return geometry;
    const ScreenArea place = CentredOverFrame(kTerminalWidth, kTerminalHeight, *screen);
    // A place of 100, 60 gives "80x25+100+60". The plus stays before a negative number too, as X
    // reads "+-5" as five pixels beyond the left or top edge.
    return geometry + "+" + std::to_string(place.Left) + "+" + std::to_string(place.Top);
}

std::optional<ProgramStart> Tools::InTerminal(const std::string& program,
                                              const std::vector<std::string>& arguments) const {
    // The console starter keeps the window open after a failure; without it the companion
    // runs alone and the window closes when it ends.
    std::vector<std::string> command;
    if (const auto console = winsvc::FindHelperProgram(programFolder_, kConsoleStarter))
        command.push_back(*console);
    command.push_back(program);
    command.insert(command.end(), arguments.begin(), arguments.end());
    // Captures command by reference, so it must be called after the program and its arguments have
    // been added.
    auto withOptions = [&command](std::vector<std::string> options) {
        options.insert(options.end(), command.begin(), command.end());
        return options;
    };
    // "-e" must be the last option, because xterm takes everything after it as the command to run:
    // xterm -geometry 80x25 -e, then the console starter if found, the companion and its
    // arguments.
    if (const auto xterm = starter_.FindCommand("xterm"))
        return ProgramStart{*xterm, withOptions({"-geometry", TerminalGeometry(), "-e"}), {}};
    // The fallback gets no -geometry, so its size and place are left to that terminal.
    if (const auto other = starter_.FindCommand("x-terminal-emulator"))
        return ProgramStart{*other, withOptions({"-e"}), {}};
    return std::nullopt;
}

// No answer and an empty answer differ: callers stop at the first, but store the second and go on.
std::optional<std::string> Tools::Ask(const char* caption, const char* prompt,
                                      const std::string& preset) {
    // Every answer here names a file or a program.
    return dialogs_.PromptForText(
        {.caption = caption, .prompt = prompt, .value = preset, .plainButtons = true});
}

void Tools::ReportFailure(const std::string& text) {
    dialogs_.ShowMessageBox({.text = text,
                             .kind = MsgKind::Error,
                             .buttons = mbOK,
                             .caption = text::kFailureCaption,
                             .plainButtons = true});
}

} // namespace quillbox
