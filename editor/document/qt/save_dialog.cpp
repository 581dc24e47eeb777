// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/qt/save_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include "editor/core/dialog_service.h"
#include "editor/core/file_filters.h"
#include "editor/core/message_text.h"
#include "editor/core/qt/qt_text.h"
#include "editor/document/dialog_names.h"
#include "editor/document/qt/editor_window_texts.h"

namespace quillbox {

namespace {

// Qt takes a filter's patterns from the parentheses closing its text; where the text does
// not end in its own pattern, the pattern is added.
QString QtFilter(const char* text, const char* pattern) {
    QString shown = QString::fromLatin1(text).trimmed();
    QString patterns = QString::fromLatin1(pattern).trimmed();
    if (shown.endsWith("(" + patterns + ")")) return shown;
    return shown + " (" + patterns + ")";
}

// Shows the dialog's message about path; the button pressed.
MsgResult Tell(DialogService& dialogs, const char* text, const std::string& path, MsgKind kind,
               MsgButtons buttons) {
    MessageRequest request;
    request.text = FillIn(text, path);
    request.kind = kind;
    request.buttons = buttons;
    request.caption = edit_text::kSaveDialogTitle;
    request.plainButtons = true;
    return dialogs.ShowMessageBox(request);
}

} // namespace

SaveDialogWindow::SaveDialogWindow(QWidget* parent, DialogService& dialogs)
    : QFileDialog(parent, QString::fromLatin1(edit_text::kSaveDialogTitle)), dialogs_(dialogs) {
    // The rules below are this dialog's own; a desktop's dialog would not keep them.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
}

void SaveDialogWindow::accept() {
    auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!nameBox) return;
    const auto names = NamesInNameBox(ToPath(nameBox->text()));
    if (names.size() != 1) return;
    const std::string path = PathOfTypedName(names.front(), ToPath(directory().absolutePath()),
                                             ToPath(QDir::homePath()));
    switch (SaveTargetOf(path)) {
    case SaveTarget::Folder:
        setDirectory(FromPath(path));
        nameBox->clear();
        return;
    case SaveTarget::MissingFolder:
        Tell(dialogs_, edit_text::kSaveFolderMissingText, path, MsgKind::Warning, mbOKOnly);
        return;
    case SaveTarget::ExistingFile:
        if (Tell(dialogs_, edit_text::kSaveReplaceText, path, MsgKind::Confirmation,
                 mbYes | mbNo) != MsgResult::Yes)
            return;
        break;
    case SaveTarget::NewFile:
        if (Tell(dialogs_, edit_text::kSaveCreateText, path, MsgKind::Confirmation, mbYes | mbNo) !=
            MsgResult::Yes)
            return;
        break;
    }
    picked_ = path;
    QDialog::accept();
}

std::optional<std::string> RunSaveDialog(QWidget* parent, DialogService& dialogs,
                                         const std::string& fileName, int filterIndex) {
    QStringList filters;
    for (int i = 0; i < static_cast<int>(kOpenFilters.size()); ++i) {
        const auto& f = kOpenFilters[static_cast<std::size_t>(i)];
        const char* text = f.text;
        if (i + 1 == edit_text::kRtfFilterIndex) text = edit_text::kSaveRtfFilterText;
        if (i + 1 == edit_text::kBasicFilterIndex) text = edit_text::kSaveBasicFilterText;
        filters << QtFilter(text, f.pattern);
    }
    SaveDialogWindow dialog(parent, dialogs);
    dialog.setNameFilters(filters);
    if (filterIndex >= 1 && filterIndex <= filters.size())
        dialog.selectNameFilter(filters[filterIndex - 1]);
    if (!fileName.empty()) dialog.selectFile(FromPath(fileName));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.PickedFile();
}

} // namespace quillbox
