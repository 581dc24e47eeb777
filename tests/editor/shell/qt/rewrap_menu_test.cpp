// SPDX-License-Identifier: GPL-3.0-or-later
// Format > Re-wrap Paragraph on a real editor window offscreen, its menus in a menu bar as
// the frame shows them: the item's place and key, the re-wrap with the caret, the status
// bar and Undo after it, and the refusal at the size limit.
#include "editor/document/document_file.h"
#include "editor/document/qt/editor_window_texts.h"
#include "editor/document/qt/status_bar.h"
#include "tests/editor/shell/qt/markup_fixture.h"
#include "tests/editor/support/editor_window_probe.h"

namespace quillbox::testing {
namespace {

class RewrapMenuTest : public MarkupFixture {
protected:
    QMenu* FormatMenu() const {
        for (QMenu* m : editor->EditorMenus())
            if (m->title() == QString::fromLatin1(edit_text::kFormatMenu)) return m;
        ADD_FAILURE() << "no Format menu";
        return nullptr;
    }
};

TEST_F(RewrapMenuTest, TheItemFollowsTheWordWrapItemsWithItsKey) {
    QMenu* format = FormatMenu();
    ASSERT_NE(format, nullptr);
    QStringList captions;
    for (QAction* a : format->actions())
        captions << a->text();
    const auto setWrap = captions.indexOf(QString::fromLatin1(edit_text::kSetWordWrapItem));
    ASSERT_GE(setWrap, 0);
    QAction* rewrap = format->actions().value(setWrap + 1);
    ASSERT_NE(rewrap, nullptr);
    EXPECT_EQ(rewrap->text(), QString::fromLatin1(edit_text::kRewrapItem));
    EXPECT_EQ(rewrap->shortcut(), QKeySequence(QString::fromLatin1(edit_text::kRewrapShortcut)));
}

TEST_F(RewrapMenuTest, TheKeyRewrapsTheCaretsParagraphAsOneUndoStep) {
    settings.LineEndColumn = 20;
    settings.WrdWrapOn = false;
    const std::string before = "one two\r\nthree fo|ur five six seven\r\neight\r\n\r\nnext\r\nline";
    Load(before);
    Type("{C-S-W}");
    EXPECT_EQ(Shown(), "one two three fo|ur\r\nfive six seven eight\r\n\r\nnext\r\nline");
    EXPECT_EQ(Probe(editor).statusBar()->lineColumn->Caption(), " 1 : 17");
    Type("{C-z}");
    EXPECT_EQ(control->GetTextBuffer(), FromShown(before).text);
}

TEST_F(RewrapMenuTest, ARewrapThatWouldPassTheLimitIsRefused) {
    settings.LineEndColumn = 10;
    const std::string paragraph = "a\r\n        b c d e f g h i j";
    const std::string full =
        std::string(kMaxDocumentSize - paragraph.size() - 4, 'x') + "\r\n\r\n" + paragraph;
    Load(full + "|");
    int refusals = 0;
    control->onRefused = [&refusals] { ++refusals; };
    Pick(edit_text::kRewrapItem);
    control->onRefused = nullptr;
    EXPECT_EQ(control->GetTextBuffer(), full);
    EXPECT_EQ(refusals, 1);
    EXPECT_FALSE(control->CanUndo());
}

} // namespace
} // namespace quillbox::testing
