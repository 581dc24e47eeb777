// SPDX-License-Identifier: GPL-3.0-or-later
// The words a spelling check reads in a document's bytes, against the rules every word
// keeps whatever the markup: in order, apart, inside one line, a word of letters (an
// apostrophe only between two) with no digit, as UTF-8; in plain text its characters are
// its bytes as the display reads them, and in a page no word's bytes hold a tag's bracket.
// Then one edit of the text: the marks it leaves are those a fresh check makes.
//
// Input: one byte of options (bits 0-1 the kind: page, RTF, plain; bit 2 Windows-1252),
// the edit's offset, removed length and inserted length (a byte each, taken modulo the
// text), the inserted bytes, then the document.
#include "editor/document/spelling_marks.h"
#include "editor/document/spelling_words.h"
#include "tests/editor/support/memory_text_control.h"
#include "tests/fuzz/fuzz_check.h"

#include <string>
#include <vector>

namespace {

using namespace quillbox;

// A word is misspelt when its UTF-8 is of odd length.
class OddWords : public SpellChecker {
public:
    bool Check(const std::string& word) override { return word.size() % 2 == 0; }
    std::vector<std::string> Suggest(const std::string&) override { return {}; }
    void Add(const std::string&) override {}
    void Ignore(const std::string&) override {}
};

// The marks as the control would keep them, moving with its text.
class Marks : public SpellingMarkSink, public EditListener {
public:
    explicit Marks(testing::MemoryTextControl& control) : control_(control) {
        marked.resize(static_cast<std::size_t>(control.GetTextLength()));
        control_.AddEditListener(this);
    }
    ~Marks() override { control_.RemoveEditListener(this); }
    void TextEdited(const EditNotice& e) override {
        marked.erase(marked.begin() + e.offset, marked.begin() + e.offset + e.removed);
        marked.insert(marked.begin() + e.offset, static_cast<std::size_t>(e.added), false);
    }
    void ClearMarks(int from, int to) override { Fill(from, to, false); }
    void Mark(int from, int to) override { Fill(from, to, true); }
    std::vector<bool> marked;

private:
    void Fill(int from, int to, bool on) {
        FUZZ_CHECK(0 <= from && from <= to && to <= static_cast<int>(marked.size()));
        for (int i = from; i < to; ++i)
            marked[static_cast<std::size_t>(i)] = on;
    }
    testing::MemoryTextControl& control_;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

void CheckWords(const std::string& text, DocumentKind kind, DisplayEncoding display) {
    int end = 0;
    for (const ScannedWord& w : WordsToCheck(text, kind, display)) {
        FUZZ_CHECK(w.offset >= end && w.length > 0);
        FUZZ_CHECK(w.offset + w.length <= static_cast<int>(text.size()));
        end = w.offset + w.length;
        const std::string bytes =
            text.substr(static_cast<std::size_t>(w.offset), static_cast<std::size_t>(w.length));
        FUZZ_CHECK(bytes.find_first_of("\r\n") == std::string::npos);
        FUZZ_CHECK(!w.text.empty() && IsValidUtf8(w.text));
        for (char c : w.text)
            FUZZ_CHECK(!IsDigit(c));
        FUZZ_CHECK(w.text.front() != '\'' && w.text.back() != '\'');
        if (kind == DocumentKind::Other)
            FUZZ_CHECK(w.text ==
                       (display == DisplayEncoding::Utf8 ? bytes : Windows1252ToUtf8(bytes)));
        if (kind == DocumentKind::Html) FUZZ_CHECK(bytes.find_first_of("<>") == std::string::npos);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const auto kind = static_cast<DocumentKind>((data[0] & 3) % 3);
    const std::size_t insertedLength = std::min<std::size_t>(data[3], size - 4);
    const std::string inserted(reinterpret_cast<const char*>(data + 4), insertedLength);
    const std::string text(reinterpret_cast<const char*>(data + 4 + insertedLength),
                           size - 4 - insertedLength);
    testing::MemoryTextControl control(text);
    control.kind = kind;
    if (data[0] & 4) control.display = DisplayEncoding::Windows1252;
    CheckWords(text, kind, control.Display());

    OddWords checker;
    Marks marks(control);
    SpellingMarks spelling(control, checker, marks);
    const int n = control.GetTextLength();
    const int from = data[1] % (n + 1);
    const int to = from + data[2] % (n - from + 1);
    if (!control.ReplaceRange(from, to, inserted)) return 0;
    spelling.Flush();

    testing::MemoryTextControl fresh(control.Text());
    fresh.kind = kind;
    fresh.display = control.Display();
    Marks freshMarks(fresh);
    SpellingMarks freshSpelling(fresh, checker, freshMarks);
    FUZZ_CHECK(marks.marked == freshMarks.marked);
    return 0;
}
