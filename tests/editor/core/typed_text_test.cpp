// SPDX-License-Identifier: GPL-3.0-or-later
// Typed text (UTF-8) as the bytes it goes into a document as, for each display encoding.
#include "editor/core/typed_text.h"

#include <gtest/gtest.h>

namespace quillbox {
namespace {

TEST(TypedText, TypedCharactersGoInAsTheDisplaysBytes) {
    struct Case {
        std::string typed;
        std::string utf8;
        std::string windows1252;
        int leftOutOfWindows1252;
    } cases[] = {
        {"a", "a", "a", 0},
        {"\xC3\xBC", "\xC3\xBC", "\xFC", 0},             // ü
        {"\xE2\x82\xAC", "\xE2\x82\xAC", "\x80", 0},     // €
        {"\xC5\x82", "\xC5\x82", "", 1},                 // ł: not in the code page
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", "", 1}, // beyond the first plane
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xE9 \x80", 0},
        {"a\xC5\x82"
         "b\xC5\x82",
         "a\xC5\x82"
         "b\xC5\x82",
         "ab", 2},
        {"", "", "", 0},
    };
    for (const auto& c : cases) {
        const DocumentBytes utf8 = TypedTextBytes(c.typed, DisplayEncoding::Utf8);
        EXPECT_EQ(utf8.bytes, c.utf8) << c.typed;
        EXPECT_EQ(utf8.leftOut, 0) << c.typed;
        const DocumentBytes cp = TypedTextBytes(c.typed, DisplayEncoding::Windows1252);
        EXPECT_EQ(cp.bytes, c.windows1252) << c.typed;
        EXPECT_EQ(cp.leftOut, c.leftOutOfWindows1252) << c.typed;
    }
}

TEST(TypedText, BytesThatAreNoUtf8AreLeftOutOfEitherDocument) {
    // A surrogate's bytes, a lone continuation byte, a lead byte cut short.
    for (const auto encoding : {DisplayEncoding::Utf8, DisplayEncoding::Windows1252}) {
        const DocumentBytes out = TypedTextBytes("a\xED\xA0\x80"
                                                 "b\x80"
                                                 "c\xC3",
                                                 encoding);
        EXPECT_EQ(out.bytes, "abc");
        EXPECT_EQ(out.leftOut, 5); // each byte of them
    }
}

TEST(TypedText, PagesAndRtfDocumentsTakeCharactersAboveAsciiAsReferences) {
    struct Case {
        std::string typed;
        std::string html;
        std::string rtf;
    } cases[] = {
        {"<a href=\"x\">&", "<a href=\"x\">&", "<a href=\"x\">&"}, // ASCII as it is
        {"\xC3\xBC", "&uuml;", "\\'fc"},                           // ü
        {"\xC3\x9C", "&Uuml;", "\\'dc"},                           // Ü
        {"\xE2\x82\xAC", "&euro;", "\\'80"},                       // €
        {"\xC2\xA0", "&nbsp;", "\\'a0"},                           // no-break space
        {"\xCE\xA9", "&Omega;", "\\u937?"},                        // Ω: not in the code page
        {"\xE2\x99\xA6", "&diams;", "\\u9830?"},                   // ♦, the last name
        {"\xC5\x82", "&#322;", "\\u322?"},                         // ł: no name
        {"\xEF\xBF\xBD", "&#65533;", "\\u-3?"},                    // past 32767: signed
        {"\xF0\x9F\x98\x80", "&#128512;", "\\u-10179?\\u-8704?"},  // two UTF-16 halves
        {"caf\xC3\xA9", "caf&eacute;", "caf\\'e9"},
    };
    for (const auto& c : cases) {
        for (const auto encoding : {DisplayEncoding::Utf8, DisplayEncoding::Windows1252}) {
            const DocumentBytes html = TypedTextBytes(c.typed, encoding, DocumentKind::Html);
            EXPECT_EQ(html.bytes, c.html) << c.typed;
            EXPECT_EQ(html.leftOut, 0) << c.typed;
            const DocumentBytes rtf = TypedTextBytes(c.typed, encoding, DocumentKind::Rtf);
            EXPECT_EQ(rtf.bytes, c.rtf) << c.typed;
            EXPECT_EQ(rtf.leftOut, 0) << c.typed;
        }
    }
    // Bytes that are no UTF-8 are left out of these documents too.
    const DocumentBytes bad = TypedTextBytes("a\x80", DisplayEncoding::Utf8, DocumentKind::Html);
    EXPECT_EQ(bad.bytes, "a");
    EXPECT_EQ(bad.leftOut, 1);
}

TEST(TypedText, TheFileNamesExtensionTellsTheDocumentsKind) {
    struct Case {
        const char* name;
        DocumentKind kind;
    } cases[] = {
        {"page.htm", DocumentKind::Html},
        {"/a/B.HTML", DocumentKind::Html},
        {"x.Rtf", DocumentKind::Rtf},
        {"notes.txt", DocumentKind::Other},
        {"htm", DocumentKind::Other},
        {"site.htm/readme", DocumentKind::Other},
        {"page.html.bak", DocumentKind::Other},
        {"page.htmx", DocumentKind::Other},
        {"", DocumentKind::Other},
        {"Untitled", DocumentKind::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DocumentKindOf(c.name), c.kind) << c.name;
}

} // namespace
} // namespace quillbox
