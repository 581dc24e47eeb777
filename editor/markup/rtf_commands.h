// SPDX-License-Identifier: GPL-3.0-or-later
// The RTF commands: the set-up toggle, braces, group skeletons, control words, the
// footnote and the picture reference. Inserted text bypasses the typing engine; each
// command's text change is one undo step.
#pragma once

#include "editor/markup/markup_context.h"

#include <string_view>

namespace quillbox {

struct Session;
struct Settings;

// The heads of the three group skeletons.
namespace rtf_group {
inline constexpr const char* kTopic = "{\\rtf1\\ansi";
inline constexpr const char* kFontTable = "{\\fonttbl";
inline constexpr const char* kColorTable = "{\\colortbl;";
} // namespace rtf_group

// The control words the menu inserts as they stand.
namespace rtf_word {
inline constexpr const char* kDeff = "\\deff";
inline constexpr const char* kSuper = "\\super ";
inline constexpr const char* kPage = "\\page ";
inline constexpr const char* kPar = "\\par ";
inline constexpr const char* kTab = "\\tab ";
inline constexpr const char* kLine = "\\line ";
inline constexpr const char* kPlain = "\\plain ";
inline constexpr const char* kKeep = "\\keep ";
inline constexpr const char* kStrike = "\\strike ";
inline constexpr const char* kUldb = "\\uldb ";
inline constexpr const char* kHidden = "\\v ";
} // namespace rtf_word

// The editor's own toggles that the set-up runs, so that their check marks and panels
// follow: Dirty Spaces flips Session::DirtySpaces, word wrap flips Settings::WrdWrapOn.
class ModeToggles {
public:
    virtual ~ModeToggles() = default;
    virtual void ToggleDirtySpaces() = 0;
    virtual void ToggleWordWrap() = 0;
};

// Flips RtfSetupOn. Going on: Dirty Spaces on, word wrap off, remembering whether it was
// on. Going off: Dirty Spaces off, word wrap back on only if it was on before and is off
// now. Returns the new RtfSetupOn for the item's check mark.
bool ToggleRtfSetup(Session& session, const Settings& settings, ModeToggles& toggles);

// Code 3 delivered at once to the typing engine: "{}" with the caret between.
void SendBraces(KeyChain& keys);
// Inserts head and CR LF, types "}", then Insert Line: the caret on an empty middle line.
void TypeGroupSkeleton(KeyChain& keys, std::string_view head);
// Inserts a control word in place of the selection, the caret after it.
void InsertControlWord(TextControl& control, std::string_view word);
// Inserts "\{bmc .bmp\}" and queues six Lefts: the caret ends before ".bmp\}".
void InsertPictureReference(const MarkupContext& m);
// Inserts "{\footnote }" and takes one Left at once: the caret before "}".
void InsertFootnote(KeyChain& keys);

} // namespace quillbox
