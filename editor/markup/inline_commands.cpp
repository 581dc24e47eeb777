// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/markup/inline_commands.h"

#include "editor/core/dialog_service.h"
#include "editor/core/edit_guards.h"
#include "editor/core/text_control.h"
#include "editor/document/document_file.h"
#include "editor/input/key_chain.h"
#include "editor/markup/markup_texts.h"
#include "editor/markup/primitives.h"

#include <optional>
#include <string>

namespace quillbox {
namespace {

// The whole selected text (GetSelText gives only its first 255 characters).
std::string SelectedText(const TextControl& control) {
    const int start = control.GetSelStart();
    const int length = control.GetSelLength();
    // With nothing selected the buffer is not read at all; both callers' paths treat the empty
    // string as "no selection".
    if (length <= 0) return {};
    // The substring is counted in bytes, so the selection's start and length must be offsets into
    // this same buffer. A start beyond its end would make substr throw.
    return control.GetTextBuffer().substr(static_cast<std::size_t>(start),
                                          static_cast<std::size_t>(length));
}

// Types the empty pair "<tag></tag>" and puts the caret between the tags.
void TypeEmptyPair(KeyChain& keys, const std::string& tag) {
    // Kept apart because its length is also the distance the caret goes back: 9 for STRONG, 5 for
    // EM.
    const std::string closing = "</" + tag + ">";
    UndoStep step(keys.Control(), true);
    TypeChars(keys, "<" + tag + ">" + closing);
    CaretBack(keys.Control(), static_cast<int>(closing.size()));
}

void MarkWith(KeyChain& keys, const std::string& tag) {
    // The length alone decides: a selection is replaced in one insert through the control, while
    // an empty pair is typed through the key chain, as a user would type it.
    if (keys.Control().GetSelLength() > 0)
        WrapSelection(keys.Control(), tag);
    else
        TypeEmptyPair(keys, tag);
}

// One prompt with plain buttons whose answer is never cut, as the document's bytes.
std::optional<std::string> Ask(const MarkupContext& m, const char* caption, const char* prompt,
                               const char* preset) {
    const auto answer = m.dialogs.PromptForText({.caption = caption,
                                                 .prompt = prompt,
                                                 .value = preset,
                                                 .maxLength = static_cast<int>(kMaxDocumentSize),
                                                 .plainButtons = true});
    // Cancel is nullopt and an emptied answer is an empty string. Callers depend on the
    // difference: the first abandons the command, the second goes on.
    if (!answer) return std::nullopt;
    return TypedBytes(m.control, *answer);
}

} // namespace

void WrapSelection(TextControl& control, std::string_view tag) {
    // The text is copied out first, since the insert below replaces the selection it came from.
    const std::string text = SelectedText(control);
    if (tag.empty() || text.empty()) return;
    const std::string name(tag);
    InsertText(control, "<" + name + ">" + text + "</" + name + ">");
}

void MarkStrong(KeyChain& keys) {
    MarkWith(keys, "STRONG");
}

void MarkEmphasis(KeyChain& keys) {
    MarkWith(keys, "EM");
}

void InsertAnchor(const MarkupContext& m) {
    using namespace markup_text;
    const auto address = Ask(m, kAnchorAddressCaption, kAnchorAddressPrompt, kAnchorAddressPreset);
    // Each answer is checked before the next question, so a cancel ends the dialogs at once and
    // the selection is still intact.
    if (!address) return;
    const auto text = Ask(m, kAnchorTextCaption, kAnchorTextPrompt, "");
    if (!text) return;
    // The address goes in as typed, with its attribute name and quotes; nothing is added or
    // escaped. The spaces around the text are fixed, so an empty text leaves two spaces between
    // the tags.
    InsertText(m.control, "<A " + *address + "> " + *text + " </A>");
}

void InsertImage(const MarkupContext& m) {
    using namespace markup_text;
    const auto source = Ask(m, kImageSourceCaption, kImageSourcePrompt, kImageSourcePreset);
    if (!source) return;
    const auto alt = Ask(m, kImageAltCaption, kImageAltPrompt, kImageAltPreset);
    if (!alt) return;
    const auto align = Ask(m, kImageAlignCaption, kImageAlignPrompt, kImageAlignPreset);
    if (!align) return;
    // The alternate text and its space are always there; the alignment only when given.
    const std::string alignment = align->empty() ? "" : " " + *align;
    InsertText(m.control, "<IMG " + *source + " " + *alt + alignment + ">");
}

} // namespace quillbox
