// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/qt/save_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include "editor/core/dialog_service.h"
#include "editor/core/file_filters.h"
#include "editor/core/message_text.h"
#include "editor/core/qt/file_dialog_filters.h"
#include "editor/core/qt/qt_text.h"
#include "editor/document/dialog_names.h"
#include "editor/document/qt/editor_window_texts.h"

namespace quillbox {

namespace {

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
    // AcceptSave lets the name box hold a file that does not exist yet, and AnyFile keeps the pick
    // to a single name of that kind.
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
}

// Replaces QFileDialog's own accept. Each early return leaves the dialog open for another try;
// only a case that breaks out of the switch reaches the lines that store the path and close.
void SaveDialogWindow::accept() {
    // Qt's own file dialog gives its name box this object name; a native dialog has no such child.
    // Without the box nothing can be accepted.
    auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!nameBox) return;
    const auto names = NamesInNameBox(ToPath(nameBox->text()));
    if (names.size() != 1) return;
    // With /tmp shown, a typed notes.txt becomes /tmp/notes.txt.
    const std::string path = PathOfTypedName(names.front(), ToPath(directory().absolutePath()),
                                             ToPath(QDir::homePath()));
    switch (SaveTargetOf(path)) {
    case SaveTarget::Folder:
        setDirectory(FromPath(path));
        // Left in place, the name would be looked up again under the folder just entered at the
        // next accept.
        nameBox->clear();
        return;
    case SaveTarget::MissingFolder:
        Tell(dialogs_, edit_text::kSaveFolderMissingText, path, MsgKind::Warning, mbOKOnly);
        return;
    case SaveTarget::ExistingFile:
        // Any answer but Yes goes back to the dialog with the typed name still there.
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
    // QDialog's accept, not QFileDialog's: that one would check the name again and ask its own
    // question about replacing a file.
    QDialog::accept();
}

QStringList SaveFilterTexts() {
    QStringList texts;
    for (int i = 0; i < static_cast<int>(kOpenFilters.size()); ++i) {
        const char* text = kOpenFilters[static_cast<std::size_t>(i)].text;
        // The filter indexes count from 1, so index 1 is entry 0. Only the text changes: order and
        // number stay those of kOpenFilters.
        if (i + 1 == edit_text::kRtfFilterIndex) text = edit_text::kSaveRtfFilterText;
        if (i + 1 == edit_text::kBasicFilterIndex) text = edit_text::kSaveBasicFilterText;
        texts << QString::fromLatin1(text);
    }
    return texts;
}

std::optional<std::string> RunSaveDialog(QWidget* parent, DialogService& dialogs,
                                         Settings& settings, const std::string& fileName,
                                         int filterIndex) {
    SaveDialogWindow dialog(parent, dialogs);
    SizeFileDialog(&dialog, settings);
    UseFileFilters(&dialog, SaveFilterTexts(), filterIndex);
    if (!fileName.empty()) dialog.selectFile(FromPath(fileName));
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Comes before the test of the result, so a cancelled dialog keeps its size too.
    KeepFileDialogSize(&dialog, settings);
    if (!accepted) return std::nullopt;
    return dialog.PickedFile();
}

} // namespace quillbox
