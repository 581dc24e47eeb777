// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/markup/html_commands.h"

#include "editor/core/dialog_service.h"
#include "editor/core/edit_guards.h"
#include "editor/core/input_queue.h"
#include "editor/core/text_control.h"
#include "editor/document/document_file.h"
#include "editor/input/key_chain.h"
#include "editor/markup/markup_texts.h"
#include "editor/markup/primitives.h"

namespace quillbox {
namespace {

constexpr const char* kLineEnd = "\r\n";
// A control code is the letter's place in the alphabet: S is the 19th and X the 24th.
constexpr int kStartTagCode = 19; // Ctrl+S
constexpr int kEndTagCode = 24;   // Ctrl+X

// Types text, then steps the caret back n characters, as one undo step.
void TypeAndStepBack(KeyChain& keys, std::string_view text, int n) {
    // The guard spans both the typing and the caret move, so it has to be opened before either.
    UndoStep step(keys.Control(), true);
    TypeChars(keys, text);
    CaretBack(keys.Control(), n);
}

// Types a tag and inserts a line end after it, as one undo step.
void TypeLineTag(KeyChain& keys, std::string_view tag) {
    UndoStep step(keys.Control(), true);
    TypeChars(keys, tag);
    InsertText(keys.Control(), kLineEnd);
}

} // namespace

void TypeTagBlock(KeyChain& keys, std::string_view tag) {
    const std::string name(tag);
    // The strings are typed through the key chain while the line end goes straight into the
    // control; the guard holds the four edits together.
    UndoStep step(keys.Control(), true);
    TypeChars(keys, "<" + name + ">");
    InsertText(keys.Control(), kLineEnd);
    TypeChars(keys, "</" + name + ">");
    InsertLine(keys);
}

void TypeComment(KeyChain& keys) {
    // The 4 is the second space and the three characters that close the comment.
    TypeAndStepBack(keys, "<!--  -->", 4);
}

void TypeTitle(KeyChain& keys) {
    // The 8 is the length of the closing TITLE tag; a different tag name needs a different count.
    TypeAndStepBack(keys, "<TITLE></TITLE>", 8);
}

char HeadingLevel(std::string_view answer) {
    // Compared as text: the empty answer is less than "1", and so is every first
    // character below it; every first character above "6" is greater.
    const unsigned char first = answer.empty() ? 0 : static_cast<unsigned char>(answer[0]);
    // Only the first character counts: "12" gives 1, "9" and "abc" give 6. Taken as unsigned, a
    // byte of 80 or above is also greater than '6' and gives 6.
    if (first < '1') return '1';
    if (first > '6') return '6';
    return static_cast<char>(first);
}

void TypeHeading(const MarkupContext& m) {
    const auto answer = m.dialogs.PromptForText({.caption = markup_text::kHeadingCaption,
                                                 .prompt = markup_text::kHeadingPrompt,
                                                 .value = markup_text::kHeadingPreset,
                                                 .plainButtons = true});
    // The prompt comes before any typing, so a cancel leaves the text and the undo history as they
    // were.
    if (!answer) {
        m.input.Beep();
        return;
    }
    const std::string level(1, HeadingLevel(*answer));
    // The level is one character, so the closing tag is always 5 long.
    TypeAndStepBack(m.keys, "<H" + level + "></H" + level + ">", 5);
}

void TypeRule(KeyChain& keys) {
    TypeLineTag(keys, "<HR>");
}

std::string ComposeRule(const std::string (&attributes)[4]) {
    std::string tag = "<HR";
    // The space belongs to the attribute, so a skipped one leaves no gap: "SIZE=3", two empty
    // answers and "NOSHADE" give HR SIZE=3 NOSHADE, and four empty ones give a bare HR.
    for (const std::string& a : attributes)
        if (!a.empty()) tag += " " + a;
    return tag + ">";
}

void InsertCustomRule(const MarkupContext& m) {
    using namespace markup_text;
    // The order here is both the order of the questions and that of the attributes in the tag. The
    // fields are filled by position: caption, prompt, preset.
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
        // Answers are only gathered in the loop and the text is touched once after it, so leaving
        // at the fourth prompt undoes nothing.
        if (!answer) return;
        // The answer is turned into the document's bytes before it is joined to the tag.
        attributes[i] = TypedBytes(m.control, *answer);
    }
    InsertText(m.control, ComposeRule(attributes));
}

void TypeLineBreak(KeyChain& keys) {
    TypeLineTag(keys, "<BR>");
}

void TypeParagraph(KeyChain& keys) {
    TypeLineTag(keys, "<P>");
}

void TypeLineIndent(KeyChain& keys) {
    UndoStep step(keys.Control(), true);
    TypeChars(keys, "<DT><DD>");
}

void TypeListItem(KeyChain& keys) {
    UndoStep step(keys.Control(), true);
    TypeChars(keys, "<LI>");
}

void TypeStartTag(KeyChain& keys) {
    // A single code is sent in place of the tag's characters, and the key chain supplies the text.
    // The constant must therefore stay equal to the code the typing engine knows.
    TypeCode(keys, kStartTagCode);
}

void TypeEndTag(KeyChain& keys) {
    TypeCode(keys, kEndTagCode);
}

} // namespace quillbox
