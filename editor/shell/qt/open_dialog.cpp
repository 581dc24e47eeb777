// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/qt/open_dialog.h"

#include "editor/core/dialog_service.h"
#include "editor/core/file_filters.h"
#include "editor/core/message_text.h"
#include "editor/core/qt/file_dialog_filters.h"
#include "editor/core/qt/qt_text.h"
#include "editor/document/dialog_names.h"
#include "editor/shell/shell_texts.h"

#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QSignalBlocker>

#include <filesystem>
#include <system_error>

namespace quillbox {

namespace {

int ClampIndex(int index) {
    const int count = static_cast<int>(kOpenFilters.size());
    return index < 1 || index > count ? 1 : index;
}

// Puts an editable drop-down with the history where the file-name box was. The dialog's
// own name box becomes the drop-down's edit field, so the dialog keeps its name box and its
// file list in step (a name typed or picked replaces the selected file; a clicked file
// shows in the box) and reads the name as usual.
void AddHistoryDropDown(QFileDialog* dialog, const std::vector<std::string>& history) {
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* grid = qobject_cast<QGridLayout*>(dialog->layout());
    if (!edit || !grid) return;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(edit), &row, &column, &rowSpan, &columnSpan);
    const QString name = edit->text();
    auto* combo = new QComboBox(dialog);
    combo->setObjectName(QStringLiteral("historyCombo"));
    combo->setSizePolicy(edit->sizePolicy());
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (const auto& entry : history)
        combo->addItem(FromPath(entry));
    combo->setCurrentIndex(-1);
    {
        // The dialog must not see the drop-down's own texts while the two are joined.
        const QSignalBlocker quiet(edit);
        QCompleter* completer = edit->completer(); // the dialog's own, kept past setLineEdit
        combo->setLineEdit(edit);
        edit->setCompleter(completer);
        edit->setText(name);
    }
    grid->addWidget(combo, row, column, rowSpan, columnSpan);
    combo->setFocus();
}

void RefuseMissingFile(DialogService& dialogs, const std::string& path) {
    MessageRequest request;
    request.text = FillIn(shell_text::kFileNotFound, path);
    request.caption = shell_text::kOpenDialogTitle;
    request.plainButtons = true;
    dialogs.ShowMessageBox(request);
}

} // namespace

OpenDialogWindow::OpenDialogWindow(QWidget* parent, DialogService& dialogs)
    : QFileDialog(parent, QString::fromLatin1(shell_text::kOpenDialogTitle)), dialogs_(dialogs) {}

// The file list's selection is not asked: a path typed letter by letter leaves the folders
// it passed selected there.
void OpenDialogWindow::accept() {
    auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!nameBox) return;
    const std::string folder = ToPath(directory().absolutePath());
    const std::string home = ToPath(QDir::homePath());
    std::vector<std::string> paths;
    for (const std::string& name : NamesInNameBox(ToPath(nameBox->text())))
        paths.push_back(PathOfTypedName(name, folder, home));
    if (paths.empty()) return;

    namespace fs = std::filesystem;
    std::error_code ec;
    if (paths.size() == 1 && fs::is_directory(paths.front(), ec)) {
        setDirectory(FromPath(paths.front()));
        nameBox->clear();
        return;
    }
    for (const std::string& path : paths)
        if (!fs::exists(path, ec) || fs::is_directory(path, ec)) {
            RefuseMissingFile(dialogs_, path);
            return;
        }
    picked_ = std::move(paths);
    QDialog::accept();
}

QStringList OpenFilterTexts() {
    QStringList texts;
    for (const auto& filter : kOpenFilters)
        texts << QString::fromLatin1(filter.text);
    return texts;
}

OpenDialogWindow* BuildOpenDialog(const OpenDialogState& state, QWidget* parent,
                                  DialogService& dialogs, const Settings& settings) {
    auto* dialog = new OpenDialogWindow(parent, dialogs);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::ExistingFiles); // several at once; each must exist
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    SizeFileDialog(dialog, settings);
    UseFileFilters(dialog, OpenFilterTexts(), ClampIndex(state.filterIndex));

    const QFileInfo current(FromPath(state.fileName));
    if (!state.fileName.empty() && current.dir().exists()) {
        dialog->setDirectory(current.absoluteDir());
        dialog->selectFile(current.fileName());
    }
    AddHistoryDropDown(dialog, state.history);
    return dialog;
}

std::optional<OpenDialogResult> RunOpenDialog(const OpenDialogState& state, QWidget* parent,
                                              DialogService& dialogs, Settings& settings) {
    OpenDialogWindow* dialog = BuildOpenDialog(state, parent, dialogs, settings);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    std::optional<OpenDialogResult> result;
    if (dialog->exec() == QDialog::Accepted) {
        result.emplace();
        result->files = dialog->PickedFiles();
        result->filterIndex = ShownFilterIndex(dialog, OpenFilterTexts());
    }
    KeepFileDialogSize(dialog, settings);
    delete dialog;
    return result;
}

} // namespace quillbox
