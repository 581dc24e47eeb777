// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/markup/html_commands.h"

#include "editor/core/dialog_service.h"
#include "editor/core/edit_guards.h"
#include "editor/core/input_queue.h"
#include "editor/core/text_control.h"
#include "editor/document/document_file.h"
#include "editor/markup/markup_texts.h"
#include "editor/markup/primitives.h"

namespace quillbox {
namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr int kStartTagCode = 19; // Ctrl+S
constexpr int kEndTagCode = 24;   // Ctrl+X

// Types text, then steps the caret back n characters, as one undo step.
void TypeAndStepBack(TextControl& control, std::string_view text, int n) {
    UndoStep step(control, true);
    TypeChars(control, text);
    CaretBack(control, n);
}

// Types a tag and inserts a line end after it, as one undo step.
void TypeLineTag(TextControl& control, std::string_view tag) {
    UndoStep step(control, true);
    TypeChars(control, tag);
    InsertText(control, kLineEnd);
}

} // namespace

void TypeTagBlock(TextControl& control, std::string_view tag) {
    const std::string name(tag);
    UndoStep step(control, true);
    TypeChars(control, "<" + name + ">");
    InsertText(control, kLineEnd);
    TypeChars(control, "</" + name + ">");
    InsertLine(control);
}

void TypeComment(TextControl& control) {
    TypeAndStepBack(control, "<!--  -->", 4);
}

void TypeTitle(TextControl& control) {
    TypeAndStepBack(control, "<TITLE></TITLE>", 8);
}

char HeadingLevel(std::string_view answer) {
    // Compared as text: the empty answer is less than "1", and so is every first
    // character below it; every first character above "6" is greater.
    const unsigned char first = answer.empty() ? 0 : static_cast<unsigned char>(answer[0]);
    if (first < '1') return '1';
    if (first > '6') return '6';
    return static_cast<char>(first);
}

void TypeHeading(const MarkupContext& m) {
    const auto answer = m.dialogs.PromptForText({.caption = markup_text::kHeadingCaption,
                                                 .prompt = markup_text::kHeadingPrompt,
                                                 .value = markup_text::kHeadingPreset,
                                                 .plainButtons = true});
    if (!answer) {
        m.input.Beep();
        return;
    }
    const std::string level(1, HeadingLevel(*answer));
    TypeAndStepBack(m.control, "<H" + level + "></H" + level + ">", 5);
}

void TypeRule(TextControl& control) {
    TypeLineTag(control, "<HR>");
}

std::string ComposeRule(const std::string (&attributes)[4]) {
    std::string tag = "<HR";
    for (const std::string& a : attributes)
        if (!a.empty()) tag += " " + a;
    return tag + ">";
}

void InsertCustomRule(const MarkupContext& m) {
    using namespace markup_text;
    const PromptRequest steps[4] = {
        {kRuleSizeCaption, kRuleSizePrompt, kRuleSizePreset},
        {kRuleWidthCaption, kRuleWidthPrompt, kRuleWidthPreset},
        {kRuleAlignCaption, kRuleAlignPrompt, kRuleAlignPreset},
        {kRuleShadeCaption, kRuleShadePrompt, kRuleShadePreset},
    };
    std::string attributes[4];
    for (int i = 0; i < 4; ++i) {
        PromptRequest request = steps[i];
        // An answer is never cut: the tag takes it whole.
        request.maxLength = static_cast<int>(kMaxDocumentSize);
        request.plainButtons = true;
        const auto answer = m.dialogs.PromptForText(request);
        if (!answer) return;
        attributes[i] = TypedBytes(m.control, m.input, *answer);
    }
    InsertText(m.control, ComposeRule(attributes));
}

void TypeLineBreak(TextControl& control) {
    TypeLineTag(control, "<BR>");
}

void TypeParagraph(TextControl& control) {
    TypeLineTag(control, "<P>");
}

void TypeLineIndent(TextControl& control) {
    UndoStep step(control, true);
    TypeChars(control, "<DT><DD>");
}

void TypeListItem(TextControl& control) {
    UndoStep step(control, true);
    TypeChars(control, "<LI>");
}

void PostStartTag(TextControl& control) {
    PostCode(control, kStartTagCode);
}

void PostEndTag(TextControl& control) {
    PostCode(control, kEndTagCode);
}

} // namespace quillbox
