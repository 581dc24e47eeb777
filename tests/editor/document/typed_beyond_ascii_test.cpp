// SPDX-License-Identifier: GPL-3.0-or-later
// Characters above ASCII typed through the key chain into the typing engine on the memory
// control: what each kind of document takes them as, through wrap and overwrite, as one
// undo step; Danger mode's raw bytes; the refusals.
#include "tests/editor/document/engine_fixture.h"

namespace quillbox::testing {
namespace {

// One row serves both tests of the suite: the first types the whole string and compares text,
// caret and refusals, and the second types just the first character and undoes it.
struct TypedCase {
    const char* name;
    DocumentKind kind;
    // This is set apart from the document kind, because the two are chosen separately: the RTF
    // rows run with a UTF-8 display and still expect code page escapes.
    bool windows1252; // the display: Windows-1252, else UTF-8
    bool wrap;
    bool overwrite;
    std::string before; // "|" marks the caret
    std::u32string typed;
    std::string after;
    // The total over the whole typed string. A value above zero also sends the undo test down its
    // branch for refused characters.
    int refused;
};

void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << Brief(c.before) << " -> " << Brief(c.after);
}

class BeyondAsciiFixture : public EngineFixture {
protected:
    // Each character as a key the keyboard gives with no US key of its own.
    void TypeAll(const std::u32string& typed) {
        // Key code 0 and no shift leave the character as the sole content of the key, so no
        // command can be meant by it. A character past U+FFFF would still go through as one call,
        // since the string is UTF-32.
        for (char32_t ch : typed)
            chain.Key(0, 0, static_cast<int>(ch));
    }
};

class TypedBeyondAscii : public BeyondAsciiFixture,
                         public ::testing::WithParamInterface<TypedCase> {
protected:
    void Prepare(const TypedCase& c) {
        Load(c.before);
        control.display = c.windows1252 ? DisplayEncoding::Windows1252 : DisplayEncoding::Utf8;
        control.kind = c.kind;
        settings.WrdWrapOn = c.wrap;
        session.OverwriteMode = c.overwrite;
    }
};

// The refusals are compared even in rows that expect none, so a character that went in but was
// also counted as refused fails here.
TEST_P(TypedBeyondAscii, GoesInAsTheDocumentTakesIt) {
    const TypedCase& c = GetParam();
    Prepare(c);
    TypeAll(c.typed);
    EXPECT_EQ(Shown(), c.after);
    EXPECT_EQ(control.refusals, c.refused);
}

TEST_P(TypedBeyondAscii, EachCharacterUndoesAsOneStep) {
    const TypedCase& c = GetParam();
    Prepare(c);
    // The row's own text holds the "|" mark, so the buffer as loaded is what the undone text has
    // to match.
    const std::string before = control.GetTextBuffer();
    // One character is enough: an HTML reference such as "&uuml;" is six bytes in the text, and a
    // single undo has to take all six away.
    TypeAll(c.typed.substr(0, 1));
    if (c.refused > 0) { // a refused character leaves no step behind
        EXPECT_FALSE(control.CanUndo());
        EXPECT_EQ(control.GetTextBuffer(), before);
        return;
    }
    // Without this check a character that did nothing would pass, since the text would equal its
    // old self after the undo as well.
    ASSERT_NE(control.GetTextBuffer(), before);
    control.UndoLast();
    EXPECT_EQ(control.GetTextBuffer(), before);
}

constexpr auto kOther = DocumentKind::Other;
constexpr auto kHtml = DocumentKind::Html;
constexpr auto kRtf = DocumentKind::Rtf;

INSTANTIATE_TEST_SUITE_P(
    Kinds, TypedBeyondAscii,
    ::testing::Values(
        TypedCase{"Utf8Letters", kOther, false, false, false, "a|b", U"\u00FC\u20AC",
                  "a\xC3\xBC\xE2\x82\xAC|b", 0},
        TypedCase{"Windows1252Letters", kOther, true, false, false, "a|b", U"\u00FC\u20AC",
                  "a\xFC\x80|b", 0},
        TypedCase{"Windows1252LacksIt", kOther, true, false, false, "a|b", U"\u0142", "a|b", 1},
        TypedCase{"HtmlNamed", kHtml, false, false, false, "a|b", U"\u00FC\u20AC",
                  "a&uuml;&euro;|b", 0},
        TypedCase{"HtmlNumeric", kHtml, true, false, false, "a|b", U"\u0142", "a&#322;|b", 0},
        TypedCase{"RtfFromTheCodePage", kRtf, false, false, false, "a|b", U"\u00FC\u20AC",
                  "a\\'fc\\'80|b", 0},
        TypedCase{"RtfUnicode", kRtf, false, false, false, "a|b", U"\u0142", "a\\u322?|b", 0},
        TypedCase{"OverwritesOneLetter", kOther, false, false, true, "a|bc", U"\u00FC",
                  "a\xC3\xBC|c", 0},
        TypedCase{"OverwritesOneWholeCharacter", kOther, false, false, true,
                  "a|\xE2\x82\xAC"
                  "c",
                  U"\u00E9", "a\xC3\xA9|c", 0},
        TypedCase{"HtmlReferenceOverwritesOneCharacter", kHtml, false, false, true, "a|bc",
                  U"\u00FC", "a&uuml;|c", 0},
        TypedCase{"OverwriteAtLineEndAdds", kHtml, false, false, true, "a|\r\nb", U"\u00FC",
                  "a&uuml;|\r\nb", 0},
        TypedCase{"WrapMovesTheLastWordDown", kOther, false, true, false, kLine72 + "|", U"\u00FC",
                  Rep('a', 67) + "\r\nword\xC3\xBC|", 0},
        TypedCase{"WrapMovesTheLastWordDownInAPage", kHtml, false, true, false, kLine72 + "|",
                  U"\u00FC", Rep('a', 67) + "\r\nword&uuml;|", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Characters above ASCII join a run of typing as ASCII ones do, inserted or typed over.
struct RunCase {
    const char* name;
    DocumentKind kind;
    bool overwrite;
    std::string before; // "|" marks the caret
    std::u32string typed;
    std::string typedText; // the text after typing, before the undo
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << Brief(c.before) << " -> " << Brief(c.typedText);
}

class BeyondAsciiRun : public BeyondAsciiFixture, public ::testing::WithParamInterface<RunCase> {
protected:
    // The display and word wrap stay as the fixture has them, and the expected texts hold UTF-8
    // bytes.
    void Prepare(const RunCase& c) {
        Load(c.before);
        control.kind = c.kind;
        session.OverwriteMode = c.overwrite;
    }
};

// The single undo must bring back the loaded text and leave nothing more to undo; both together
// show that the run is one step. The redo then has to restore the whole run, not just its last
// character.
TEST_P(BeyondAsciiRun, UndoesAsOneStepAndRedoes) {
    const RunCase& c = GetParam();
    Prepare(c);
    const std::string before = control.GetTextBuffer();
    TypeAll(c.typed);
    EXPECT_EQ(control.GetTextBuffer(), c.typedText);
    control.UndoLast();
    EXPECT_EQ(control.GetTextBuffer(), before);
    EXPECT_FALSE(control.CanUndo());
    control.RedoLast();
    EXPECT_EQ(control.GetTextBuffer(), c.typedText);
}

// In "OverwriteMixed" five characters replace "abcde" and leave "f", though the new text takes six
// bytes for them. In the last row "x" and "y" replace "ab", and "z" is added before the line break
// instead of eating it. "ber" stands in a literal of its own because "b" is a hex digit and would
// lengthen the escape before it.
INSTANTIATE_TEST_SUITE_P(
    Runs, BeyondAsciiRun,
    ::testing::Values(
        RunCase{"CafesInText", kOther, false, "|", U"caf\u00E9s", "caf\xC3\xA9s"},
        RunCase{"StartsBeyondAscii", kOther, false, "|", U"\u00FCber",
                "\xC3\xBC"
                "ber"},
        RunCase{"CafesInAPage", kHtml, false, "|", U"caf\u00E9s", "caf&eacute;s"},
        RunCase{"OverwriteAscii", kOther, true, "|abcdef", U"xyz", "xyzdef"},
        RunCase{"OverwriteMixed", kOther, true, "|abcdef", U"caf\u00E9s", "caf\xC3\xA9sf"},
        RunCase{"OverwritePastTheLineEnd", kOther, true, "|ab\r\ncd", U"xyz", "xyz\r\ncd"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same key in an HTML document gives "&uuml;" outside Danger mode. Here it goes in as the two
// UTF-8 bytes of the display.
TEST_F(EngineFixture, DangerModeTypesTheDisplaysBytesRawInAnyDocument) {
    session.DangerMode = true;
    control.kind = DocumentKind::Html;
    Load("a|");
    chain.Key(0, 0, 0xFC);
    EXPECT_EQ(Shown(), "a\xC3\xBC|");
}

TEST_F(EngineFixture, ACharacterPastTheLimitIsRefusedWhole) {
    control.kind = DocumentKind::Html;
    // Five bytes of room are left, one too few for the reference, so the length must stay as it
    // was: no part of "&uuml;" may go in.
    Load(Rep('a', static_cast<int>(kMaxDocumentSize) - 5) + "|");
    chain.Key(0, 0, 0xFC); // "&uuml;" needs six bytes
    EXPECT_EQ(control.GetTextLength(), static_cast<int>(kMaxDocumentSize) - 5);
    EXPECT_EQ(control.refusals, 1);
}

TEST_F(EngineFixture, TypingBeyondAsciiLeavesTheSelectionInPlace) {
    // The selected "b" stays and the new character goes in behind it, where the caret is.
    LoadSelected("a[b|]c");
    chain.Key(0, 0, 0xFC);
    // The literal is split because "c" is a hex digit and would otherwise be read as part of the
    // escape "\xBC".
    EXPECT_EQ(control.GetTextBuffer(), "ab\xC3\xBC"
                                       "c");
}

} // namespace
} // namespace quillbox::testing
