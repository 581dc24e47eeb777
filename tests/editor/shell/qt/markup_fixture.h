// SPDX-License-Identifier: GPL-3.0-or-later
// A real editor window offscreen with the markup menus installed as the frame installs
// them, its menus in a main window's menu bar (so that their shortcuts act), the
// application-wide key hook and the Qt input queue. Documents are written with "|" for the
// caret and "[...]" around a selection (the caret at its end).
#pragma once

#include "editor/document/qt/editor_window.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/markup/qt/markup_menus.h"
#include "editor/shell/qt/application_key_filter.h"
#include "editor/shell/qt/qt_input_queue.h"
#include "tests/editor/support/editor_parts.h"
#include "tests/editor/support/shown_text.h"
#include "tests/editor/support/type_keys.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <string>

namespace quillbox::testing {

// The Qt input queue, counting its beeps.
class CountedBeeps : public QtInputQueue {
public:
    void Beep() override { ++beeps; }
    int beeps = 0;
};

class MarkupFixture : public ::testing::Test, protected EditorPartsWith<CountedBeeps> {
protected:
    MarkupFixture() {
        auto* area = new QMdiArea;
        window.setCentralWidget(area);
        editor = new EditorWindow(Context());
        menus = new MarkupMenus(*editor, {settings, session, dialogs, input, frame});
        area->addSubWindow(editor);
        editor->setWindowState(Qt::WindowNoState);
        editor->showMaximized();
        for (QMenu* m : editor->EditorMenus())
            window.menuBar()->addMenu(m);
        hook = InstallApplicationKeyFilter(*qApp, input);
        window.resize(700, 400);
        control = editor->textControl;
        test::TypeKeys(control, ""); // shown, active, the text control focused
    }
    ~MarkupFixture() override {
        qApp->removeEventFilter(hook);
        delete hook;
        test::DrainEvents();
    }

    void Load(const std::string& shown) {
        const ShownText document = FromShown(shown);
        control->LoadText(document.text);
        control->SetSelection(document.selStart, document.selStart + document.selLength);
    }
    std::string Shown() const {
        return AsShown(control->GetTextBuffer(), control->GetSelStart(), control->GetSelLength());
    }
    // The item with this caption in any of the editor's menus.
    QAction* Item(const std::string& caption) const {
        for (QMenu* m : editor->EditorMenus())
            for (QAction* a : m->actions())
                if (a->text() == QString::fromLatin1(caption.c_str())) return a;
        ADD_FAILURE() << "no item " << caption;
        return nullptr;
    }
    // Picks the item as a click would, then lets the queued input arrive.
    void Pick(const std::string& caption) {
        if (QAction* a = Item(caption)) a->trigger();
        test::DrainEvents();
    }
    void Type(const QString& keys) { test::TypeKeys(control, keys); }

    QMainWindow window;
    EditorWindow* editor = nullptr;
    MarkupMenus* menus = nullptr;
    QsciTextControl* control = nullptr;
    ApplicationKeyFilter* hook = nullptr;
};

} // namespace quillbox::testing
