// SPDX-License-Identifier: GPL-3.0-or-later
// An editor window's plain editing commands, its two setting dialogs, its font and its
// printing.
#include "editor/document/qt/editor_window.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

#include "editor/document/print_layout.h"
#include "editor/document/qt/print_target.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/document/qt/qt_printer_channel.h"
#include "editor/document/qt/setting_dialog.h"
#include "editor/document/qt/status_bar.h"
#include "editor/document/rewrap.h"
#include "editor/document/setting_entry.h"
#include "editor/document/status_line.h"

namespace quillbox {

// Edit menu.

void EditorWindow::Undo() {
    textControl->UndoLast();
}

void EditorWindow::Redo() {
    textControl->RedoLast();
}

void EditorWindow::Cut() {
    textControl->CutToClipboard();
}

void EditorWindow::Copy() {
    textControl->CopyToClipboard();
}

void EditorWindow::CopyAll() {
    textControl->SelectAll();
    textControl->CopyToClipboard();
    textControl->SetSelLength(0);
}

// The control makes the clipboard's line ends CR LF and refuses a paste that would pass
// the size limit.
void EditorWindow::Paste() {
    textControl->PasteFromClipboard();
    RefreshLineColumn();
}

void EditorWindow::DeleteSelection() {
    textControl->ClearSelection();
}

void EditorWindow::SelectAll() {
    textControl->SelectAll();
}

// The two setting dialogs: an entry with anything but digits changes nothing and leaves
// the panel as it is; otherwise, and after Cancel, the panel shows the setting.

void EditorWindow::AskTabInterval() {
    int& tabs = context_.settings.Tabs;
    if (const auto entry = AskSetting(this, kTabIntervalLook, std::to_string(tabs))) {
        const auto n = SettingFromEntry(*entry, kTabsFallback);
        if (!n) return;
        tabs = *n;
    }
    statusBar->tabs->SetCaption(TabCaption(tabs, NumberField::Whole));
}

void EditorWindow::AskWrapColumn() {
    Settings& s = context_.settings;
    if (const auto entry = AskSetting(this, kWrapColumnLook, std::to_string(s.LineEndColumn))) {
        const auto n = SettingFromEntry(*entry, kLineEndColumnFallback);
        if (!n) return;
        s.LineEndColumn = *n;
    }
    statusBar->wordWrap->SetCaption(
        WordWrapCaption(s.WrdWrapOn, s.LineEndColumn, NumberField::Whole));
}

// Format menu.

void EditorWindow::RewrapParagraph() {
    quillbox::RewrapParagraph(*textControl, context_.settings, context_.session);
    RefreshLineColumn();
}

void EditorWindow::ChooseFont() {
    if (const auto font = fontDialog_(textControl->font())) textControl->setFont(*font);
    SetTextMargins();
}

// Printing.

void EditorWindow::Print() {
    PrintTarget& target = context_.session.Printing;
    if (NeedsPrintSetup(target) && !printSetupDialog_(target)) return;
    QPrinter printer;
    AimPrinter(target, printer);
    QtPrinterChannel channel(printer, textControl->font(), textControl->Display());
    PrintText({*textControl, channel, context_.dialogs, context_.input}, FileName(),
              PrintMode::Print);
}

void EditorWindow::PreviewPrint() {
    QPrinter printer;
    AimPrinter(context_.session.Printing, printer, true);
    QPrintPreviewDialog dialog(&printer, this);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* shown) {
        RunReported(context_.frame, [this, shown] {
            QtPrinterChannel channel(*shown, textControl->font(), textControl->Display());
            PrintText({*textControl, channel, context_.dialogs, context_.input}, FileName(),
                      PrintMode::Preview);
        });
    });
    dialog.exec();
}

void EditorWindow::SetUpPrinter() {
    printSetupDialog_(context_.session.Printing);
}

} // namespace quillbox
